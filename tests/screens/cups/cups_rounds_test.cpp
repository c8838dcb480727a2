// Rounds of the cups screen beyond the plain cup round: the Champions League knock-out headings,
// the own club in red, the notes of won ties, the edge of a league week, and the wait box frame
// by frame.
#include "cups_app.h"

#include "ui/static_graphic.h"

namespace {

using Lines = std::vector<std::string>;

bool HasCellNamed(const Lines& cells, const std::string& name)
{
    return std::any_of(cells.begin(), cells.end(), [&](const std::string& c) { return c.rfind(name + "=", 0) == 0; });
}

size_t StoredFixtures()
{
    CRecordLock hold(GetUserData()->Fixtures);
    return GetUserData()->Fixtures.Rows.size();
}

// The text colours of the club labels of one round list, as "name=colour", in list order.
Lines ClubColours(CupsApp& app, int tab)
{
    Lines out;
    CListBox* list = app.Screen()->GetRoundList(tab);
    for (int i = 0; CScreenObject* cell = list->GetChild(i); ++i) {
        auto* label = dynamic_cast<CGraphicText*>(cell);
        if (label == nullptr || label->GetCommandId().rfind("TEAM=", 0) != 0) continue;
        char colour[16];
        std::snprintf(colour, sizeof colour, "%08X", label->GetTextColour().m_Value);
        out.push_back(*label->GetText() + "=" + colour);
    }
    return out;
}

} // namespace

// The knock-out tab holds rounds 4, 5 and 6: quarter and semi finals by leg, a replay, the final.
TEST(CupsRounds, ChampionsLeagueKnockOutHeadingsAndTheOwnClubInRed)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("CupChampionScr");
    app.Click("RoundTab4");
    ASSERT_TRUE(app.Server().WaitForLine("GETFIXTURES|DIVISION=CL|ROUND=6"));
    app.Server().Push("TIME|TIME=2000000000");
    app.PushTable("FIXTURES|DIVISION=CL", kFixtureHeader,
                  {"62|CL|6|1015950000|107|108|OK", "61|CL|6 1|1015900000|105|106|OK",
                   "53|CL|5 R|1015700000|103|104|OK", "52|CL|5 2|1015600000|104|103|OK",
                   "51|CL|5 1|1015500000|103|104|OK", "42|CL|4 2|1015400000|102|101|OK",
                   "41|CL|4 1|1015340400|101|102|OK", "31|CL|3 1|1015340400|109|110|OK"});
    ASSERT_TRUE(app.StepUntil([&] { return Has(app.Cells(3), "LegReplay=  Final"); }));
    for (int i = 0; i < 5; ++i) app.App().Step();

    const Lines cells = app.Cells(3);
    EXPECT_EQ(Named(cells, {"LegReplay"}),
              (Lines {"LegReplay=  Quarter Finals   1st Leg", "LegReplay=  Quarter Finals   2nd Leg",
                      "LegReplay=  Semi Finals   1st Leg", "LegReplay=  Semi Finals   2nd Leg",
                      "LegReplay=  Replay", "LegReplay=  Final"}))
        << "a round of one word has no heading; round 3 belongs to another tab";
    EXPECT_FALSE(HasCellNamed(cells, "Kessford Wanderers"));
    EXPECT_EQ(ClubColours(app, 3),
              (Lines {"Tarnwick Rovers=FFFF0000", "Hollin Bridge United=FF000000", "Hollin Bridge United=FF000000",
                      "Tarnwick Rovers=FFFF0000", "Marrowgate Athletic=FF000000", "Stennick Town=FF000000",
                      "Stennick Town=FF000000", "Marrowgate Athletic=FF000000", "Marrowgate Athletic=FF000000",
                      "Stennick Town=FF000000", "Oswin Park Rangers=FF000000", "Fellmoor City=FF000000",
                      "Quayle Harbour=FF000000", "Brackley Heath=FF000000"}))
        << "the own club in red on either side; round 6 before round 6 leg 1";
    EXPECT_EQ(cells.size() % 8, 0u);
}

// The note under a won tie: who won, how, and the figures.
TEST(CupsRounds, NotesOfExtraTimeAggregateAndAnUnknownWay)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("CupEuroScr");
    ASSERT_TRUE(app.Server().WaitForLine("GETFIXTURES|DIVISION=EU|ROUND=1"));
    app.Server().Push("TIME|TIME=2000000000");
    app.PushTable("RESULTS|DIVISION=EU", kResultHeader,
                  {"71|EU|1 2|1015340100|101|102|EXTRA|||||||2|1|||3|3",
                   "72|EU|1 2|1015340200|103|104|EXTRA|||||||1|1|||4|4",
                   "73|EU|1 2|1015340300|105|106|AGG|||||||1|0|||2|3",
                   "74|EU|1 2|1015340400|107|108|AGG|||||||2|0|||3|1",
                   "75|EU|1 2|1015340500|109|110|ODD|||||||1|0|5|6|4|1",
                   "76|EU|1 2|1015340600|111|112|NORMAL|||||||1|0|||4|1"});
    ASSERT_TRUE(app.StepUntil([&] { return Has(app.Cells(0), "MatchStats76=match stats"); }));
    for (int i = 0; i < 5; ++i) app.App().Step();
    EXPECT_EQ(Named(app.Cells(0), {"Agg"}),
              (Lines {"Agg1=win a.e.t.", "Agg2=( 2 - 1 )", "Agg3=",          // extra time, home side
                      "Agg1=", "Agg2=( 1 - 1 )", "Agg3=win a.e.t.",          // level: the away side
                      "Agg1=", "Agg2=( 2 - 3 )", "Agg3=win on aggregate",    // aggregate, away side
                      "Agg1=win on aggregate", "Agg2=( 3 - 1 )", "Agg3=",    // aggregate, home side
                      "Agg1=win on penalties", "Agg2=( 4 - 1 )", "Agg3="}))  // unknown: aggregate figures
        << "a NORMAL result has no note row";
    EXPECT_EQ(app.Cells(0).size() % 8, 0u);
}

// A league week runs from its start to one second before the next week's start.
TEST(CupsRounds, AFixtureOfTheNextWeeksFirstSecondIsDropped)
{
    // 5 March 2002, 15:00 UTC: the week starts at that day's midnight.
    CupsApp app("UTC", 1015340400);
    app.Online(CupsLoginChain());
    app.Enter("FixtureScr");
    const long long week = 1015286400;
    ASSERT_TRUE(app.Server().WaitForLine("GETFIXTURES|DIVISION=D1|DURATION=604800|TIME=" + std::to_string(week)));
    ASSERT_EQ(app.Screen()->GetWeekStart(), week);
    const auto at = [](long long t) { return std::to_string(t); };
    // An opening without a division: each row carries its own.
    app.PushTable("FIXTURES", kFixtureHeader,
                  {"81|D1||" + at(week - 1) + "|101|102|OK", "82|D1||" + at(week) + "|103|104|OK",
                   "83|D1||" + at(week + 604799) + "|105|106|OK", "84|D1||" + at(week + 604800) + "|107|108|OK",
                   "85|D2||" + at(week + 10) + "|109|110|OK"});
    ASSERT_TRUE(app.StepUntil([&] { return Has(app.Cells(1), "ListTime=23:59"); }));
    for (int i = 0; i < 5; ++i) app.App().Step();
    const Lines cells = app.Cells(1);
    EXPECT_EQ(Named(cells, {"ListDate", "ListTime"}),
              (Lines {"ListDate=05/03/02", "ListTime=00:00", "ListDate=11/03/02", "ListTime=23:59"}));
    EXPECT_FALSE(HasCellNamed(cells, "Oswin Park Rangers")) << "the first second of the next week";
    EXPECT_FALSE(HasCellNamed(cells, "Tarnwick Rovers")) << "the last second of the week before";
    EXPECT_FALSE(HasCellNamed(cells, "Dunraven Albion")) << "another division";
    EXPECT_TRUE(HasCellNamed(cells, "Quayle Harbour"));
}

// The wait box follows the rows frame by frame: open while a frame takes rows, shut in the first
// frame that takes none, which is also the one that rebuilds the list.
TEST(CupsRounds, TheWaitBoxOpensAndClosesFrameByFrame)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("CupLeagueScr");
    ASSERT_TRUE(app.Server().WaitForLine("GETFIXTURES|DIVISION=LC|ROUND=1"));
    ASSERT_EQ(StoredFixtures(), 0u);
    app.App().Step();
    EXPECT_FALSE(app.Visible("Wait")) << "a frame without rows closes it, before any reply";
    app.App().Step();
    EXPECT_FALSE(app.Visible("Wait"));

    app.PushTable("FIXTURES|DIVISION=LC", kFixtureHeader,
                  {"91|LC|1|1015340400|101|102|OK", "92|LC|1|1015340500|103|104|OK", "93|LC|1|1015340600|105|106|OK"});
    ASSERT_TRUE(WaitUntil([] { return StoredFixtures() == 3; }));
    for (int frame = 1; frame <= 3; ++frame) {
        app.App().Step();
        EXPECT_TRUE(app.Visible("Wait")) << "frame " << frame << " took a row";
        EXPECT_EQ(StoredFixtures(), 3u - frame);
        EXPECT_EQ(app.Texts(0), (Lines {"No Fixtures Arranged"})) << "nothing is rebuilt while rows come";
    }
    app.App().Step();
    EXPECT_FALSE(app.Visible("Wait"));
    EXPECT_EQ(Named(app.Cells(0), {"ListTime"}), (Lines {"ListTime=15:00", "ListTime=15:01", "ListTime=15:03"}));

    // The next burst opens it again.
    app.PushTable("FIXTURES|DIVISION=LC", kFixtureHeader, {"94|LC|1|1015340700|107|108|OK"});
    ASSERT_TRUE(WaitUntil([] { return StoredFixtures() == 1; }));
    app.App().Step();
    EXPECT_TRUE(app.Visible("Wait"));
    app.App().Step();
    EXPECT_FALSE(app.Visible("Wait"));
    EXPECT_EQ(Named(app.Cells(0), {"ListTime"}).size(), 4u);
}
