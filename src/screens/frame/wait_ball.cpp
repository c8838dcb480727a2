#include "screens/frame/wait_ball.h"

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
    do {
        {
            // The interface thread draws under the same lock, so the ball never lands in the
            // middle of its drawing.
            CDisplayLock hold;
            const int frames = ball.GetFrameCount(0);
            int frame = g_WaitBallFrame.load();
            if (frame >= frames) frame = 0;
            ball.Draw(kBallX, kBallY, 0, frame);
            ++frame;
            PresentRect(kBallX, kBallY, width, height - 4);
            if (frame >= frames) frame = 0;
            g_WaitBallFrame = frame;
        }
        SleepMs(40);
    } while (g_WaitAnimRunning);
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
