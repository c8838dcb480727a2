// The server clock: its text, one TIME record a frame, the local advance after more than 10 s
// and, on entering a screen, after more than 30 s.
#include "frame_app.h"

#include "platform/clock.h"
#include "screens/frame/frame_globals.h"
#include "screens/shared/date_text.h"

#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

void UseUtc()
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
}

std::tm Utc(std::time_t seconds)
{
    std::tm local {};
    gmtime_r(&seconds, &local);
    return local;
}

} // namespace

TEST(FrameClockText, HoursMinutesDayNameSuffixMonthAndYear)
{
    EXPECT_EQ(CCommonScreen::FormatClock(Utc(1031061900)), "14:05  Tue 3rd September 2002");
    EXPECT_EQ(CCommonScreen::FormatClock(Utc(1031044020)).substr(0, 5), "09:07");

    const char* suffixes[32] = {"",   "st", "nd", "rd", "th", "th", "th", "th", "th", "th", "th",
                                "th", "th", "th", "th", "th", "th", "th", "th", "th", "th", "st",
                                "nd", "rd", "th", "th", "th", "th", "th", "th", "th", "st"};
    for (int day = 1; day <= 31; ++day) {
        std::tm t = Utc(1009843200); // Tuesday 1 January 2002, 00:00
        t.tm_mday = day;
        t.tm_wday = (2 + day - 1) % 7;
        const std::string expected = std::string("00:00  ") + g_DayNames[t.tm_wday] + " " + std::to_string(day) +
                                     suffixes[day] + " January 2002";
        EXPECT_EQ(CCommonScreen::FormatClock(t), expected);
    }
    // Any year is 20 and its last two digits.
    std::tm nineties = Utc(946684799); // 31 December 1999, 23:59:59
    EXPECT_EQ(CCommonScreen::FormatClock(nineties), "23:59  Fri 31st December 2099");
}

TEST(FrameClock, OneTimeRecordPerFrameThenLocalAdvances)
{
    UseUtc();
    FrameApp app;
    app.Online();
    // The home screen's own "TimeChangeScreen" does not move a time not yet known.
    EXPECT_EQ(g_ServerTime, -1);
    EXPECT_EQ(app.Text("TheTimeIs"), "TIME");

    CTimeData& times = GetUserData()->Time;
    app.Server().Push("TIME|TIME=1031044020");
    app.Server().Push("TIME|TIME=1031061900");
    ASSERT_TRUE(FrameApp::WaitForStore(times, [](CTimeData& t) { return t.Rows.size() == 2; }));
    app.App().Step();
    EXPECT_EQ(app.Text("TheTimeIs"), "SERVER TIME 09:07");
    EXPECT_EQ(g_ServerTime, 1031044020);
    EXPECT_EQ(g_TimeReply, 1031044020);
    app.App().Step();
    EXPECT_EQ(app.Text("TheTimeIs"), "SERVER TIME 14:05");
    EXPECT_EQ(g_ServerTime, 1031061900);

    // Milliseconds since the last advance -> seconds added, by the per-frame step and on
    // entering a screen.
    struct Case {
        const char* what;
        uint32_t back;
        int added;
        bool onEntry;
    } cases[] = {
        {"10 s", 10000, 0, false},        {"10.9 s", 10900, 0, false}, {"11 s", 11000, 11, false},
        {"11.9 s", 11900, 11, false},     {"30 s on entry", 30000, 0, true},
        {"31 s on entry", 31000, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = g_ServerTime;
        const uint32_t start = GetTime();
        app.Frame().SetLastClockAdvance(start - c.back);
        if (c.onEntry) SendEvent("TimeChangeScreen", "");
        else app.App().Step();
        EXPECT_EQ(g_ServerTime, before + c.added);
        // An advance restarts the count from now; the lost fraction of a second is not kept.
        if (c.added != 0) EXPECT_LT(GetTime() - app.Frame().GetLastClockAdvance(), 1000u);
        else EXPECT_EQ(app.Frame().GetLastClockAdvance(), start - c.back);
    }
    EXPECT_EQ(g_TimeReply, 1031061900);

    // A value that is no number is the time 0; one before 1970 has no clock text.
    struct Odd {
        const char* value;
        int time;
        const char* shown;
    } odd[] = {{"abc", 0, "SERVER TIME 00:00"}, {"-5", -5, "SERVER TIME "}};
    for (const Odd& o : odd) {
        SCOPED_TRACE(o.value);
        app.Server().Push(std::string("TIME|TIME=") + o.value);
        ASSERT_TRUE(FrameApp::WaitForStore(times, [](CTimeData& t) { return t.Rows.size() == 1; }));
        app.App().Step();
        EXPECT_EQ(g_ServerTime, o.time);
        EXPECT_EQ(app.Text("TheTimeIs"), o.shown);
        // No local advance from a time that is not positive.
        app.Frame().SetLastClockAdvance(GetTime() - 60000);
        app.App().Step();
        EXPECT_EQ(g_ServerTime, o.time);
    }
}

TEST(FrameClock, TimesAtTheIntLimitsStopThereWhenMovedOn)
{
    UseUtc();
    FrameApp app;
    app.Online();
    CTimeData& times = GetUserData()->Time;
    struct Case {
        const char* value;
        int taken;
        int afterEleven;  // after the per-frame advance of 11 s
        int afterEntry;   // then after entering a screen 31 s on (any known time moves)
    } cases[] = {
        {"2147483647", INT_MAX, INT_MAX, INT_MAX},
        {"2147483630", 2147483630, 2147483641, INT_MAX},
        {"99999999999", INT_MAX, INT_MAX, INT_MAX},
        {"-2147483648", INT_MIN, INT_MIN, INT_MIN + 31},
        {"-99999999999", INT_MIN, INT_MIN, INT_MIN + 31},
        {"12x", 12, 23, 54},
        {"x12", 0, 0, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        app.Server().Push(std::string("TIME|TIME=") + c.value);
        ASSERT_TRUE(FrameApp::WaitForStore(times, [](CTimeData& t) { return t.Rows.size() == 1; }));
        app.App().Step();
        EXPECT_EQ(g_ServerTime, c.taken);
        app.Frame().SetLastClockAdvance(GetTime() - 11000);
        app.App().Step();
        EXPECT_EQ(g_ServerTime, c.afterEleven);
        app.Frame().SetLastClockAdvance(GetTime() - 31000);
        SendEvent("TimeChangeScreen", "");
        EXPECT_EQ(g_ServerTime, c.afterEntry);
    }
    EXPECT_EQ(app.Text("TheTimeIs").substr(0, 12), "SERVER TIME ");
}

TEST(FrameClock, OfflineEveryAdvanceReadsWorkingOffline)
{
    FrameApp app;
    app.Offline();
    EXPECT_EQ(app.Text("TheTimeIs"), "WORKING OFFLINE");
    ASSERT_GT(g_ServerTime, 0);
    SendEvent("TheTimeIs", "ChangeText=x");
    const int before = g_ServerTime;
    app.Frame().SetLastClockAdvance(GetTime() - 12000);
    app.App().Step();
    EXPECT_EQ(g_ServerTime, before + 12);
    EXPECT_EQ(app.Text("TheTimeIs"), "WORKING OFFLINE");
}
