// The diary's month page online: the rows of fixtures, results, season and cup events, their
// colours and hidden times; the window's edges; the day grid and the scroll to a day; the
// next-match line.
#include "diary_world.h"

#include "screens/frame/frame_globals.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// The month of club 10 with a row of every kind; rows for other clubs, unconfirmed ones and
// one after the month come first and are dropped.
const std::vector<Lines> kMonthReplies = {
    Results({Result("D1", "", March(2, 15), "20", "10", "2", "1"),
             Result("EN", "2R", March(7, 19, 45), "10", "30", "1", "0")}),
    Fixtures({Fixture("506", "D1", "", March(6, 15), "20", "30"),
    Fixture("507", "D1", "", March(6, 15), "10", "20", "WAIT"),
    Fixture("508", "D1", "", At(S + D + 1), "10", "20"),
    Fixture("501", "D1", "", "1015340400", "10", "20"),
    Fixture("502", "EN", "3", March(9, 15), "30", "10"),
    Fixture("503", "CL", "2 3", March(14, 19, 45), "10", "20"),
    Fixture("504", "FR", "", March(16, 15), "20", "10"),
    Fixture("505", "D1", "PO", March(28, 15), "10", "30")}),
};
// Eight come from the game info and cup records (the season 1 end and season 2 start on the 1st,
// four UEFA legs, the League Cup and English Cup rounds), two from the results and five from
// fixtures 501 to 505; 506, 507 and 508 must add nothing.
constexpr size_t kMonthEvents = 8 + 2 + 5; // season and cups, results, kept fixtures

class DiaryPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(diary.LogIn());
        ASSERT_TRUE(diary.EnterAndWaitForMonth());
        // The replies go out only after the month's requests, and the wait needs exactly 15
        // events, so a dropped row that was kept anyway leaves the count at 16 and the merge
        // assertion fails.
        const bool merged = diary.PushUntil(kMonthReplies, [&] { return diary.EventCount() == kMonthEvents; });
        ASSERT_TRUE(merged);
        // Waiting until the screen is no longer busy means the tests read a finished row layout.
        ASSERT_TRUE(diary.StepUntil([&] { return !diary.Screen()->IsBusy(); }));
    }

    DiaryWorld diary;
};

} // namespace

// Cup matches on the 7th, 9th and 14th show a blank time, while league, friendly and play-off
// matches show their kick-off. The 6th, whose fixtures were all dropped, keeps a bare black date
// row.
TEST_F(DiaryPage, EveryKindOfEventHasItsRowTextsAndColours)
{
    const struct {
        int day;
        int nth; // the event's row among the day's rows
        Lines texts;
        unsigned opponentColour, competitionColour;
        // Matches carry TEAM= and the opponent's club; the Champions League heading on the 14th
        // carries one too, and the other headings carry none.
        const char* link;
    } cases[] = {
        {1, 0, {"Fri 1st", "00:00", "Season 1", "Season End"}, kMaroon, kMaroon, ""},
        {1, 1, {"", "10:00", "Season 2", "Pre Season"}, kMaroon, kMaroon, ""},
        {2, 0, {"Sat 2nd", "15:00", "Hollin Bridge United (a)", "2 - 1  (lge)"}, kGrey, kGrey, "TEAM=20"},
        {2, 1, {"", "19:00", "UEFA Cup Second Round 1st leg ", ""}, kNavy, kNavy, ""},
        {5, 0, {"Tue 5th", "15:00", "Hollin Bridge United (h)", "League"}, kBlack, kBlack, "TEAM=20"},
        {7, 0, {"Thu 7th", " ", "Marrowgate Athletic (h)", "1 - 0  (cup)R"}, kGrey, kGrey, "TEAM=30"},
        {9, 0, {"Sat 9th", "12:00", "English Cup Third Round", ""}, kNavy, kNavy, ""},
        {9, 1, {"", " ", "Marrowgate Athletic (a)", "FA Cup"}, kGreen, kGreen, "TEAM=30"},
        {12, 0, {"Tue 12th", "19:00", "UEFA Cup Third Round 1st leg ", " "}, kGreen, kGreen, ""},
        {14, 0, {"Thu 14th", "19:45", "Champions league 1st Group Phase", " "}, kGreen, kGreen, "TEAM=20"},
        {14, 1, {"", " ", "Hollin Bridge United (h)", "Chpns Lge"}, kGreen, kGreen, "TEAM=20"},
        {16, 0, {"Sat 16th", "15:00", "Hollin Bridge United (a)", "Friendly"}, kNavy, kNavy, "TEAM=20"},
        {21, 0, {"Thu 21st", "12:00", "League Cup Fourth Round", " "}, kGreen, kGreen, ""},
        {23, 0, {"Sat 23rd", "19:00", "UEFA Cup Second Round 2nd leg ", ""}, kNavy, kNavy, ""},
        {28, 0, {"Thu 28th", "15:00", "Marrowgate Athletic (h)", "Play Off"}, kNavy, kNavy, "TEAM=30"},
        {6, 0, {"Wed 6th", " ", " ", " "}, kBlack, kBlack, ""},
    };
    for (const auto& c : cases) {
        const std::vector<int> rows = diary.RowsOfDay(c.day);
        // The assertion ends the case before rows[c.nth] is read past the end of a day with fewer
        // rows.
        ASSERT_LT(static_cast<size_t>(c.nth), rows.size()) << "day " << c.day;
        const int row = rows[c.nth];
        EXPECT_EQ(diary.RowTexts(row), c.texts) << "day " << c.day;
        EXPECT_EQ(diary.Cell(row, 1).colour, kWhite) << "day " << c.day;
        EXPECT_EQ(diary.Cell(row, 2).colour, c.opponentColour) << "day " << c.day;
        EXPECT_EQ(diary.Cell(row, 3).colour, c.competitionColour) << "day " << c.day;
        EXPECT_EQ(diary.Cell(row, 2).link, c.link) << "day " << c.day;
    }
    EXPECT_EQ(diary.RowsOfDay(14).size(), 2u) << "the group-phase heading and the match";
    EXPECT_EQ(diary.Rows(), 31 + 1 + 1 + 1 + 1) << "extra rows on the 1st, 2nd, 9th and 14th";
    // The cells of one day's rows share their names, by the day's index.
    auto* date = diary.Screen()->GetEventList()->GetChild(diary.RowsOfDay(5)[0] * 4);
    // GetChild(row * 4) is column 0, the date cell, since each row has four cells, as Rows and
    // Cell in DiaryWorld also count them.
    EXPECT_EQ(date->GetName(), "Date14");
    EXPECT_EQ(diary.Screen()->GetEventList()->GetChild(diary.RowsOfDay(6)[0] * 4)->GetName(), "Date25");

    // Rows of other clubs, unconfirmed fixtures and a later month are gone from the store too.
    CUserData* store = GetUserData();
    // The record stays locked for the rest of the test while its Rows are read, as SetDivision
    // also locks a record before reading it.
    CRecordLock hold(store->Fixtures);
    EXPECT_TRUE(store->Fixtures.Rows.empty());
}

// 601 sits at S + D, the first second of April, and is still shown; 604 at S - 1 is not; 602 and
// 603 share 15:00 on the 10th. Only three events are added, so only 604 is left out.
TEST_F(DiaryPage, TheWindowHoldsBothEndsAndEqualTimesKeepTheirOrder)
{
    ASSERT_TRUE(diary.PushUntil({Fixtures({Fixture("601", "D1", "", At(S + D), "10", "20"),
                                           Fixture("602", "FR", "", March(10, 15), "20", "10"),
                                           Fixture("603", "FR", "", March(10, 15), "10", "30"),
                                           Fixture("604", "FR", "", At(S - 1), "10", "30")})},
                                [&] { return diary.EventCount() == kMonthEvents + 3; }));
    std::vector<std::string> order;
    int ends = 0;
    for (const CFixturesRecord& event : diary.Screen()->GetEvents()) {
        order.push_back(event.ID);
        if (event.DIVISION == "End") {
            ++ends;
            EXPECT_EQ(event.TIME, At(S)) << "a close at S + 60 ends the season at S";
        }
    }
    EXPECT_EQ(ends, 1) << "a close at S + 59 ends the season before the month";
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order.back(), "601") << "the window's last second is inside";
    EXPECT_NE(std::find(order.begin(), order.end(), "602"), order.end());
    // 602 comes directly before 603, so events with equal times keep the order in which they
    // arrived.
    EXPECT_EQ(std::find(order.begin(), order.end(), "602") + 1, std::find(order.begin(), order.end(), "603"));
    EXPECT_EQ(std::find(order.begin(), order.end(), "604"), order.end());

    // Two events on the 10th: the date once, and the 11th one row later.
    const std::vector<int> tenth = diary.RowsOfDay(10);
    ASSERT_EQ(tenth.size(), 2u);
    EXPECT_EQ(diary.RowTexts(tenth[0])[0], "Sun 10th");
    EXPECT_EQ(diary.RowTexts(tenth[1])[0], "");
    // GetDayFirstRow holds day 1 at index 0, so [10] is the 11th's first row, right after the
    // 10th's second row.
    EXPECT_EQ(diary.Screen()->GetDayFirstRow()[10], tenth[1] + 1);
}

// The grid starts on a Sunday: child 0 is the dSun heading, and GridCell skips the seven headings.
// So the 1st falls in cell 5 and today, the 5th, in cell 9, the only red cell.
TEST_F(DiaryPage, TheGridMarksTodayAndADayCellScrollsToItsRows)
{
    // March 2002 begins on a Friday; today is the 5th.
    EXPECT_EQ(*diary.GridCell(4)->GetText(), " ");
    EXPECT_EQ(*diary.GridCell(5)->GetText(), "1");
    EXPECT_EQ(diary.GridCell(5)->GetName(), "1d");
    for (int c = 0; c < 42; ++c)
        EXPECT_EQ(diary.GridCell(c)->GetTextColour().m_Value, c == 9 ? kRed : kBlack) << c;
    EXPECT_EQ(diary.Screen()->GetDayGrid()->GetChild(0)->GetName(), "dSun");

    CListBox* list = diary.Screen()->GetEventList();
    // A day's rows come first when the date cell of its first row sits at the list's own y.
    const auto rowTop = [&](int day) { return list->GetChild(diary.RowsOfDay(day)[0] * 4)->GetY(); };
    EXPECT_EQ(rowTop(5), list->GetY()) << "entering shows today's rows first";
    diary.Click("7d");
    EXPECT_EQ(rowTop(7), list->GetY());

    // A year on, March 2003 begins on a Saturday: its 31st in the 37th cell, no cell red.
    for (int i = 0; i < 12; ++i) diary.Click("MonthSelectRht");
    ASSERT_TRUE(diary.StepUntil([&] { return !diary.Screen()->IsBusy(); }));
    EXPECT_EQ(diary.Text("MonthRightName"), "March 2003");
    EXPECT_EQ(*diary.GridCell(36)->GetText(), "31");
    for (int c = 37; c < 42; ++c) EXPECT_EQ(*diary.GridCell(c)->GetText(), " ") << c;
    for (int c = 0; c < 42; ++c) EXPECT_EQ(diary.GridCell(c)->GetTextColour().m_Value, kBlack) << c;
    // All cup and season times in the world's replies fall in March 2002, so here each day has one
    // row and each day's first row equals its index.
    ASSERT_EQ(diary.Rows(), 31) << "a month without events";
    for (int i = 0; i < 31; ++i) EXPECT_EQ(diary.Screen()->GetDayFirstRow()[i], i);
    EXPECT_EQ(rowTop(1), list->GetY()) << "a month change shows the 1st";
}

// Given a kick-off time, the reminder is 10800 seconds before it (1015340400 - 10800). With time 0
// it follows the server time. Team 0 shows Unknown but still links TEAM=0.
TEST_F(DiaryPage, TheNextMatchSetsTheLineItsLinkAndTheReminder)
{
    const struct {
        const char* team;
        const char* time;
        const char* text;
        long long alert; // 0: the server time + 600000
    } cases[] = {
        {"20", "0", "Hollin Bridge United", 0},
        {"30", "1015340400", "Marrowgate Athletic", 1015340400 - 10800},
        {"0", "1015340400", "Unknown", 1015340400 - 10800},
    };
    for (const auto& c : cases) {
        // Resetting the flag to ? and waiting for 0, the record's SUBMITTED value, makes each case
        // check what its own record left.
        g_TeamSubmitted = "?";
        diary.Server().Push(std::string("NEXTMATCH|TEAM=") + c.team + "|SUBMITTED=0|VENUE=H|TIME=" + c.time +
                            "|DIVISION=D1|ROUND=");
        ASSERT_TRUE(diary.StepUntil([&] { return g_TeamSubmitted == "0"; })) << c.team;
        EXPECT_EQ(diary.Text("TodayMatchVal"), c.text);
        EXPECT_EQ(diary.Shown("TodayMatchVal")->GetCommandId(), std::string("TEAM=") + c.team);
        // EXPECT_NEAR lets the server time move by up to 2 between the record being handled and
        // this check.
        if (c.alert != 0) EXPECT_EQ(g_NextMatchAlertTime, c.alert);
        else EXPECT_NEAR(g_NextMatchAlertTime, g_ServerTime + 600000, 2);
    }
    // Entering again blanks the line until the next record.
    diary.Enter("HomeScr");
    diary.Enter();
    EXPECT_EQ(diary.Text("TodayMatchVal"), " ");
    EXPECT_EQ(diary.Shown("TodayMatchVal")->GetCommandId(), "");
}

// With no fixture or result replies, only the two season events and the six cup events appear. The
// diary takes 00:00 on 15 March as the time.
TEST(DiaryCupRounds, EachLegIsOverOnlyOnceItsOwnTimeHasPassed)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn());
    g_TimeReply = static_cast<int32_t>(S + 14 * kDay); // the 15th
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    ASSERT_TRUE(diary.StepUntil([&] { return !diary.Screen()->IsBusy() && diary.EventCount() == 8; }));
    // The 23rd's leg stays cup info although its first leg is over, and the 26th's stays cup drawn
    // although the 12th's first leg is over.
    const struct {
        int day;
        int nth;
        const char* text;
        const char* status;
        unsigned colour;
    } cases[] = {
        {2, 0, "UEFA Cup Second Round 1st leg ", "cup over", kGrey},
        {23, 0, "UEFA Cup Second Round 2nd leg ", "cup info", kNavy}, // a leg still to come is not over
        {12, 0, "UEFA Cup Third Round 1st leg ", "cup over", kGrey},
        {26, 0, "UEFA Cup Third Round 2nd leg ", "cup drawn", kGreen},
        {9, 0, "English Cup Third Round", "cup over", kGrey},
    };
    for (const auto& c : cases) {
        const int row = diary.RowsOfDay(c.day)[c.nth];
        EXPECT_EQ(diary.Cell(row, 2).text, c.text) << c.day;
        EXPECT_EQ(diary.Cell(row, 2).colour, c.colour) << c.day;
        EXPECT_NE(diary.Cell(row, 1).text, " ") << "cup rounds show their time";
        bool found = false;
        // The last event whose MSG matches decides the result.
        for (const CFixturesRecord& event : diary.Screen()->GetEvents())
            if (event.MSG == c.text) found = event.STATUS == c.status;
        EXPECT_TRUE(found) << c.text << " " << c.status;
    }
    // Puts back the 0 that the DiaryWorld constructor also sets, so no later test starts on the
    // 15th.
    g_TimeReply = 0;
}
