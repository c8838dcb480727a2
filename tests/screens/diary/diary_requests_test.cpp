// What the diary asks the server for: the game info, the next match, the four cups one after
// the other, then the month's fixtures and results; the month arrows; the wait for the game
// info.
#include "diary_world.h"

#include <chrono>
#include <thread>

namespace {

using Lines = std::vector<std::string>;

// Works on a copy of line and replaces only the first match. from must occur, because if find
// returns npos, replace throws std::out_of_range.
std::string Swap(std::string line, const std::string& from, const std::string& to)
{
    return line.replace(line.find(from), from.size(), to);
}

} // namespace

// Each block of 29 holds the FR and league lines windowed on the month (31 days from S), one CS
// round-1 line, and 4 + 7 + 7 + 8 = 26 cup round lines.
TEST(DiaryRequests, CupsOneAfterAnotherThenTheMonthsFixturesAndResults)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn());
    const size_t mark = diary.World().Mark();
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    const Lines lines = diary.DiaryLinesSince(mark);
    ASSERT_EQ(lines.size(), 6u + 29u + 29u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
              (Lines {"GETGAMEINFO", "GETNEXTMATCH", "GETTOURNAMENT|ID=CL", "GETTOURNAMENT|ID=EU",
                      "GETTOURNAMENT|ID=LC", "GETTOURNAMENT|ID=EN"}));

    const Lines fixtures(lines.begin() + 6, lines.begin() + 35);
    const Lines results(lines.begin() + 35, lines.end());
    // With the round-1 order LC, EN, EU, CL repeated, rounds 1 to 4 fill indices 3 to 18. Each cup
    // drops out once its rounds run out, so round 5 opens at 19 with LC, and round 8 is EN alone
    // at 28.
    EXPECT_EQ(Lines(fixtures.begin(), fixtures.begin() + 7),
              (Lines {"GETFIXTURES|DIVISION=FR|DURATION=2678400|TEAM=10|TIME=1014940800",
                      "GETFIXTURES|DIVISION=CS|ROUND=1|TEAM=10",
                      "GETFIXTURES|DIVISION=D1|DURATION=2678400|TEAM=10|TIME=1014940800",
                      "GETFIXTURES|DIVISION=LC|ROUND=1|TEAM=10", "GETFIXTURES|DIVISION=EN|ROUND=1|TEAM=10",
                      "GETFIXTURES|DIVISION=EU|ROUND=1|TEAM=10", "GETFIXTURES|DIVISION=CL|ROUND=1|TEAM=10"}));
    EXPECT_EQ(fixtures[18], "GETFIXTURES|DIVISION=CL|ROUND=4|TEAM=10") << "the Champions League ends at round 4";
    EXPECT_EQ(fixtures[19], "GETFIXTURES|DIVISION=LC|ROUND=5|TEAM=10");
    EXPECT_EQ(fixtures.back(), "GETFIXTURES|DIVISION=EN|ROUND=8|TEAM=10") << "only the English cup has round 8";
    // Rounds per cup: the Champions League 4, the League and UEFA cups 7, the English cup 8.
    const struct {
        const char* cup;
        size_t rounds;
    } cups[] = {{"CL", 4}, {"LC", 7}, {"EU", 7}, {"EN", 8}};
    for (const auto& c : cups)
        EXPECT_EQ(DiaryWorld::CountOf(fixtures, std::string("GETFIXTURES|DIVISION=") + c.cup + "|ROUND="), c.rounds)
            << c.cup;
    // Each results request mirrors the fixtures request at the same index except for its first
    // word.
    for (size_t i = 0; i < fixtures.size(); ++i)
        EXPECT_EQ(results[i], Swap(fixtures[i], "GETFIXTURES", "GETRESULTS")) << i;

    EXPECT_EQ(diary.Text("MonthRightName"), "March 2002");
    EXPECT_EQ(diary.Text("MonthSelectTxt"), "March");
}

// Index 8 is the league line, after FR at 6 and CS at 7. A code with no long name, ZZ here, falls
// back to the DC league.
TEST(DiaryRequests, TheLeagueLinesFollowTheOwnDivision)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn());
    const struct {
        const char* code;
        const char* name;
        const char* league;
    } cases[] = {{"DP", "PREMIERSHIP", "DP"},  {"D3", "3RD DIVISION", "D3"},
                 {"DC", "CONFERENCE", "DC"},   {"ZZ", "", "DC"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(diary.SetDivision(c.code, c.name)) << c.code;
        // Going home first makes every pass enter the diary afresh.
        diary.Enter("HomeScr");
        const size_t mark = diary.World().Mark();
        ASSERT_TRUE(diary.EnterAndWaitForMonth()) << c.code;
        const Lines lines = diary.DiaryLinesSince(mark);
        EXPECT_EQ(lines[8], std::string("GETFIXTURES|DIVISION=") + c.league + "|DURATION=2678400|TEAM=10|TIME=1014940800")
            << c.code;
    }
}

// Even with the game info present, a missing EN record stops every month request, and the diary
// holds no events.
TEST(DiaryRequests, WithoutTheEnglishCupRecordNoMonthIsAskedFor)
{
    DiaryWorld diary;
    std::map<std::string, std::string> cups = DefaultCups();
    cups.erase("EN");
    ASSERT_TRUE(diary.LogIn(kGameInfo, cups));
    const size_t mark = diary.World().Mark();
    diary.Enter();
    ASSERT_TRUE(diary.StepUntil([&] { return diary.CountSince(mark, "GETTOURNAMENT|ID=EN") == 1; }));
    // After five more frames, the MARK line serves as a barrier: once the server has seen it, the
    // counts below cover what was sent before it.
    diary.App().Step(5);
    SendToServer("MARK");
    ASSERT_TRUE(diary.Server().WaitForLine("MARK"));
    EXPECT_EQ(diary.CountSince(mark, "GETFIXTURES|"), 0u);
    EXPECT_EQ(diary.CountSince(mark, "GETRESULTS|"), 0u);
    EXPECT_TRUE(diary.Screen()->GetEvents().empty());
}

// One arrow asks only for fixtures. The April window starts at S + 2678400 = 1017619200 and lasts
// 30 days, 2592000 seconds.
TEST(DiaryRequests, MonthArrowsAskForTheNewMonthsFixturesOnlyAndRollOverTheYear)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn());
    ASSERT_TRUE(diary.EnterAndWaitForMonth());

    size_t mark = diary.World().Mark();
    diary.Click("MonthSelectRht");
    SendToServer("MARK");
    ASSERT_TRUE(diary.Server().WaitForLine("MARK"));
    Lines lines = diary.DiaryLinesSince(mark);
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], "GETFIXTURES|DIVISION=FR|DURATION=2592000|TEAM=10|TIME=1017619200");
    EXPECT_EQ(diary.CountSince(mark, "GETRESULTS|"), 0u);
    EXPECT_EQ(diary.Text("MonthRightName"), "April 2002");

    // On to December, then over the year's end and back.
    for (int i = 0; i < 8; ++i) diary.Click("MonthSelectRht");
    EXPECT_EQ(diary.Text("MonthRightName"), "December 2002");
    mark = diary.World().Mark();
    diary.Click("MonthSelectRht");
    EXPECT_EQ(diary.Text("MonthRightName"), "January 2003");
    EXPECT_TRUE(diary.Server().WaitForLineAfter(mark, "GETFIXTURES|DIVISION=FR|DURATION=2678400|TEAM=10|TIME=1041379200"));
    mark = diary.World().Mark();
    diary.Click("MonthSelectLft");
    EXPECT_EQ(diary.Text("MonthRightName"), "December 2002");
    EXPECT_EQ(diary.Screen()->GetShownYear(), 2002);
    EXPECT_TRUE(diary.Server().WaitForLineAfter(mark, "GETFIXTURES|DIVISION=FR|DURATION=2678400|TEAM=10|TIME=1038700800"));
}

// Each window lasts its month's days times 86400: 29 → 2505600, 28 → 2419200, 30 → 2592000. In
// London, April starts at local midnight under summer time, 3600 seconds before UTC midnight.
TEST(DiaryRequests, TheWindowIsTheLocalMonthWithItsLengthInDays)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn());
    const struct {
        const char* zone;
        long long now;
        const char* window;
        int days;
    } cases[] = {
        {"UTC", 1076500000, "DURATION=2505600|TEAM=10|TIME=1075593600", 29},           // February 2004, a leap year
        {"UTC", 1044900000, "DURATION=2419200|TEAM=10|TIME=1044057600", 28},           // February 2003
        {"Europe/London", 1018000000, "DURATION=2592000|TEAM=10|TIME=1017615600", 30}, // April 2002, summer time
    };
    for (const auto& c : cases) {
        DiaryWorld::SetZone(c.zone);
        DiaryWorld::SetNow(c.now);
        diary.Enter("HomeScr");
        const size_t mark = diary.World().Mark();
        ASSERT_TRUE(diary.EnterAndWaitForMonth()) << c.window;
        EXPECT_EQ(diary.DiaryLinesSince(mark)[6], std::string("GETFIXTURES|DIVISION=FR|") + c.window);
        EXPECT_EQ(diary.Rows(), c.days) << "one row for each day of a month without events";
        EXPECT_NE(diary.Shown(std::to_string(c.days) + "d"), nullptr) << c.window;
        EXPECT_EQ(diary.Shown(std::to_string(c.days + 1) + "d"), nullptr) << c.window;
    }
}

// With no game-info reply, the 200 limit ends the wait. The cup rounds fall on six different days,
// so the month keeps 31 rows.
TEST(DiaryRequests, WithoutGameInfoTheWaitEndsAndThePageDraws)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn(""));
    SetWaitLimitForTests(200);
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    ASSERT_TRUE(diary.StepUntil([&] { return !diary.Screen()->IsBusy(); }));
    EXPECT_EQ(diary.Rows(), 31);
    // Only the cup rounds: no season start or end without the calendar.
    for (const CFixturesRecord& event : diary.Screen()->GetEvents())
        EXPECT_TRUE(event.DIVISION != "Pre" && event.DIVISION != "End") << event.ID;
    EXPECT_FALSE(diary.Screen()->GetEvents().empty());
}

// A game info that came too late for one visit does not switch the season's dates off: once it
// has come, every later visit waits for its own reply again and shows them.
TEST(DiaryRequests, AGameInfoThatCameLateOnceShowsOnTheNextVisits)
{
    DiaryWorld diary;
    ASSERT_TRUE(diary.LogIn(""));
    ForgetMissingRecords();
    // The first visit ends without a reply, so it shows no season events, and cupEvents records
    // what the cup records alone give.
    SetWaitLimitForTests(200);
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    ASSERT_TRUE(diary.StepUntil([&] { return !diary.Screen()->IsBusy(); }));
    auto seasonEvents = [&] {
        size_t n = 0;
        for (const CFixturesRecord& event : diary.Screen()->GetEvents())
            n += event.DIVISION == "Pre" || event.DIVISION == "End";
        return n;
    };
    EXPECT_EQ(seasonEvents(), 0u);
    const size_t cupEvents = diary.EventCount();

    // The reply comes after the wait has ended.
    CGameInfoData& info = GetUserData()->GameInfo;
    diary.Server().Push(kGameInfo);
    ASSERT_TRUE(WaitUntil([&] {
        CRecordLock hold(info);
        return info.Arrived;
    }));

    // From now on the server answers each request within its own short latency, well within
    // the wait limit but never before the client has looked.
    SetWaitLimitForTests(10000);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        diary.Enter("HomeScr");
        const size_t mark = diary.Server().Mark();
        // The thread answers only after this visit's GETGAMEINFO arrives, so the reply cannot come
        // before the request.
        std::thread answer([&] {
            if (!diary.Server().WaitForLineAfter(mark, "GETGAMEINFO")) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            diary.Server().Push(kGameInfo);
        });
        const bool month = diary.EnterAndWaitForMonth();
        // The join comes before the assertion, because a failing ASSERT returns, and destroying a
        // still-joinable std::thread calls std::terminate.
        answer.join();
        ASSERT_TRUE(month);
        ASSERT_TRUE(diary.StepUntil([&] { return !diary.Screen()->IsBusy(); }));
        // The season 1 end and the season 2 start return on every visit, on top of the first
        // visit's cup events.
        EXPECT_EQ(seasonEvents(), 2u);
        EXPECT_EQ(diary.EventCount(), cupEvents + 2);
    }
    SetWaitLimitForTests(30000);
}
