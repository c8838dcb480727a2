// The statistics screen after full time: what it asks for and what it shows.
#include "match_stats_fixture.h"
#include "screens/match/match_stats_screen.h"

namespace {

// Reads the caption of a named child of MatchStatsScr through the fixture's TextIn, so each check
// below names only the widget.
std::string Text(const std::string& name)
{
    return TextIn("MatchStatsScr", name);
}

TEST(MatchStatsTexts, AttendanceAndBalance)
{
    // Each case gives the raw attendance and the text expected from AttendanceText. The last three
    // digits follow a comma and everything above them stays ungrouped, so "1000001" gives
    // "1000,001" and "500" gives "0,500". A non-number such as "x" reads as nought, but empty or
    // blank input shows nothing at all.
    const struct {
        const char* attendance;
        const char* shown;
    } attendances[] = {{"500", "0,500"}, {"0", "0,000"}, {"1000", "1,000"}, {"1000001", "1000,001"}, {"x", "0,000"},
                       {"", ""},       {"  ", ""}};
    for (const auto& c : attendances) EXPECT_EQ(AttendanceText(c.attendance), c.shown) << c.attendance;
    // BalanceText puts a % after each of the first three space-separated values, with three line
    // breaks between them. A missing value leaves a bare %, and a fourth value or a doubled space
    // changes nothing.
    EXPECT_EQ(BalanceText("30 45 25"), "30%\n\n\n45%\n\n\n25%");
    EXPECT_EQ(BalanceText("30"), "30%\n\n\n%\n\n\n%");
    EXPECT_EQ(BalanceText("30  45 25 9"), "30%\n\n\n45%\n\n\n25%");
}

using MatchStatsScreen = StatsWorld;

TEST_F(MatchStatsScreen, ShowsTheRecordAndAsksForBothClubsEachTime)
{
    LogIn();
    // Only these three fields are set here; the other figures shown below come from StatsLine
    // itself.
    PushStats(StatsLine({{"TACKLESWON1", "62"}, {"TACKLESLOST2", "71"}, {"ATTENDANCE", "45012"}}));
    // The mark is taken before entering, so only the requests this visit makes are counted.
    const size_t mark = world.Mark();
    Enter("MatchStatsScr");

    // The checks below wait until both club requests have gone out, so they never read captions
    // that are still unfilled.
    ASSERT_TRUE(world.StepUntil([&] { return Lines(mark, "GETTEAM").size() >= 2; }));
    // The home club, 10, is asked for before the away club, 20.
    EXPECT_EQ(Lines(mark, "GETTEAM"), (std::vector<std::string>{"GETTEAM|ID=10", "GETTEAM|ID=20"}));
    EXPECT_EQ(Text("HomeName"), "Tarnwick Rovers");
    EXPECT_EQ(Text("AwayName"), "Hollin Bridge United");
    EXPECT_EQ(Text("HomePts"), "12");
    EXPECT_EQ(Text("AwayPts"), "4");
    EXPECT_EQ(Text("HomeStat0"), "10");
    EXPECT_EQ(Text("AwayStat4"), "24");
    // Rows 5 and 6 take their values from TACKLESWON1 and TACKLESLOST2 and add a %; row 7 keeps a
    // plain number.
    EXPECT_EQ(Text("HomeStat5"), "62%");
    EXPECT_EQ(Text("AwayStat6"), "71%");
    EXPECT_EQ(Text("HomeStat7"), "17") << "only rows 5 and 6 are percentages";
    EXPECT_EQ(Text("AwayStat10"), "30");
    // 45012 is split as "45" and "012", the same rule traced in AttendanceText above.
    EXPECT_EQ(Text("AttendanceVal"), "45,012");
    EXPECT_EQ(Text("AttendanceText"), "Match Attendance");
    EXPECT_EQ(Text("Balance"), "30%\n\n\n45%\n\n\n25%");
    EXPECT_EQ(Text("InfoBox5"), "passing accuracy");
    // The away club wears its home shirt too.
    for (const char* shirt : {"HomeShirt1", "HomeShirt2"})
        EXPECT_EQ(PictureIn("MatchStatsScr", shirt), "shirts\\EN\\Tarnwick Rovers_home");
    for (const char* shirt : {"AwayShirt1", "AwayShirt2"})
        EXPECT_EQ(PictureIn("MatchStatsScr", shirt), "shirts\\EN\\Hollin Bridge United_home");
    // The TEAM=<id> command ids tie the name and the shirts to a club, which the pop-up test below
    // uses to find them.
    EXPECT_EQ(FindObject("MatchStatsScr")->FindChild("AwayName")->GetCommandId(), "TEAM=20");
    EXPECT_EQ(FindObject("MatchStatsScr")->FindChild("HomeShirt1")->GetCommandId(), "TEAM=10");

    // Back again with no new request: the same match at once, both clubs asked for again.
    Enter("HomeScr");
    // A fresh mark after leaving, so the second pair of GETTEAM lines is not met by the first
    // visit's pair.
    const size_t again = world.Mark();
    Enter("MatchStatsScr");
    ASSERT_TRUE(world.StepUntil([&] { return Lines(again, "GETTEAM").size() >= 2; }));
    EXPECT_EQ(Text("HomeStat5"), "62%");
}

// The big shirts of the screen itself (not of the frame's pop-ups): pictures with a club's
// command id, whatever their names.
std::vector<std::string> OwnShirts(const std::string& club)
{
    // Only the screen's direct children are walked, in child order. The list is empty when no
    // picture carries that club's id.
    std::vector<std::string> pictures;
    CScreenObject* screen = FindObject("MatchStatsScr");
    for (int i = 0; i < screen->GetChildCount(); ++i)
        if (auto* shirt = dynamic_cast<CStaticGraphic*>(screen->GetChild(i)))
            if (shirt->GetCommandId() == "TEAM=" + club) pictures.push_back(shirt->GetGraphicName());
    return pictures;
}

TEST_F(MatchStatsScreen, TheClubPopUpLeavesTheShirtsAsTheyWere)
{
    LogIn();
    PushStats(StatsLine());
    Enter("MatchStatsScr");
    const std::vector<std::string> home {"shirts\\EN\\Tarnwick Rovers_home"};
    const std::vector<std::string> away {"shirts\\EN\\Hollin Bridge United_home"};
    ASSERT_EQ(OwnShirts("10"), home);
    ASSERT_EQ(OwnShirts("20"), away);

    // A right-click on the away club's name opens its pop-up, which shows its own shirts.
    SetWaitLimitForTests(300);
    CScreenObject* name = FindObject("MatchStatsScr")->FindChild("AwayName");
    // Clicks the centre of AwayName, with each half rounded down by integer division.
    world.App().RightClick(name->GetX() + name->GetWidth() / 2, name->GetY() + name->GetHeight() / 2);
    world.App().Step();
    ASSERT_TRUE(FindObject("ViewClubScr")->IsVisible());
    SendEvent("ViewClubClose", "LUp");
    world.App().Step();
    EXPECT_FALSE(FindObject("ViewClubScr")->IsVisible());
    // The same one-picture lists as before the pop-up opened must come back.
    EXPECT_EQ(OwnShirts("10"), home);
    EXPECT_EQ(OwnShirts("20"), away);
}

TEST_F(MatchStatsScreen, ALostReplyShowsAnEmptyRecordAndAsksForNoClub)
{
    LogIn();
    {
        // Clearing Arrived under the record's lock makes the screen find no stats reply.
        CMatchStatsData& stats = GetUserData()->MatchStats;
        CRecordLock hold(stats);
        stats.Arrived = false;
    }
    // Keeps any wait the screen makes short while no reply comes.
    SetWaitLimitForTests(200);
    const size_t mark = world.Mark();
    Enter("MatchStatsScr");
    EXPECT_TRUE(FindObject("MatchStatsScr")->IsVisible());
    EXPECT_EQ(Text("HomeStat0"), "");
    // Contrast with AttendanceText("0") above, which gives "0,000"; no record gives an empty field
    // instead.
    EXPECT_EQ(Text("AttendanceVal"), "") << "no count is not a crowd of nought";
    EXPECT_EQ(Text("HomeStat5"), "") << "no percentage is no lone %";
    EXPECT_EQ(Text("AwayStat6"), "");
    // With no balance figures, each of the three slots keeps only its %.
    EXPECT_EQ(Text("Balance"), "%\n\n\n%\n\n\n%");
    // No club ids are known, so no GETTEAM line follows the mark.
    EXPECT_TRUE(Lines(mark, "GETTEAM").empty());
    // Drawn: the statistics panel beside the empty rows.
    const uint32_t panel = world.App().BackBufferPixel(30, 300).m_Value;
    // The low three bytes of the pixel at (30,300) must each lie within 8 of the reference; the
    // top byte is not compared.
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((panel >> shift) & 0xFF), static_cast<int>((0xFF182848u >> shift) & 0xFF), 8);
}

} // namespace
