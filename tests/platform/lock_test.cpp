#include "platform/lock.h"
#include "platform/offline.h"
#include "platform/trace.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const char kTimeout[] = "couldnt lock mutex - timeout??";
const char kNoMutex[] = "couldnt lock mutex - no mutex created??";
const char kUnlockFailed[] = "couldnt unlock mutex - ??";

// Collects the reports and shortens the wait; puts everything back afterwards.
class LockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_OfflineMode = 0;
        SetLockTimeoutForTests(20);
        SetTraceSink([this](TraceKind kind, const std::string& text) {
            if (kind != TraceKind::Error) return;
            std::lock_guard<std::mutex> hold(m_Guard);
            m_Reports.push_back(text);
        });
    }
    void TearDown() override
    {
        SetTraceSink({});
        SetLockTimeoutForTests(30000);
        g_OfflineMode = 0;
    }

    int CountReports(const std::string& text)
    {
        std::lock_guard<std::mutex> hold(m_Guard);
        int n = 0;
        for (const std::string& r : m_Reports) n += r == text;
        return n;
    }
    size_t ReportCount()
    {
        std::lock_guard<std::mutex> hold(m_Guard);
        return m_Reports.size();
    }
    // Waits (bounded) until a contender has reported that its wait ran out.
    bool WaitForTimeoutReport()
    {
        return WaitUntil([&] { return CountReports(kTimeout) != 0; }, 10000);
    }

    std::mutex m_Guard;
    std::vector<std::string> m_Reports;
};

// Another thread that takes the lock, notes that it has it, and lets it go.
class Contender {
public:
    explicit Contender(MutexHandle h)
        : m_Thread([this, h] {
              LockMutex(h);
              m_Got = true;
              UnlockMutex(h);
          })
    {
    }
    ~Contender() { if (m_Thread.joinable()) m_Thread.join(); }
    bool Got() const { return m_Got; }
    void Join() { m_Thread.join(); }

private:
    std::atomic<bool> m_Got{false};
    std::thread m_Thread;
};

} // namespace

TEST_F(LockTest, SameNameGivesTheSameMutex)
{
    MutexHandle a = CreateLock("Lock.SameName");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(CreateLock("Lock.SameName"), a);
    EXPECT_NE(CreateLock("Lock.OtherName"), a);
    EXPECT_NE(CreateLock("lock.samename"), a); // names are case-sensitive

    // Held through one handle, the lock is held for every handle of that name.
    LockMutex(a);
    Contender other(CreateLock("Lock.SameName"));
    EXPECT_TRUE(WaitForTimeoutReport());
    EXPECT_FALSE(other.Got());
    UnlockMutex(a);
    other.Join();
    EXPECT_TRUE(other.Got());
}

TEST_F(LockTest, CreateLockWithoutANameFailsWithItsReport)
{
    EXPECT_EQ(CreateLock(nullptr), nullptr);
    EXPECT_EQ(CountReports("Couldnt create Lock!!! The system will blow up if you continue !!!! ABORT NOW!!!!"), 1);
}

TEST_F(LockTest, RecursiveForTheOwnerTwoLocksNeedTwoUnlocks)
{
    MutexHandle h = CreateLock("Lock.Recursive");
    LockMutex(h);
    LockMutex(h); // the owner is never blocked by itself
    UnlockMutex(h);

    Contender other(h);
    EXPECT_TRUE(WaitForTimeoutReport());
    EXPECT_FALSE(other.Got()) << "one unlock of two must keep the lock held";
    UnlockMutex(h);
    other.Join();
    EXPECT_TRUE(other.Got());
    EXPECT_EQ(CountReports(kUnlockFailed), 0);
}

TEST_F(LockTest, TimeoutIsReportedAndTheWaitGoesOnUntilTheLockIsTaken)
{
    MutexHandle h = CreateLock("Lock.Timeout");
    LockMutex(h);
    Contender other(h);
    // A second report means the first wait ran out and the contender waits again.
    EXPECT_TRUE(WaitUntil([&] { return CountReports(kTimeout) >= 2; }, 10000));
    EXPECT_FALSE(other.Got()) << "no caller goes on without the lock";
    UnlockMutex(h);
    other.Join();
    EXPECT_TRUE(other.Got());
}

TEST_F(LockTest, NullHandleIsReportedOnlineAndIgnoredOffline)
{
    LockMutex(nullptr);
    EXPECT_EQ(CountReports(kNoMutex), 1);
    UnlockMutex(nullptr);
    EXPECT_EQ(CountReports(kUnlockFailed), 1);

    g_OfflineMode = 1;
    size_t before = ReportCount();
    LockMutex(nullptr);
    UnlockMutex(nullptr);
    EXPECT_EQ(ReportCount(), before) << "offline, a null handle returns at once without a report";
}

TEST_F(LockTest, OfflineLocksDoNothing)
{
    MutexHandle h = CreateLock("Lock.Offline");
    g_OfflineMode = 1;
    LockMutex(h);
    {
        Contender other(h); // offline too, so it never waits
        other.Join();
        EXPECT_TRUE(other.Got());
    }
    UnlockMutex(h);
    g_OfflineMode = 0;

    // Nothing was held: an online thread takes it at once.
    Contender online(h);
    online.Join();
    EXPECT_TRUE(online.Got());
    EXPECT_EQ(ReportCount(), 0u);
}

TEST_F(LockTest, UnlockReleasesWhatWasTakenWhenTheOfflineFlagChangedInBetween)
{
    MutexHandle h = CreateLock("Lock.Flip");

    // Taken online, released after going offline: the mutex must really be let go.
    LockMutex(h);
    g_OfflineMode = 1;
    UnlockMutex(h);
    g_OfflineMode = 0;
    {
        Contender other(h);
        other.Join();
        EXPECT_TRUE(other.Got());
    }

    // Skipped offline, "released" online: nothing to release, nothing reported.
    g_OfflineMode = 1;
    LockMutex(h);
    g_OfflineMode = 0;
    UnlockMutex(h);
    EXPECT_EQ(ReportCount(), 0u);

    // Nested across the flip: the inner skipped lock must not release the outer taken one.
    LockMutex(h);
    g_OfflineMode = 1;
    LockMutex(h);
    UnlockMutex(h);
    g_OfflineMode = 0;
    Contender other(h);
    EXPECT_TRUE(WaitForTimeoutReport());
    EXPECT_FALSE(other.Got());
    UnlockMutex(h);
    other.Join();
    EXPECT_TRUE(other.Got());

    // A release with nothing taken is a fault online.
    UnlockMutex(h);
    EXPECT_EQ(CountReports(kUnlockFailed), 1);
}

TEST_F(LockTest, ExcludesOtherThreads)
{
    MutexHandle h = CreateLock("Lock.Counter");
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                LockMutex(h);
                LockMutex(h);
                long seen = counter;
                std::this_thread::yield();
                counter = seen + 1;
                UnlockMutex(h);
                UnlockMutex(h);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(counter, 8000);
    EXPECT_EQ(CountReports(kUnlockFailed), 0);
}
