#pragma once
// Bounded polling for tests that wait on another thread, a socket or the real clock.
#include <chrono>
#include <functional>
#include <thread>

// Asks `done` every `stepMs` until it is true (then true) or `ms` milliseconds have passed
// (then false). It is asked once more after the time is up. The default is generous: a
// loaded machine running the sanitizers must not fail a test that only waits.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 20000, int stepMs = 2)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
    return true;
}
