// The frame's news-flash ticker against the scripted game server: texts by kind, one item at
// a time across the strip, paged items handed on, and the next-match reminder.
#include "platform/clock.h"
#include "popup_fixture.h"
#include "screens/frame/call_state.h"
#include "screens/frame/frame_globals.h"
#include "screens/frame/news_flash.h"
#include "screens/login/login_globals.h"
#include "support/recording_object.h"

#include <climits>

namespace {

// Each test starts logged in, with the frame's ticker found by its object name. The helpers count
// the store's news rows under the record lock and step the frame until the ticker has taken the
// next row.
class NewsFlashTest : public PopupTest {
protected:
    void SetUp() override
    {
        LogIn();
        if (HasFatalFailure()) return;
        // A null result means the object is missing or is not a ticker, and the assert ends the
        // test before any use of it.
        ticker = dynamic_cast<CNewsFlash*>(app->Object("NewsFlash"));
        ASSERT_NE(ticker, nullptr);
    }

    // Reads the row count under the record's lock, which every helper here takes before touching a
    // store record.
    size_t Queued() const
    {
        CNewsFlashData& news = GetUserData()->NewsFlash;
        CRecordLock hold(news);
        return news.Rows.size();
    }

    // Pushes the lines and waits until the store holds them all.
    void Queue(const Lines& lines)
    {
        // The count taken before pushing means rows already queued cannot satisfy the wait. It
        // must grow by exactly the number of pushed lines.
        const size_t before = Queued();
        for (const std::string& line : lines) server->Push(line);
        ASSERT_TRUE(WaitUntil([&] { return Queued() == before + lines.size(); }));
    }

    // Lets the item on the strip (if any) run off, then runs the frame that takes the next one.
    void NextItem()
    {
        // At the 120 pixels a second that the second test measures, a minute moves an item 7,200
        // pixels, well past the 800-pixel strip. The assert checks that it has left.
        if (ticker->IsShowing()) {
            Pass(60000);
            ASSERT_FALSE(ticker->IsShowing());
        }
        // This is the one frame in which the ticker takes the next queued row.
        app->Step();
    }

    CNewsFlash* ticker = nullptr;
};

TEST_F(NewsFlashTest, EachKindOfItemHasItsText)
{
    // These are the fields that every goal case shares. TIME counts seconds, so 1380 shows as
    // 23min (1380 / 60), 600 as 10min and 60 as 1min.
    const std::string goal = "NEWSFLASH|TYPE=GOAL|TEAM1=101|TEAM2=102|PLAYER=1009|SCORE1=1|SCORE2=0|TIME=1380";
    // The {O} colour marks the team that is credited. SIDE=H colours the home name, and an own
    // goal colours the other side. PEN1/PEN2 turn a goal into a shootout line. A missed penalty
    // without PEN fields, a yellow card and an unknown TYPE show nothing. TIME=abc reads as 0min,
    // and unknown IDs read Unknown.
    struct Case {
        std::string line;
        std::string text;  // "" says nothing: the strip stays empty
    } cases[] = {
        {goal + "|SIDE=H|GOALTYPE=G",
         "{O}Tarnwick Rovers{W} 1:0 Hollin Bridge United{O} - Irvine{W} ( 23min)"},
        {goal + "|SIDE=H|GOALTYPE=O",
         "{W}Tarnwick Rovers 1:0{O} Hollin Bridge United - Irvine{W} (og 23min)"},
        {goal + "|SIDE=A|GOALTYPE=P",
         "{W}Tarnwick Rovers 1:0{O} Hollin Bridge United - Irvine{W} (pen 23min)"},
        {goal + "|SIDE=H|GOALTYPE=G|PEN1=4|PEN2=3",
         "{W}Penalty Shootout - {O}Tarnwick Rovers{W} 4:3 Hollin Bridge United{O} - Irvine - scored"},
        {"NEWSFLASH|TYPE=MISSPENALTY|TEAM1=101|TEAM2=102|PLAYER=1009|SIDE=A|PEN1=4|PEN2=4",
         "{W}Penalty Shootout - Tarnwick Rovers 4:4{O} Hollin Bridge United - Irvine - missed"},
        {"NEWSFLASH|TYPE=MISSPENALTY|TEAM1=101|TEAM2=102|PLAYER=1009|SIDE=A", ""},
        {"NEWSFLASH|TYPE=CARD|TEAM=102|PLAYER=1002|CARDTYPE=R|TIME=600",
         "{O}Brennan{W} sent off - {O}Hollin Bridge United{W} - serious foul play (10min)"},
        {"NEWSFLASH|TYPE=CARD|TEAM=102|PLAYER=1002|CARDTYPE=YY|TIME=abc",
         "{O}Brennan{W} sent off - {O}Hollin Bridge United{W} - second yellow card (0min)"},
        {"NEWSFLASH|TYPE=CARD|TEAM=102|PLAYER=1002|CARDTYPE=Y|TIME=600", ""},
        {"NEWSFLASH|TYPE=TEXT|Msg=Transfer deadline tonight", "Transfer deadline tonight"},
        {"NEWSFLASH|TYPE=GOAL|TEAM1=9999|TEAM2=102|PLAYER=9999|SCORE1=2|SCORE2=2|SIDE=A|GOALTYPE=X|TIME=60",
         "{W}Unknown 2:2{O} Hollin Bridge United - Unknown{W} ( 1min)"},
        {"NEWSFLASH|TYPE=WEATHER|Msg=Rain", ""},
    };
    // This starts from whatever text login left on the strip, so the silent cases can check that
    // it stays as it was.
    std::string shown = ticker->GetTickerText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Queue({c.line});
        if (HasFatalFailure()) return;
        NextItem();
        // A row is taken off the queue even when it shows nothing.
        EXPECT_EQ(Queued(), 0u);
        if (c.text.empty()) {
            // No old text is run again in its place.
            EXPECT_FALSE(ticker->IsShowing());
            EXPECT_EQ(ticker->GetTickerText(), shown);
            continue;
        }
        shown = c.text;
        EXPECT_EQ(ticker->GetTickerText(), shown);
        // The item starts at the strip's right edge.
        EXPECT_TRUE(ticker->IsShowing());
        EXPECT_EQ(ticker->GetTextPosition(), 800);
    }
}

TEST_F(NewsFlashTest, ASecondItemWaitsUntilTheFirstHasLeftTheStrip)
{
    Queue({"NEWSFLASH|TYPE=TEXT|Msg=first", "NEWSFLASH|TYPE=TEXT|Msg=second"});
    if (HasFatalFailure()) return;
    NextItem();
    // Taken right after the frame that took the item, so the real time spent below can be measured
    // from here.
    const uint32_t lastStep = GetTime();
    EXPECT_EQ(ticker->GetTickerText(), "first");
    Pass(1000);  // 120 pixels a second
    // Real time since the last pass adds its own 60 Hz ticks of 2 pixels; a loaded machine may
    // take a few.
    const int extraTicks = static_cast<int>((GetTime() - lastStep) * 60 / 1000) + 1;
    EXPECT_LE(ticker->GetTextPosition(), 800 - 120);
    EXPECT_GE(ticker->GetTextPosition(), 800 - 120 - 2 * extraTicks);
    EXPECT_EQ(ticker->GetTickerText(), "first");
    // The second row stays queued while the first is still on the strip.
    EXPECT_EQ(Queued(), 1u);
    NextItem();
    EXPECT_EQ(ticker->GetTickerText(), "second");
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(NewsFlashTest, APagedItemIsHandedToTheFrameAsACallWord)
{
    // Placed on the bare screen so that events the frame hands to the screen reach EventLog as
    // "PageLog:" followed by the event.
    auto* log = new RecordingObject("PageLog");
    app->Object(kBareScreen)->AddChild(log);
    // Cleared after the object is added, so only events caused by the lines below are counted.
    EventLog().clear();
    Queue({"NEWSFLASH|TYPE=TEXT|Msg=before", "PAGE|FROM=456|MSG=hangup"});
    if (HasFatalFailure()) return;
    // The first call takes "before". The second lets it run off and then takes the page.
    NextItem();
    NextItem();
    EXPECT_EQ(ticker->GetTickerText(), "before");
    EXPECT_FALSE(ticker->IsShowing()) << "a page has no text of its own to run";
    // The event's value is the sender's ID followed by the message: 456 then hangup.
    EXPECT_NE(std::find(EventLog().begin(), EventLog().end(), "PageLog:TELEPAGING=456hangup"), EventLog().end());
}

TEST_F(NewsFlashTest, ReminderAndNextMatchRequestWhileNoTeamIsSubmitted)
{
    auto* log = new RecordingObject("ReminderLog");
    app->Object(kBareScreen)->AddChild(log);
    // Clears whatever login left on the strip before the first case.
    Pass(60000);
    struct Case {
        const char* submitted;
        int alertTime;
        bool reminderDue;
        bool reminder, request;
    } cases[] = {
        {"1", 0, true, false, false},
        {"0", 0, true, true, true},
        {"0", 0, false, false, true},
        {"0", 4999000, true, true, false},  // past the alert time, not 1,800,000 past it
        {"0", 5000000, true, false, false},
    };
    // The server time is 5,000,000. An alert time of 0 is far behind it, 4,999,000 is 1,000
    // behind, and 5,000,000 is not behind at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.submitted) + " " + std::to_string(c.alertTime));
        g_TeamSubmitted = c.submitted;
        g_ServerTime = 5000000;
        g_NextMatchAlertTime = c.alertTime;
        // A due reminder is backdated one period and a millisecond, so the period has passed.
        // Otherwise it is stamped now, so the period has not.
        g_LastReminderTime = c.reminderDue ? GetTime() - CNewsFlash::kReminderPeriodMs - 1 : GetTime();
        EventLog().clear();
        Pass(60000);  // the strip runs empty
        const bool requested =
            std::find(EventLog().begin(), EventLog().end(), "ReminderLog:GetNextMatch=Go") != EventLog().end();
        EXPECT_EQ(requested, c.request);
        // A request moves the alert time to the server time plus 60: 5,000,000 + 60 = 5,000,060.
        EXPECT_EQ(g_NextMatchAlertTime, c.request ? 5000060 : c.alertTime);
        EXPECT_EQ(ticker->IsShowing() && ticker->GetTickerText() == CNewsFlash::kReminder, c.reminder);
        // Lets any reminder leave the strip before the next case.
        Pass(60000);
    }
}

TEST_F(NewsFlashTest, ReminderTimesAtTheIntLimitsStopThere)
{
    auto* log = new RecordingObject("ReminderLog");
    app->Object(kBareScreen)->AddChild(log);
    Pass(60000);
    CTimeData& times = GetUserData()->Time;
    struct Case {
        const char* serverTime;  // as the server sends it
        int alertTime;
        bool request;
        int alertAfter;
    } cases[] = {
        {"2147483647", 0, true, INT_MAX},
        {"2147483647", INT_MIN, true, INT_MAX},
        {"2147483647", INT_MAX, false, INT_MAX},
        {"-2147483648", INT_MIN, false, INT_MIN},
        {"abc", INT_MIN, true, 60},
    };
    // With the server time at INT_MAX, the alert time after a request stops at INT_MAX instead of
    // INT_MAX + 60. The text "abc" reads as 0, so the alert becomes 60. There a request is
    // expected even though 0 - INT_MIN, which is 2,147,483,648, does not fit in an int.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serverTime) + " " + std::to_string(c.alertTime));
        server->Push(std::string("TIME|TIME=") + c.serverTime);
        // The first wait sees the TIME row reach the store. Without it, the second wait could find
        // the rows empty before the row had even arrived.
        ASSERT_TRUE(WaitUntil([&] {
            CRecordLock hold(times);
            return !times.Rows.empty();
        }));
        // Steps the frame until it has taken the row and set the server time from it.
        ASSERT_TRUE(WaitUntil([&] {
            app->Step();
            CRecordLock hold(times);
            return times.Rows.empty();
        }));
        g_TeamSubmitted = "0";
        g_NextMatchAlertTime = c.alertTime;
        EventLog().clear();
        Pass(60000);
        const bool requested =
            std::find(EventLog().begin(), EventLog().end(), "ReminderLog:GetNextMatch=Go") != EventLog().end();
        EXPECT_EQ(requested, c.request);
        EXPECT_EQ(g_NextMatchAlertTime, c.alertAfter);
        Pass(60000);
    }
}

} // namespace
