#include "screens/frame/wait_ball.h"

#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "screens/frame/frame_globals.h"
#include "ui/fe_graphic.h"
#include "ui/screen_manager.h"

#include <mutex>
#include <thread>

namespace {

constexpr int kBallX = 377;
constexpr int kBallY = 267;

// Start and join are serialised, so two starts can never leave two threads running.
std::mutex& BallMutex()
{
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

std::thread& BallThread()
{
    static std::thread* thread = new std::thread();
    return *thread;
}

void JoinLocked()
{
    std::thread& thread = BallThread();
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
}

} // namespace

void WaitAnimThread(void* /*unused*/)
{
    CFEGraphic& ball = g_WaitBallGraphic;
    const int width = ball.GetWidth();
    const int height = ball.GetHeight();
    for (;;) {
        {
            // The interface thread draws under the same lock, so the ball never lands in the
            // middle of its drawing. The flag is read under it too: a thread that gets the lock
            // only after the new screen has been drawn must not put a ball on that screen.
            CDisplayLock hold;
            if (!g_WaitAnimRunning) return;
            const int frames = ball.GetFrameCount(0);
            int frame = g_WaitBallFrame.load();
            if (frame >= frames) frame = 0;
            // The ball keeps to its own place whatever the interface thread last clipped to.
            int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
            GetClipRect(&clipX, &clipY, &clipW, &clipH);
            SetClipRect(kBallX, kBallY, width, height);
            ball.Draw(kBallX, kBallY, 0, frame);
            SetClipRect(clipX, clipY, clipW, clipH);
            ++frame;
            PresentRect(kBallX, kBallY, width, height - 4);
            if (frame >= frames) frame = 0;
            g_WaitBallFrame = frame;
        }
        SleepMs(40);
    }
}

void StartWaitBall()
{
    std::lock_guard<std::mutex> hold(BallMutex());
    g_WaitAnimRunning = 0;
    JoinLocked();
    g_WaitAnimRunning = 1;
    BallThread() = std::thread(WaitAnimThread, nullptr);
}

void StopWaitBall()
{
    std::lock_guard<std::mutex> hold(BallMutex());
    g_WaitAnimRunning = 0;
    JoinLocked();
}

bool WaitBallThreadStarted()
{
    std::lock_guard<std::mutex> hold(BallMutex());
    return BallThread().joinable();
}
