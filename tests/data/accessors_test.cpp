/*
 * Checks the store accessors in online mode with nothing connected. Before any record exists,
 * getters and waits return the process-wide placeholder records, and finds return null, straight
 * away; once the records are added to the store, all of them return those records. The first test
 * restores the wait limit to 30000 at its end, and the second test checks that value.
 */
#include "data/accessors.h"
#include "data/user_data.h"

#include "platform/offline.h"
#include "support/lock_probe.h"

#include <gtest/gtest.h>

#include <string>

// Without a connection nothing can arrive, so no wait goes on: what is there is returned,
// and what is not gives the placeholder.
TEST(Accessors, WithoutAConnectionWaitsEndAtOnce)
{
    // Online mode is needed here: offline, the accessors read files and do not look at the store.
    ASSERT_EQ(g_OfflineMode, 0);
    SetWaitLimitForTests(60000);  // a wait that ran to its limit would stall the test
    CUserData* store = GetUserData();
    store->General.Lock();
    // Both pointers are cleared under the General lock, so the getters find no records of the
    // user's own.
    store->General.MyManager = nullptr;
    store->General.MyTeam = nullptr;
    store->General.Unlock();

    EXPECT_EQ(GetMyManager(), PlaceholderManager());
    EXPECT_EQ(GetMyTeam(), PlaceholderTeam());
    EXPECT_EQ(WaitForManager("acc-m"), PlaceholderManager());
    EXPECT_EQ(WaitForTeam("acc-t"), PlaceholderTeam());
    EXPECT_EQ(WaitForPlayer("acc-p"), PlaceholderPlayer());
    EXPECT_EQ(FindTeam("acc-t"), nullptr);
    WaitForMailTemplates();
    // A check that never passes gives false straight away instead of at the limit.
    EXPECT_FALSE(WaitForArrival([] { return false; }));

    // These IDs match the ones looked up above, which found nothing before these records were
    // added.
    auto* manager = MakeRecord<CManagerData>("acc-m");
    auto* team = MakeRecord<CTeamData>("acc-t");
    auto* player = MakeRecord<CPlayerData>("acc-p");
    store->ManagerList.Add(manager, "acc-m");
    store->TeamList.Add(team, "acc-t");
    store->PlayerList.Add(player, "acc-p");
    store->General.Lock();
    store->General.MyManager = manager;
    store->General.MyTeam = team;
    store->General.Unlock();

    EXPECT_EQ(GetMyManager(), manager);
    EXPECT_EQ(GetMyTeam(), team);
    EXPECT_EQ(WaitForManager("acc-m"), manager);
    EXPECT_EQ(FindManager("acc-m"), manager);
    EXPECT_EQ(WaitForTeam("acc-t"), team);
    EXPECT_EQ(WaitForPlayer("acc-p"), player);
    EXPECT_EQ(FindPlayer("acc-p"), player);
    EXPECT_EQ(FindPlayer("ACC-P"), nullptr);  // IDs compare as text

    int looks = 0;
    // A check that passes on its first look gives true after exactly one call.
    EXPECT_TRUE(WaitForArrival([&] { return ++looks == 1; }));
    EXPECT_EQ(looks, 1);

    // Cleared again, so later tests do not find these records as the user's own.
    store->General.Lock();
    store->General.MyManager = nullptr;
    store->General.MyTeam = nullptr;
    store->General.Unlock();
    SetWaitLimitForTests(30000);
}

TEST(Accessors, PlaceholdersAreProcessWideAndLockable)
{
    EXPECT_EQ(PlaceholderManager(), PlaceholderManager());
    EXPECT_NE(PlaceholderTeam(), nullptr);
    CPlayerData* player = PlaceholderPlayer();
    // The probe is expected to find that a second thread waits on the placeholder's lock, so the
    // placeholder can be locked like any record.
    EXPECT_TRUE(lockprobe::OtherThreadWaits(*player, *player));
    // Holds only because the first test put the limit back.
    EXPECT_EQ(GetWaitLimit(), 30000u);
}
