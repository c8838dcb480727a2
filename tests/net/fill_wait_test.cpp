// Bounded waits against a server that logs in and then answers nothing: one bound for all the
// waits of a fill, the store's memory of records that never came, the window pump that runs
// while a wait does, and the end of every wait when the program quits.
#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "support/test_server.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace testnet;

namespace {

constexpr unsigned kBound = 200;         // the wait limit of these tests (ms)
constexpr unsigned kBoundSlack = kBound / 10;
constexpr unsigned kLookOnlyMs = 100;    // a wait that only looks takes far less than this

// Milliseconds that `act` took.
uint32_t Timed(const std::function<void()>& act)
{
    const uint32_t start = GetTime();
    act();
    return GetTime() - start;
}

// A clock that moves one millisecond each time it is read, so that the bounds, the pumps and the
// times measured here follow the waits' own passes, not how busy the machine is.
std::atomic<uint32_t> g_Ticks{0};
uint32_t TickingClock()
{
    return ++g_Ticks;
}

struct SilentServer : ::testing::Test {
    CUserData* store = GetUserData();
    std::unique_ptr<TestServer> server;

    void SetUp() override
    {
        InitServerComms();
        store->General.Lock();
        store->General.MyManager = nullptr;
        store->General.MyTeam = nullptr;
        store->General.Unlock();
        store->PlayerList.Clear();
        store->TeamList.Clear();
        store->ManagerList.Clear();
        ForgetMissingRecords();
        ResumeWaits();
        server = std::make_unique<TestServer>(LoginDialogue{.user = "bob", .password = "pw"}.Build());
        ASSERT_TRUE(ConnectToServer(TestServer::kHost, server->Port(), "bob", "pw"));
        ASSERT_TRUE(server->WaitForScriptEnd());
        SetTimeSourceForTests(TickingClock);
        SetWaitLimitForTests(kBound);
    }
    void TearDown() override
    {
        SetTimeSourceForTests(nullptr);
        SetWaitPump(nullptr);
        ResumeWaits();
        ForgetMissingRecords();
        DisconnectFromServer();
        SetWaitLimitForTests(30000);
    }
};

// One wait of each kind that the screens use, with the key the store remembers it by.
struct WaitKind {
    const char* name;
    std::function<bool()> wait;  // true when the record came
    const char* key;
};

std::vector<WaitKind> WaitKinds()
{
    return {
        {"team", [] { return WaitForTeam("fw-team") != PlaceholderTeam(); }, "TEAM fw-team"},
        {"manager", [] { return WaitForManager("fw-man") != PlaceholderManager(); }, "MANAGER fw-man"},
        {"player", [] { return WaitForPlayer("fw-player") != PlaceholderPlayer(); }, "PLAYER fw-player"},
        {"own club", [] { return GetMyTeam() != PlaceholderTeam(); }, "MYTEAM"},
        {"own manager", [] { return GetMyManager() != PlaceholderManager(); }, "MYMANAGER"},
        {"reply", [] { return WaitForArrival("TOW", [] { return false; }); }, "TOW"},
    };
}

} // namespace

TEST_F(SilentServer, ARecordThatNeverCameIsWaitedForOnce)
{
    for (const WaitKind& kind : WaitKinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_FALSE(IsRecordMissing(kind.key));
        bool got = true;
        const uint32_t first = Timed([&] { got = kind.wait(); });
        EXPECT_FALSE(got);
        EXPECT_GE(first, kBound);
        EXPECT_LE(first, kBound + kBoundSlack + 50);
        EXPECT_TRUE(IsRecordMissing(kind.key));
        // Later waits, in fills of their own or none, only look.
        for (int again = 0; again < 3; ++again) {
            CFillWait fill;
            EXPECT_LT(Timed([&] { got = kind.wait(); }), kLookOnlyMs);
            EXPECT_FALSE(got);
        }
    }
}

TEST_F(SilentServer, AllTheWaitsOfOneFillShareOneBound)
{
    // Ten clubs of a team of the week, none of which the server sends.
    std::vector<std::string> clubs;
    for (int i = 0; i < 10; ++i) clubs.push_back("fw-tow-" + std::to_string(i));
    const uint32_t spent = Timed([&] {
        CFillWait fill;
        for (const std::string& id : clubs) EXPECT_EQ(TeamToShow(id), PlaceholderTeam());
        EXPECT_TRUE(fill.Expired());
    });
    EXPECT_GE(spent, kBound);
    EXPECT_LE(spent, kBound + kBoundSlack + 50);
    // Only the one it waited for is missing: the others were only looked at, so the server has
    // not yet had a bound for them, and the next fill waits for the next one.
    EXPECT_TRUE(IsRecordMissing("TEAM " + clubs[0]));
    for (size_t i = 1; i < clubs.size(); ++i) EXPECT_FALSE(IsRecordMissing("TEAM " + clubs[i])) << clubs[i];
    EXPECT_GE(Timed([&] {
        CFillWait fill;
        for (const std::string& id : clubs) TeamToShow(id);
    }), kBound);
    EXPECT_TRUE(IsRecordMissing("TEAM " + clubs[1]));
    EXPECT_FALSE(IsRecordMissing("TEAM " + clubs[2]));

    // An inner fill shares the outer one's bound; a wait outside any fill has its own.
    const uint32_t nested = Timed([&] {
        CFillWait outer;
        WaitForPlayer("fw-nested-1");
        CFillWait inner;
        EXPECT_TRUE(inner.Expired());
        WaitForPlayer("fw-nested-2");
    });
    EXPECT_LE(nested, kBound + kBoundSlack + 50);
}

namespace {

// A key the store remembers, how a screen asks for it and sees it, and a line of the server
// that brings it. A reply's flag is lowered before each request, so only a record that stays
// in the store can be found by a later look.
struct KeyCase {
    const char* key;
    std::function<void()> ask;      // what a screen does before it waits
    std::function<bool()> arrived;
    std::vector<std::string> lines;
    bool reply;
};

template <class R>
std::function<void()> Lower(R& record)
{
    return [&record] {
        CRecordLock hold(record);
        record.Arrived = false;
    };
}

template <class R>
std::function<bool()> Raised(R& record)
{
    return [&record] {
        CRecordLock hold(record);
        return record.Arrived;
    };
}

std::vector<KeyCase> KeyCases(CUserData* store)
{
    return {
        {"TEAM fw-key", [] {}, [store] { return store->TeamList.Find("fw-key") != nullptr; },
         {"TEAM|ID=fw-key|NAME=Keyed"}, false},
        {"PLAYER 9901", [] {}, [store] { return store->PlayerList.Find("9901") != nullptr; },
         {"PLAYER", "ID|TEAM|NAME", "9901|fw-key|Keyed Player", "."}, false},
        {"GAMEINFO", Lower(store->GameInfo), Raised(store->GameInfo), {"GAMEINFO|NSEASONS=1|LEVEL=1|SPEED=1"}, true},
        {"MATCHSTATS", Lower(store->MatchStats), Raised(store->MatchStats), {"MATCHSTATS|ID=77"}, true},
        {"PREVMEETINGS", Lower(store->PrevMeetings), Raised(store->PrevMeetings),
         {"PREVMEETINGS|TEAM=7|MATCHES="}, true},
    };
}

} // namespace

TEST_F(SilentServer, AKeyIsForgottenWhenItsRecordOrReplyArrives)
{
    for (const KeyCase& c : KeyCases(store)) {
        SCOPED_TRACE(c.key);
        auto wait = [&] {
            c.ask();
            return WaitForArrival(c.key, c.arrived);
        };
        bool got = true;
        EXPECT_GE(Timed([&] { got = wait(); }), kBound);
        EXPECT_FALSE(got);
        ASSERT_TRUE(IsRecordMissing(c.key));
        EXPECT_LT(Timed([&] { got = wait(); }), kLookOnlyMs);

        // The late line comes.
        for (const std::string& line : c.lines) server->Push(line);
        if (c.reply) {
            // No look is needed: the reply itself forgets the word, so the next request's
            // wait waits for its own reply again.
            EXPECT_TRUE(WaitUntil([&] { return !IsRecordMissing(c.key); }));
            EXPECT_GE(Timed([&] { got = wait(); }), kBound);
            EXPECT_FALSE(got);
        } else {
            ASSERT_TRUE(WaitUntil(c.arrived));
            EXPECT_LT(Timed([&] { got = wait(); }), kLookOnlyMs);
            EXPECT_TRUE(got);
            EXPECT_FALSE(IsRecordMissing(c.key));
        }
        ForgetMissingRecords();
    }
}

TEST_F(SilentServer, ALookThatDidNotWaitMarksNothing)
{
    // A fill whose bound an earlier wait used up only looks; the record asked for just then
    // may still come, so the look alone does not make it missing.
    {
        CFillWait fill;
        WaitForTeam("fw-used-up");
        EXPECT_LT(Timed([] { WaitForManager("fw-looked-at"); }), kLookOnlyMs);
    }
    EXPECT_TRUE(IsRecordMissing("TEAM fw-used-up"));
    EXPECT_FALSE(IsRecordMissing("MANAGER fw-looked-at"));
    server->Push("MANAGER|ID=fw-looked-at|NAME=Just Late");
    ASSERT_TRUE(WaitUntil([&] { return store->ManagerList.Find("fw-looked-at") != nullptr; }));
    EXPECT_NE(WaitForManager("fw-looked-at"), PlaceholderManager());
}

namespace {

// A club record made here, with a squad whose rows never come. Records live as long as the
// process, as the store's do.
CTeamData* ClubWithSquad(const std::vector<int>& players)
{
    static std::vector<std::unique_ptr<CTeamData>> clubs;
    CTeamData* club = clubs.emplace_back(std::make_unique<CTeamData>()).get();
    CRecordLock hold(*club);
    club->PlayerIDs = players;
    return club;
}

} // namespace

TEST_F(SilentServer, OneRecordCostsOneWaitWhicheverScreenAsks)
{
    // The squad's wait (first team, squad, training), a starting eleven's (tactics) and one
    // player's (pop-ups) name the same record: any two in either order cost one bound in all.
    // A squad or an eleven of two waits once for both, and both are then missing.
    struct Ask {
        const char* name;
        std::function<void(int)> one;   // asks for that player
        std::function<void(int)> two;   // asks for that one and the next
    };
    auto squad = [](std::vector<int> ids) { WaitForSquad(ClubWithSquad(ids)); };
    auto eleven = [](const std::vector<int>& ids) {
        std::vector<std::string> texts;
        for (int id : ids) texts.push_back(std::to_string(id));
        WaitForPlayers(texts);
    };
    auto player = [](int id) { EXPECT_EQ(WaitForPlayer(std::to_string(id)), PlaceholderPlayer()); };
    const Ask asks[] = {
        {"squad", [=](int id) { squad({id}); }, [=](int id) { squad({id, id + 1}); }},
        {"eleven", [=](int id) { eleven({id}); }, [=](int id) { eleven({id, id + 1}); }},
        {"player", player, player},
    };
    int id = 9700;
    for (const Ask& first : asks)
        for (const Ask& second : asks) {
            SCOPED_TRACE(std::string(first.name) + ", then " + second.name);
            id += 10;
            EXPECT_GE(Timed([&] { first.two(id); }), kBound);
            // The player the first wait surely covered: the second of two, or the one.
            const int missing = &first == &asks[2] ? id : id + 1;
            EXPECT_TRUE(IsRecordMissing("PLAYER " + std::to_string(missing)));
            EXPECT_LT(Timed([&] { second.one(missing); }), kLookOnlyMs);
        }
}

TEST_F(SilentServer, ARecordThatComesIsForgottenAndFoundAgain)
{
    EXPECT_EQ(WaitForTeam("fw-late"), PlaceholderTeam());
    ASSERT_TRUE(IsRecordMissing("TEAM fw-late"));
    server->Push("TEAM|ID=fw-late|NAME=Late Comers");
    ASSERT_TRUE(WaitUntil([&] { return store->TeamList.Find("fw-late") != nullptr; }));
    CTeamData* team = WaitForTeam("fw-late");
    EXPECT_EQ(team, store->TeamList.Find("fw-late"));
    EXPECT_FALSE(IsRecordMissing("TEAM fw-late"));

    // A new session may bring any record.
    EXPECT_EQ(WaitForManager("fw-gone"), PlaceholderManager());
    ForgetMissingRecords();
    EXPECT_FALSE(IsRecordMissing("MANAGER fw-gone"));
    EXPECT_GE(Timed([] { WaitForManager("fw-gone"); }), kBound);
}

TEST_F(SilentServer, WaitsOnManyThreadsWhileRecordsArrive)
{
    // Records arrive on the network thread while other threads wait for, remember and forget
    // them; run under ThreadSanitizer as well.
    std::vector<std::thread> waiters;
    for (int t = 0; t < 4; ++t)
        waiters.emplace_back([&, t] {
            CFillWait fill;
            for (int i = 0; i < 6; ++i) {
                const std::string id = "fw-mt-" + std::to_string((t + i) % 6);
                WaitForTeam(id);
            }
        });
    for (int i = 0; i < 6; i += 2) server->Push("TEAM|ID=fw-mt-" + std::to_string(i) + "|NAME=T");
    for (std::thread& t : waiters) t.join();
    ASSERT_TRUE(WaitUntil([&] { return store->TeamList.Find("fw-mt-4") != nullptr; }));
    for (int i = 0; i < 6; i += 2) {
        EXPECT_NE(WaitForTeam("fw-mt-" + std::to_string(i)), PlaceholderTeam()) << i;
        EXPECT_FALSE(IsRecordMissing("TEAM fw-mt-" + std::to_string(i))) << i;
    }
    // Those never sent: each thread's first wait ran out, and then its fill only looked.
    EXPECT_TRUE(IsRecordMissing("TEAM fw-mt-1"));
    EXPECT_TRUE(IsRecordMissing("TEAM fw-mt-3"));
}

namespace {
std::atomic<int> g_Pumps{0};
std::atomic<int> g_QuitAfter{-1};
bool CountingPump()
{
    const int n = ++g_Pumps;
    return g_QuitAfter.load() >= 0 && n >= g_QuitAfter.load();
}
} // namespace

TEST_F(SilentServer, TheWindowIsPumpedWhileAWaitRunsAndAQuitEndsEveryWait)
{
    g_Pumps = 0;
    g_QuitAfter = -1;
    SetWaitPump(CountingPump);
    WaitForTeam("fw-pumped");
    // At least one pump every 10 ms or so of the 200 ms wait.
    EXPECT_GE(g_Pumps.load(), 10);

    // Only the thread that installed the pump pumps (the window belongs to it).
    const int before = g_Pumps.load();
    std::thread([] { WaitForTeam("fw-other-thread"); }).join();
    EXPECT_EQ(g_Pumps.load(), before);

    // A close of the window during a long wait ends it at the next pump, and every later one.
    SetWaitLimitForTests(60000);
    g_Pumps = 0;
    g_QuitAfter = 3;
    EXPECT_LT(Timed([] { EXPECT_EQ(WaitForManager("fw-quit"), PlaceholderManager()); }), kLookOnlyMs);
    EXPECT_TRUE(WaitsEnded());
    EXPECT_LT(Timed([] {
        GetMyTeam();
        WaitForArrival([] { return false; });
        WaitForPlayer("fw-after-quit");
    }), kLookOnlyMs);
    // Nothing is remembered as missing for a wait that a quit cut short.
    EXPECT_FALSE(IsRecordMissing("MANAGER fw-quit"));
    EXPECT_FALSE(IsRecordMissing("PLAYER fw-after-quit"));
}
