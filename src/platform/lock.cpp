#include "platform/lock.h"

#include "platform/offline.h"
#include "platform/trace.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// A recursive timed mutex. Built on a plain mutex and a condition variable rather than
// std::recursive_timed_mutex, whose timed wait ThreadSanitizer cannot follow.
struct NamedLock {
    std::mutex guard;
    std::condition_variable released;
    std::thread::id owner;
    unsigned depth = 0;

    bool TryLockFor(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> hold(guard);
        std::thread::id me = std::this_thread::get_id();
        if (depth > 0 && owner == me) {
            ++depth;
            return true;
        }
        if (!released.wait_for(hold, timeout, [this] { return depth == 0; })) return false;
        owner = me;
        depth = 1;
        return true;
    }

    void Unlock()
    {
        {
            std::lock_guard<std::mutex> hold(guard);
            if (--depth > 0) return;
            owner = std::thread::id();
        }
        released.notify_one();
    }
};

namespace {

constexpr unsigned kDefaultTimeoutMs = 30000;
std::atomic<unsigned> g_LockTimeoutMs{kDefaultTimeoutMs};

struct LockTable {
    std::mutex guard;
    std::unordered_map<std::string, std::unique_ptr<NamedLock>> locks;
};

// Never destroyed: records made by static initialisers and threads still running at exit
// keep using their handles.
LockTable& Table()
{
    static LockTable* table = new LockTable;
    return *table;
}

// What each LockMutex of this thread did, newest last, so that UnlockMutex undoes exactly
// that even when the offline flag has changed in between.
struct Entry {
    NamedLock* lock;
    bool taken;
};
thread_local std::vector<Entry> t_Entries;

} // namespace

MutexHandle CreateLock(const char* name)
{
    if (name != nullptr) {
        try {
            LockTable& table = Table();
            std::lock_guard<std::mutex> hold(table.guard);
            std::unique_ptr<NamedLock>& slot = table.locks[name];
            if (!slot) slot = std::make_unique<NamedLock>();
            return slot.get();
        } catch (const std::bad_alloc&) {
        }
    }
    ReportError("Couldnt create Lock!!! The system will blow up if you continue !!!! ABORT NOW!!!!");
    return nullptr;
}

void LockMutex(MutexHandle handle)
{
    if (g_OfflineMode) {
        if (handle != nullptr) t_Entries.push_back({handle, false});
        return;
    }
    if (handle == nullptr) {
        ReportError("couldnt lock mutex - no mutex created??");
        return;
    }
    while (!handle->TryLockFor(std::chrono::milliseconds(g_LockTimeoutMs.load())))
        ReportError("couldnt lock mutex - timeout??");
    t_Entries.push_back({handle, true});
}

void UnlockMutex(MutexHandle handle)
{
    for (auto it = t_Entries.rbegin(); handle != nullptr && it != t_Entries.rend(); ++it) {
        if (it->lock != handle) continue;
        bool taken = it->taken;
        t_Entries.erase(std::next(it).base());
        if (taken) handle->Unlock();
        return;
    }
    // Nothing of this thread's to release: a fault unless locks are off anyway.
    if (!g_OfflineMode) ReportError("couldnt unlock mutex - ??");
}

void SetLockTimeoutForTests(unsigned milliseconds)
{
    g_LockTimeoutMs.store(milliseconds);
}
