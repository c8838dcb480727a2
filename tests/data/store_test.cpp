#include "data/user_data.h"
#include "platform/offline.h"
#include "platform/trace.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Whether another thread's Lock on `other` succeeds within `patience` while this thread
// holds `held`. A shared lock never succeeds; a separate one succeeds as soon as the other
// thread runs, so a generous patience keeps a loaded machine from failing the test.
bool OtherGetsLock(CServerData& held, CServerData& other, std::chrono::milliseconds patience)
{
    held.Lock();
    std::atomic<bool> got{false};
    std::thread taker([&] {
        other.Lock();
        got = true;
        other.Unlock();
    });
    const bool result = WaitUntil([&] { return got.load(); }, static_cast<int>(patience.count()), 5);
    held.Unlock();
    taker.join();
    return result;
}

bool LockWaits(CServerData& held, CServerData& other)
{
    return !OtherGetsLock(held, other, 200ms);
}

bool LockIsSeparate(CServerData& held, CServerData& other)
{
    return OtherGetsLock(held, other, 10s);
}

} // namespace

TEST(Store, MembersThatShareALockNameShareTheLock)
{
    CUserData* store = GetUserData();
    EXPECT_TRUE(LockWaits(store->Tables, store->Disp));
    EXPECT_TRUE(LockWaits(store->Disp, store->Tables));
    EXPECT_TRUE(LockWaits(store->Scout, store->Search));
    EXPECT_TRUE(LockWaits(store->Search, store->Scout));
    EXPECT_TRUE(LockIsSeparate(store->Tables, store->Training));
    EXPECT_TRUE(LockIsSeparate(store->Scout, store->Chat));

    // Records of any kind named by the same ID lock one mutex.
    CPlayerData player("lock-5");
    CTeamData team("lock-5");
    CManagerData other("lock-6");
    EXPECT_TRUE(LockWaits(player, team));
    EXPECT_TRUE(LockIsSeparate(player, other));
}

TEST(Store, EveryMemberIsNamedAndUnlockedAtStart)
{
    CUserData* store = GetUserData();
    const CServerData* members[] = {
        &store->General, &store->NewsFlash, &store->History, &store->TransferHistory,
        &store->TransferBid, &store->MatchDay, &store->Results, &store->News, &store->TOW,
        &store->MatchStats, &store->PrevMeetings, &store->Fixtures, &store->Mail,
        &store->MailTemplate, &store->Chat, &store->Time, &store->Tables, &store->Training,
        &store->Disp, &store->Scout, &store->Search, &store->Stadium, &store->Tournament,
        &store->GameInfo, &store->FixtureSlot, &store->Error, &store->Next, &store->Transfer,
        &store->MetaMOTD, &store->MetaManagerInfo, &store->MetaAvailableLayers,
        &store->MetaAvailableCalendars, &store->MetaAvailableDivisions,
        &store->MetaClubSearchResult, &store->MetaClubSearchEnd, &store->MetaManagerHistory,
        &store->MetaJoinClubResult, &store->MetaClientMovement, &store->MetaRedirect,
        &store->PlayerList, &store->TeamList, &store->ManagerList,
    };
    EXPECT_EQ(std::size(members), 42u);
    for (const CServerData* member : members) {
        EXPECT_TRUE(member->Named);
        EXPECT_NE(member->Mutex, nullptr);
        EXPECT_FALSE(member->Locked);
    }
    EXPECT_EQ(store->Tables.Mutex, store->Disp.Mutex);
    EXPECT_EQ(store->Scout.Mutex, store->Search.Mutex);
    EXPECT_NE(store->Tables.Mutex, store->Scout.Mutex);
}

TEST(Store, CompetitionNamesGiveTheNameOrNothing)
{
    const CUserData* store = GetUserData();
    struct Case { const char* code; const char* name; } cases[] = {
        {"DP", "PREMIERSHIP"}, {"D1", "1ST DIVISION"}, {"D2", "2ND DIVISION"},
        {"D3", "3RD DIVISION"}, {"DC", "CONFERENCE"}, {"CL", "CHAMPIONS LEAGUE"},
        {"EU", "UEFA CUP"}, {"CS", "CHARITY SHIELD"}, {"LC", "LEAGUE CUP"}, {"EN", "FA CUP"},
        {"FR", ""}, {"dp", ""}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(store->CompetitionName(c.code), c.name) << c.code;
    EXPECT_EQ(store->CompetitionNames.size(), 10u);
}

TEST(ServerList, FindsTheFirstEntryOfAnIdAsText)
{
    CServerList<CPlayerData> list("list-test");
    CPlayerData first("list-7"), second("list-7"), padded("list-007");
    list.Add(&first, "7");
    list.Add(&second, "7");
    list.Add(&padded, "007");
    EXPECT_EQ(list.Find("7"), &first);
    EXPECT_EQ(list.Find("007"), &padded);
    EXPECT_EQ(list.Find("07"), nullptr);
    EXPECT_EQ(list.Find(""), nullptr);
    EXPECT_EQ(list.Count(), 3u);

    first.NAME = "kept";
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Find("7"), nullptr);
    EXPECT_EQ(list.Find("007"), nullptr);
    EXPECT_EQ(first.NAME, "kept");

    list.Add(&second, "7");  // after Clear the next record of an ID is found
    EXPECT_EQ(list.Find("7"), &second);
}

TEST(Records, CopiesShareTheLockAndFlags)
{
    CTeamData club("copy-club");
    CPlayerData player("copy-player");
    club.NAME = "Rovers";
    club.NewTeam = true;
    club.Players[3] = &player;

    CTeamData copy;
    EXPECT_EQ(copy.Mutex, nullptr);
    EXPECT_FALSE(copy.Named);
    EXPECT_EQ(copy.SavedNumber, 0);
    EXPECT_EQ(copy.ManagerPtr, nullptr);
    copy = club;
    EXPECT_EQ(copy.Mutex, club.Mutex);
    EXPECT_TRUE(copy.Named);
    EXPECT_TRUE(copy.NewTeam);
    EXPECT_EQ(copy.NAME, "Rovers");
    EXPECT_EQ(copy.Players.at(3), &player);
    EXPECT_TRUE(LockWaits(copy, club));
}

TEST(Records, WhileOfflineLockingOnlyTogglesTheFlag)
{
    std::vector<std::string> errors;
    SetTraceSink([&](TraceKind kind, const std::string& text) {
        if (kind == TraceKind::Error) errors.push_back(text);
    });
    g_OfflineMode = 1;
    CManagerData copy;
    copy.Lock();
    EXPECT_TRUE(copy.Locked);
    copy.Unlock();
    EXPECT_FALSE(copy.Locked);
    g_OfflineMode = 0;
    SetTraceSink({});
    EXPECT_TRUE(errors.empty());
}
