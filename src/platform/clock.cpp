/*
 * Supplies the millisecond clock and sleeping. GetTime returns the installed test source when one
 * is set, and otherwise the steady clock's milliseconds.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<uint32_t (*)()> g_TimeSource {nullptr};
}

void SetTimeSourceForTests(uint32_t (*source)())
{
    g_TimeSource = source;
}

uint32_t GetTime()
{
    if (uint32_t (*source)() = g_TimeSource.load()) return source();
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // The cast keeps the low 32 bits, so the count wraps.
    return static_cast<uint32_t>(ms);
}

void SleepMs(unsigned ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
