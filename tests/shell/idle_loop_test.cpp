// The main loop's idle wait: what counts as activity, how long a still pass may wait, and
// that a server line or another thread's wake ends the wait.
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "shell/startup.h"
#include "support/app_harness.h"
#include "ui/screen_manager.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Far longer than any pass; a wait that is not ended early makes the test fail, not hang.
constexpr int kLongWaitMs = 30000;

uint32_t TimedPump()
{
    const uint32_t start = GetTime();
    PumpMessagesWaiting(kLongWaitMs);
    return GetTime() - start;
}

} // namespace

TEST(IdleLoop, StillPassesLeaveActivityAloneAndInputCounts)
{
    AppHarness app;
    app.Step(3); // the first passes draw the intro screen
    const uint32_t before = LoopActivity();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(IdleMainLoopPass());
    EXPECT_EQ(LoopActivity(), before) << "a still screen presents nothing";

    app.MouseMove(10, 10);
    EXPECT_NE(LoopActivity(), before);
}

TEST(IdleLoop, AServerLineAndAWakeFromAnotherThreadEndTheWait)
{
    AppHarness app;
    app.Step(2);
    InitServerComms();
    uint32_t before = LoopActivity();
    InjectServerLine("@PONG"); // handled as the network thread handles a received line
    EXPECT_NE(LoopActivity(), before);
    EXPECT_LT(TimedPump(), uint32_t(kLongWaitMs / 2));

    std::thread waker([] { WakeMainLoop(); });
    EXPECT_LT(TimedPump(), uint32_t(kLongWaitMs / 2));
    waker.join();
}

TEST(IdleLoop, AStillPassWaitsUntilItsTicksAreDue)
{
    AppHarness app;
    struct Case {
        int remainder; // ms x 60 carried from the last tick
        int ticks;
        int ms;        // wait right after that tick
    } cases[] = {
        {0, 1, 17}, {999, 1, 1}, {500, 1, 9}, {0, 4, 67}, {940, 4, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remainder << " carried, " << c.ticks << " ticks");
        g_TickRemainder = c.remainder;
        g_LastTickTime = GetTime();
        const int wait = IdleWaitMs(c.ticks);
        EXPECT_LE(wait, c.ms);
        EXPECT_GE(wait, c.ms - 2); // the clock may move on between the two lines above
    }
    g_LastTickTime = GetTime() - 1000; // long overdue
    EXPECT_EQ(IdleWaitMs(1), 0);
}
