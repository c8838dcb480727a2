/*
 * Tests the store returned by GetUserData and the records it locks: which members share a mutex,
 * that all 42 members start named and unlocked, how competition codes map to names, how the
 * ID-keyed server list finds and clears entries, what copying a record carries over, and how
 * locking behaves offline. Lock sharing is probed from a second thread through the lock_probe
 * helpers: OtherThreadWaits expects the second lock to block, and OtherThreadTakes expects it to
 * be free.
 */
#include "data/user_data.h"
#include "platform/offline.h"
#include "platform/trace.h"
#include "support/lock_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using lockprobe::OtherThreadTakes;
using lockprobe::OtherThreadWaits;

namespace {

// Another thread takes `other` while this thread holds `held`.
bool LockIsSeparate(CServerData& held, CServerData& other)
{
    // `held` stays locked while the other thread tries, so a successful take proves that `other`
    // has a mutex of its own. The unlock comes before returning, so no member is left locked for
    // later checks.
    held.Lock();
    const bool taken = OtherThreadTakes(other);
    held.Unlock();
    return taken;
}

} // namespace

TEST(Store, MembersThatShareALockNameShareTheLock)
{
    CUserData* store = GetUserData();
    // Each pair is checked in both directions, so the sharing holds whichever member is locked
    // first. Tables/Disp and Scout/Search are expected to share a lock, while Tables/Training and
    // Scout/Chat are not.
    EXPECT_TRUE(OtherThreadWaits(store->Tables, store->Disp));
    EXPECT_TRUE(OtherThreadWaits(store->Disp, store->Tables));
    EXPECT_TRUE(OtherThreadWaits(store->Scout, store->Search));
    EXPECT_TRUE(OtherThreadWaits(store->Search, store->Scout));
    EXPECT_TRUE(LockIsSeparate(store->Tables, store->Training));
    EXPECT_TRUE(LockIsSeparate(store->Scout, store->Chat));

    // Records of any kind named by the same ID lock one mutex.
    CPlayerData player("lock-5");
    // The lock follows the ID string rather than the record type: a player and a team both made
    // with "lock-5" block each other, and "lock-6" gets a different mutex.
    CTeamData team("lock-5");
    CManagerData other("lock-6");
    EXPECT_TRUE(OtherThreadWaits(player, team));
    EXPECT_TRUE(LockIsSeparate(player, other));
}

TEST(Store, EveryMemberIsNamedAndUnlockedAtStart)
{
    CUserData* store = GetUserData();
    CServerData* members[] = {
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
    // The count is pinned at compile time, so any change to the number of listed members breaks
    // the build until the list is reviewed.
    static_assert(std::extent_v<decltype(members)> == 42);
    for (CServerData* member : members) {
        EXPECT_TRUE(member->Named);
        EXPECT_NE(member->Mutex, nullptr);
        // Every member must be free at the start. A lock left held by an earlier check makes this
        // fail, and the mutex pointer is printed to show which member it was.
        EXPECT_TRUE(OtherThreadTakes(*member)) << member->Mutex;
    }
    // Equal pointers show that the locks seen as shared through threads are one object, and not
    // two locks that merely happen to be held together.
    EXPECT_EQ(store->Tables.Mutex, store->Disp.Mutex);
    EXPECT_EQ(store->Scout.Mutex, store->Search.Mutex);
    EXPECT_NE(store->Tables.Mutex, store->Scout.Mutex);
}

TEST(Store, CompetitionNamesGiveTheNameOrNothing)
{
    const CUserData* store = GetUserData();
    // Ten upper-case codes have names. "FR", lower-case "dp" and the empty code all give an empty
    // string, so the lookup is case-sensitive and has no fallback.
    struct Case { const char* code; const char* name; } cases[] = {
        {"DP", "PREMIERSHIP"}, {"D1", "1ST DIVISION"}, {"D2", "2ND DIVISION"},
        {"D3", "3RD DIVISION"}, {"DC", "CONFERENCE"}, {"CL", "CHAMPIONS LEAGUE"},
        {"EU", "UEFA CUP"}, {"CS", "CHARITY SHIELD"}, {"LC", "LEAGUE CUP"}, {"EN", "FA CUP"},
        {"FR", ""}, {"dp", ""}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(store->CompetitionName(c.code), c.name) << c.code;
    // A size of 10 matches the ten named cases, so the table holds no codes beyond them.
    EXPECT_EQ(store->CompetitionNames.size(), 10u);
}

TEST(ServerList, FindsTheFirstEntryOfAnIdAsText)
{
    CServerList<CPlayerData> list("list-test");
    CPlayerData first("list-7"), second("list-7"), padded("list-007");
    // Two records are added under "7", and Find returns the one added first. Text is matched
    // exactly: "007" finds only `padded`, while "07" and "" find nothing.
    list.Add(&first, "7");
    list.Add(&second, "7");
    list.Add(&padded, "007");
    EXPECT_EQ(list.Find("7"), &first);
    EXPECT_EQ(list.Find("007"), &padded);
    EXPECT_EQ(list.Find("07"), nullptr);
    EXPECT_EQ(list.Find(""), nullptr);
    EXPECT_EQ(list.Count(), 3u);

    first.NAME = "kept";
    // Clear empties the list but leaves the records themselves untouched, so the NAME set on
    // `first` survives.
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

    // A default-constructed record has no mutex, is not named, has SavedNumber 0 and no manager.
    // Assigning from `club` copies Mutex and Named along with the data, so the copy and the
    // original block each other.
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
    EXPECT_TRUE(OtherThreadWaits(copy, club));
}

TEST(Records, WhileOfflineLockingKeepsNobodyOut)
{
    std::vector<std::string> errors;
    SetTraceSink([&](TraceKind kind, const std::string& text) {
        if (kind == TraceKind::Error) errors.push_back(text);
    });
    // With offline mode set, locking a record that has no mutex must trace no Error. The sink is
    // removed before the check so that later traces do not reach `errors`.
    g_OfflineMode = 1;
    CManagerData copy; // made without a lock: offline that is no fault
    copy.Lock();
    copy.Unlock();
    SetTraceSink({});
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);

    CManagerData named("offline-lock");
    named.Lock();
    // Offline, even a named record's Lock keeps nobody out: another thread still takes it. The
    // mode is reset to 0 afterwards so that the remaining tests run online.
    EXPECT_TRUE(OtherThreadTakes(named));
    named.Unlock();
    g_OfflineMode = 0;
}
