#pragma once
// What a lock does to another thread, shown without guessing at time: a contender that is
// kept out reports its lock timeout (shortened here) and still has not returned; once the
// holder lets go it gets the lock. Works on anything with Lock() and Unlock() (records of
// the store, placeholders).
#include "platform/lock.h"
#include "platform/trace.h"
#include "support/wait_until.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace lockprobe {

// Counts lock-timeout reports while it lives and shortens the lock timeout.
class TimeoutReports {
public:
    TimeoutReports()
    {
        SetLockTimeoutForTests(10);
        SetTraceSink([count = m_Count](TraceKind kind, const std::string& text) {
            if (kind == TraceKind::Error && text == "couldnt lock mutex - timeout??") ++*count;
        });
    }
    ~TimeoutReports()
    {
        SetTraceSink({});
        SetLockTimeoutForTests(30000);
    }
    TimeoutReports(const TimeoutReports&) = delete;
    TimeoutReports& operator=(const TimeoutReports&) = delete;
    int Count() const { return m_Count->load(); }

private:
    std::shared_ptr<std::atomic<int>> m_Count = std::make_shared<std::atomic<int>>(0);
};

// True when another thread taking `other` is kept out while this thread holds `held`, and
// gets it after the release.
template <class Held, class Other>
bool OtherThreadWaits(Held& held, Other& other)
{
    TimeoutReports reports;
    held.Lock();
    std::atomic<bool> got{false};
    std::thread contender([&] {
        other.Lock();
        got = true;
        other.Unlock();
    });
    const bool reported = WaitUntil([&] { return reports.Count() > 0; });
    const bool keptOut = !got.load();
    held.Unlock();
    contender.join();
    return reported && keptOut && got.load();
}

// True when another thread takes `record` at once, without a single lock timeout. A thread
// that never gets it is left behind (it only touches what outlives the test).
template <class Record>
bool OtherThreadTakes(Record& record)
{
    TimeoutReports reports;
    auto got = std::make_shared<std::atomic<bool>>(false);
    std::thread contender([got, &record] {
        record.Lock();
        *got = true;
        record.Unlock();
    });
    const bool taken = WaitUntil([&] { return got->load() || reports.Count() > 0; }) && got->load();
    if (taken)
        contender.join();
    else
        contender.detach();
    return taken && reports.Count() == 0;
}

} // namespace lockprobe
