// The rows that the replies turn into: headings, matches, notes, scorers and group tables.
#include "cups_app.h"

#include "data/lookup.h"

namespace {

using Lines = std::vector<std::string>;


// The expected scorer texts are built from the player-name lookup, so the test does not fix the
// names read from the data files.
std::string Surname(int id)
{
    std::string first, second;
    GetPlayerName(id, first, second);
    return second;
}

} // namespace

// Results are held back until the TIME reply arrives. Fixtures show at once. Once the time is
// known, results later than the server time are dropped, as are results of another round.
TEST(CupsRows, LegsReplayNotesScorersAndFixturesOfACupRound)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("CupEnglishScr");
    app.Click("RoundTab3");
    ASSERT_TRUE(app.Server().WaitForLine("GETFIXTURES|DIVISION=EN|ROUND=3"));

    // Results come before the TIME reply and wait for it.
    app.PushTable("RESULTS|DIVISION=EN", kResultHeader,
                  {"11|EN|3 1|1015340400|101|102|NORMAL|1001 1001|1020|720 3420|2040|N N|O|3|0|||3|0",
                   "12|EN|3 2|1015400000|102|101|PENS|1002|1003|600|700|||1|1|3|4|1|1",
                   "13|EN|3 R|1015500000|103|104|AWAY|1004|1005 1006|100|200 300|||1|2|||5|4",
                   "14|EN|3 1|2100000000|105|106|NORMAL||||||||0|0||||",
                   "15|EN|4 1|1015340400|107|108|NORMAL||||||||0|0||||"});
    // Fixture 22 has status P, while 21 is a plain OK fixture of the same leg.
    app.PushTable("FIXTURES|DIVISION=EN", kFixtureHeader,
                  {"21|EN|3 2|1015340400|103|101|OK", "22|EN|3 2|1015340400|109|110|P"});
    ASSERT_TRUE(app.StepUntil([&] { return Has(app.Cells(2), "ListDate=05/03/02"); }));
    // Extra frames let any held-back results show if they were going to.
    for (int i = 0; i < 10; ++i) app.App().Step();
    // Before the TIME reply, only leg 2's fixtures have rows, so their heading comes first.
    EXPECT_EQ(app.Texts(2).front(), "  2nd Leg") << "results wait for the TIME reply; the fixture shows";
    EXPECT_FALSE(Has(app.Cells(2), "ListResult=3 - 0"));

    // Result 14 at 2100000000 is later than this time and is dropped. Result 15 belongs to round 4
    // and never shows on round 3's list.
    app.Server().Push("TIME|TIME=2000000000");
    ASSERT_TRUE(app.StepUntil([&] { return Has(app.Cells(2), "LegReplay=  Replay"); }));

    const Lines cells = app.Cells(2);
    // Within a leg, rows go by kick-off: fixture 21 at 1015340400 comes before result 12 at
    // 1015400000. Result 11, plain NORMAL, gets a match-stats button but no note.
    EXPECT_EQ(Named(cells, {"LegReplay", "MatchStats", "FriendlyCancel", "ListTime"}),
              (Lines {"LegReplay=  1st Leg", "MatchStats11=match stats", "LegReplay=  2nd Leg", "ListTime=15:00",
                      "MatchStats12=match stats", "LegReplay=  Replay", "MatchStats13=match stats"}))
        << "the fixture kicks off before result 12 of the same leg; result 14 is later than the server time";
    // Result 12 went to penalties, 3 to 4, so the away side's note shows those figures. Result
    // 13's away-goal note goes to the home side.
    EXPECT_EQ(Named(cells, {"Agg"}), (Lines {"Agg1=", "Agg2=( 3 - 4 )", "Agg3=win on penalties",
                                             "Agg1=win on away goal", "Agg2=( 3 - 2 )", "Agg3="}));
    // Result 12's scores are SCORE1 = 1 and SCORE2 = 1.
    EXPECT_TRUE(Has(cells, "ListResult=1 - 1"));
    // Side 2's own goal counts for side 1; a second goal joins the first entry.
    const std::string twice = Surname(1001) + " 12, 57";
    // Score times are in seconds: 720 and 3420 are minutes 12 and 57. 2040 is minute 34, and
    // scoretype O in side 2's column marks the own goal.
    const std::string ownGoal = Surname(1020) + " 34(OG)";
    // A scorer cell is named "Score" followed by its own text.
    EXPECT_TRUE(Has(cells, "Score" + twice + "=" + twice));
    EXPECT_TRUE(Has(cells, "Score" + ownGoal + "=" + ownGoal));
    EXPECT_TRUE(Has(cells, "Dummy214=")) << "the right cell of the second scorer row is empty";
    EXPECT_TRUE(Has(cells, "ListDate=05/03/02"));
    // Headings, notes and scorer lines are padded out to rows of eight cells, like the match rows.
    EXPECT_EQ(cells.size() % 8, 0u) << "whole rows of eight cells";
    EXPECT_FALSE(app.Visible("Wait"));
    // A club label's command carries the club id, which is what a click on it acts on.
    EXPECT_EQ(app.Cell(2, "Tarnwick Rovers")->GetCommandId(), "TEAM=101");
}

// Each group's fixtures come under a group heading, followed by that group's table. Table rows of
// another round, or of a group past H, are dropped.
TEST(CupsRows, GroupStageHeadingsEachFollowedByItsTable)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("CupChampionScr");
    app.Click("RoundTab2");
    ASSERT_TRUE(app.Server().WaitForLine("GETLEAGUETABLE|DIVISION=CL|ROUND=2"));
    // The time goes first, so nothing on this screen waits for it.
    app.Server().Push("TIME|TIME=2000000000");
    app.PushTable("LEAGUETABLE|DIVISION=CL", kTableHeader,
                  {"2|1|1|101|3|2|1|0|5|2|7", "2|2|1|103|3|1|1|1|4|4|4", "2|3|2|105|3|3|0|0|9|1|9",
                   "2|9|1|107|3|3|0|0|9|1|9", "3|1|3|108|3|3|0|0|9|1|9"});
    // Group texts X, 9 and INT_MIN test how round texts that name no valid group are sorted and
    // headed.
    app.PushTable("FIXTURES|DIVISION=CL", kFixtureHeader,
                  {"31|CL|2 1|1015340400|101|102|OK", "32|CL|2 2|1015340400|103|104|OK",
                   "33|CL|2 3|1015340400|105|106|OK", "34|CL|2 X|1015340400|107|108|OK",
                   "35|CL|2 9|1015340400|109|110|OK", "36|CL|2 -2147483648|1015340400|111|112|OK"});
    // Group C's table heading is the last to be built, so its presence means the list is complete.
    ASSERT_TRUE(app.StepUntil([&] { return Has(app.Cells(1), "LegTable=  Group C Table"); }));
    for (int i = 0; i < 5; ++i) app.App().Step();

    const Lines cells = app.Cells(1);
    // "2 -2147483648" sorts first, "2 X" next (group text 0) and "2 9" last: all three are headed
    // "  Group A" but get no table.
    EXPECT_EQ(Named(cells, {"LegReplay", "LegTable"}),
              (Lines {"LegReplay=  Group A", "LegReplay=  Group A", "LegReplay=  Group A", "LegTable=  Group A Table",
                      "LegReplay=  Group B",
                      "LegTable=  Group B Table", "LegReplay=  Group C", "LegTable=  Group C Table",
                      "LegReplay=  Group A"}));
    // League10 and League40 are the club and the points of each table's first row: 7 for club 101
    // and 4 for club 103. Group C's only row is for position 2.
    EXPECT_EQ(Named(cells, {"League10", "League40"}),
              (Lines {"League10=Tarnwick Rovers", "League40=7", "League10=Marrowgate Athletic", "League40=4",
                      "League10=", "League40="}))
        << "group C has no first place; a row of another round or a group past H is dropped";
    // A club in a table carries the same TEAM command as one in a match row.
    EXPECT_EQ(app.Cell(1, "League10")->GetCommandId(), "TEAM=101");
    EXPECT_EQ(cells.size() % 8, 0u);
}

// Only a friendly the own club plays gets a cancel button. Cancelling sends the id and then asks
// again for the same week.
TEST(CupsRows, OwnFriendlyCanBeCancelledAndTheListAskedForAgain)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("FriendlyScr");
    ASSERT_TRUE(app.Server().WaitForLine(testnet::Pattern("GETFIXTURES\\|DIVISION=FR.*")));
    app.PushTable("FIXTURES|DIVISION=FR", kFixtureHeader,
                  {"501|FR|1|1015340400|101|105|OK", "502|FR|1|1015350000|106|107|OK"});
    ASSERT_TRUE(app.StepUntil([&] { return app.Cell(0, "FriendlyCancel501") != nullptr; }));
    for (int i = 0; i < 3; ++i) app.App().Step();
    EXPECT_EQ(app.Cell(0, "FriendlyCancel502"), nullptr) << "a friendly of two other clubs";
    // A friendly not yet played shows an empty result cell.
    EXPECT_TRUE(Has(app.Cells(0), "ListResult="));

    size_t from = app.LineCount();
    app.Click("FriendlyCancel501");
    // The frame after the click processes the cancel and the new requests.
    app.App().Step();
    EXPECT_EQ(app.SentUntil(from, "GETFIXTURES|DIVISION=FR|DURATION=604800|ROUND=1|TIME=1015286400"),
              (Lines {"FRIENDLYCANCEL|ID=501", "GETTIME", "GETRESULTS|DIVISION=FR|DURATION=604800|ROUND=1|TIME=1015286400",
                      "GETFIXTURES|DIVISION=FR|DURATION=604800|ROUND=1|TIME=1015286400"}));

    from = app.LineCount();
    // A release event on a cancel button named with leading zeros sends the bare id 42, so the id
    // is read from the digits of the name.
    SendEvent("FriendlyCancel0042", "LUp");
    app.App().Step();
    EXPECT_EQ(app.SentUntil(from, "FRIENDLYCANCEL|ID=42").front(), "FRIENDLYCANCEL|ID=42");
}

// The reply's single row belongs to division EN while the screen asked for CS. The row is
// consumed, but no match row is built and the placeholder stays.
TEST(CupsRows, AnEmptyReplyLeavesThePlaceholder)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("CharityScr");
    ASSERT_TRUE(app.Server().WaitForLine("GETFIXTURES|DIVISION=CS|ROUND=1"));
    app.Server().Push("TIME|TIME=2000000000");
    app.PushTable("FIXTURES", kFixtureHeader, {"1|EN|1|1015340400|101|102|OK"});
    // Fixtures is locked while it is read, because the reply fills it from outside the frame loop.
    ASSERT_TRUE(app.StepUntil([&] {
        GetUserData()->Fixtures.Lock();
        const bool empty = GetUserData()->Fixtures.Rows.empty();
        GetUserData()->Fixtures.Unlock();
        return empty;
    }));
    for (int i = 0; i < 5; ++i) app.App().Step();
    EXPECT_EQ(app.Texts(0), (Lines {"No Fixtures Arranged"}));
}

// Fixture 501 has no home club. It must not count as the own club's, whether or not the own club
// is known.
TEST(CupsRows, AnEmptyClubIsNeverTheOwnOneWhenTheOwnClubIsUnknown)
{
    constexpr unsigned kRed = 0xFFFF0000u;
    struct Case {
        bool ownKnown;
        bool ownCancel, ownRed;
    } cases[] = {
        {true, true, true},
        // The club's record never came: no row is the own club's, not even one without a club.
        {false, false, false},
    };
    CupsApp app;
    app.Online(CupsLoginChain());
    for (const Case& c : cases) {
        if (!c.ownKnown) {
            // The wait limit is reset to 0 at the end of the test.
            SetWaitLimitForTests(50);
            // The lock on the General record is held only for this block, while MyTeam is cleared.
            CRecordLock hold(GetUserData()->General);
            GetUserData()->General.MyTeam = nullptr;
        }
        // The mark makes WaitForLineAfter match only the request of this entry, not one from the
        // case before.
        const size_t mark = app.Server().Mark();
        // Leaving for the home screen and coming back builds the friendly screen afresh, so it
        // asks for its fixtures again.
        app.Enter("HomeScr");
        app.Enter("FriendlyScr");
        ASSERT_TRUE(app.Server().WaitForLineAfter(mark, testnet::Pattern("GETFIXTURES\\|DIVISION=FR.*")));
        app.PushTable("FIXTURES|DIVISION=FR", kFixtureHeader,
                      {"501|FR|1|1015340400||105|OK", "502|FR|1|1015350000|101|106|OK"});
        ASSERT_TRUE(app.StepUntil([&] { return app.Cell(0, "Tarnwick Rovers") != nullptr; })) << c.ownKnown;
        for (int i = 0; i < 3; ++i) app.App().Step();
        EXPECT_EQ(app.Cell(0, "FriendlyCancel501"), nullptr) << "no club is nobody's, " << c.ownKnown;
        EXPECT_EQ(app.Cell(0, "FriendlyCancel502") != nullptr, c.ownCancel) << c.ownKnown;
        // A club with an empty id is labelled Unknown, and its command carries an empty id.
        auto* empty = dynamic_cast<CGraphicText*>(app.Cell(0, "Unknown"));
        auto* own = dynamic_cast<CGraphicText*>(app.Cell(0, "Tarnwick Rovers"));
        ASSERT_NE(empty, nullptr);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(empty->GetCommandId(), "TEAM=");
        EXPECT_NE(empty->GetTextColour().m_Value, kRed) << c.ownKnown;
        EXPECT_EQ(own->GetTextColour().m_Value == kRed, c.ownRed) << c.ownKnown;
    }
    SetWaitLimitForTests(0);
}

// Note figures taken from the ends of the int range, or from texts that are not numbers, are shown
// as the checks below expect. An empty penalty or aggregate pair falls back to the scores.
TEST(CupsRows, NoteFiguresAtTheEndsOfIntAndNotNumbers)
{
    CupsApp app;
    app.Online(CupsLoginChain());
    app.Enter("CupEnglishScr");
    app.Click("RoundTab3");
    ASSERT_TRUE(app.Server().WaitForLine("GETFIXTURES|DIVISION=EN|ROUND=3"));
    app.Server().Push("TIME|TIME=2000000000");
    // SCORE1, SCORE2, PEN1, PEN2, AGG1, AGG2 close each row.
    app.PushTable("RESULTS|DIVISION=EN", kResultHeader,
                  {"41|EN|3 1|1015340401|101|102|AGG|||||||1|0|||2147483647|-2147483648",
                   "42|EN|3 1|1015340402|103|104|AGG|||||||1|0|||-2147483648|2147483647",
                   "43|EN|3 1|1015340403|105|106|AWAY|||||||2147483647|-5|||-2147483648|2147483647",
                   "44|EN|3 1|1015340404|107|108|PENS|||||||1|1|x|3||",
                   "45|EN|3 1|1015340405|109|110|EXTRA|||||||-2147483648|2147483647||||"});
    // All five results are shown once each has its middle note cell.
    ASSERT_TRUE(app.StepUntil([&] { return Named(app.Cells(2), {"Agg2"}).size() == 5; }))
        << ::testing::PrintToString(Named(app.Cells(2), {"Agg", "MatchStats"}));
    EXPECT_EQ(Named(app.Cells(2), {"Agg"}),
              (Lines {"Agg1=win on aggregate", "Agg2=( 2147483647 - -2147483648 )", "Agg3=",
                      "Agg1=", "Agg2=( -2147483648 - 2147483647 )", "Agg3=win on aggregate",
                      // The away-goal figures stop at the end of int.
                      "Agg1=", "Agg2=( 0 - 2147483647 )", "Agg3=win on away goal",
                      "Agg1=", "Agg2=( 0 - 3 )", "Agg3=win on penalties",
                      "Agg1=", "Agg2=( -2147483648 - 2147483647 )", "Agg3=win a.e.t."}));
}

TEST(CupsRows, RoundsAtTheEndsOfIntAndNotNumbersSortWithoutWrapping)
{
    CupsApp app;
    app.Online(CupsLoginChain("D1"));
    app.Enter("FixtureScr");
    ASSERT_TRUE(app.Server().WaitForLine(testnet::Pattern("GETFIXTURES\\|DIVISION=D1.*")));
    // Each fixture's home club tells its place in the list.
    app.PushTable("FIXTURES|DIVISION=D1", kFixtureHeader,
                  {"51|D1|2147483647 2|1015340400|102|101|OK", "52|D1|-2147483648 1|1015340400|103|101|OK",
                   "53|D1|x|1015340400|104|101|OK", "54|D1|7 R|1015340400|105|101|OK",
                   "55|D1|2147483647 R|1015340400|106|101|OK", "56|D1|1 2147483647|1015340400|107|101|OK",
                   "57|D1|-2147483648 -2147483648|1015340400|108|101|OK"});
    // Every fixture's away club is 101. So the other club ids, in list order, are the home clubs,
    // one per fixture.
    auto homeClubs = [&] {
        Lines clubs;
        CListBox* list = app.Screen()->GetRoundList(1);
        for (int i = 0; CScreenObject* cell = list->GetChild(i); ++i)
            if (cell->GetCommandId().rfind("TEAM=", 0) == 0 && cell->GetCommandId() != "TEAM=101")
                clubs.push_back(cell->GetCommandId().substr(5));
        return clubs;
    };
    // All seven home clubs must be shown before their order is checked.
    ASSERT_TRUE(app.StepUntil([&] { return homeClubs().size() == 7; }));
    // Keys: 52 and 57 stop at INT_MIN (in arrival order), 53 is 0, 56 is 1000 + INT_MAX -> INT_MAX,
    // 54 is 7099, 51 and 55 stop at INT_MAX.
    EXPECT_EQ(homeClubs(), (Lines {"103", "108", "104", "105", "102", "106", "107"}));
}
