/*
 * Feeds manager, player-table and team lines through LineFeed and checks how the handlers create,
 * update and link store records. Each ID gets one record that later lines update in place, team
 * and squad links follow each update, and a team update waits for that record's lock. Records stay
 * in the store after a test, so each test uses its own "h-" IDs and clears the team list at its
 * end.
 */
#include "support/line_feed.h"
#include "support/lock_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using HandlerFixture = LineFeed;

TEST_F(HandlerFixture, ManagerLinesMakeOneRecordPerIdAndUpdateItInPlace)
{
    // Set first, so the arriving h-m1 record becomes the user's own manager, which is checked
    // further down.
    store->General.Lock();
    store->General.ManagerID = "h-m1";
    store->General.Unlock();

    Feed({"MANAGER|ID=h-m1|NAME=Ann|TEAM=h-t1|POINTS=3", "MANAGER|ID=h-m2|NAME=Bob|TEAM=h-t1"});
    CManagerData* ann = store->ManagerList.Find("h-m1");
    ASSERT_NE(ann, nullptr);
    ann->Lock();
    EXPECT_EQ(ann->NAME, "Ann");
    EXPECT_EQ(ann->POINTS, "3");
    // A new manager starts with ChatState "-" and no TeamPtr while team h-t1 has no record.
    EXPECT_EQ(ann->ChatState, "-");
    EXPECT_EQ(ann->TeamPtr, nullptr);
    ann->Unlock();

    CTeamData& club = *MakeRecord<CTeamData>("h-t1");
    store->TeamList.Add(&club, "h-t1");
    // The command and keys match whatever their case, and a key left out clears its member: POINTS
    // goes from "3" to empty.
    Feed({"manager|id=h-m1|name=Anne|team=h-t1"});
    EXPECT_EQ(store->ManagerList.Find("h-m1"), ann);
    ann->Lock();
    EXPECT_EQ(ann->NAME, "Anne");
    EXPECT_EQ(ann->POINTS, "");
    // The team now in the list is linked on this update.
    EXPECT_EQ(ann->TeamPtr, &club);
    ann->Unlock();

    store->General.Lock();
    EXPECT_EQ(store->General.MyManager, ann);
    store->General.Unlock();
    store->ManagerList.Lock();
    // The handler marks the list as having a new manager.
    EXPECT_TRUE(store->ManagerList.NewManager);
    store->ManagerList.Unlock();
    // Clearing the list keeps h-t1 from being found by later tests.
    store->TeamList.Clear();
}

TEST_F(HandlerFixture, APlayerTableFillsPlayersAndTheirClubsSquad)
{
    // Records outlive the test, like every record of the store.
    CTeamData& club = *MakeRecord<CTeamData>("h-t2");
    CTeamData& other = *MakeRecord<CTeamData>("h-t3");
    store->TeamList.Add(&club, "h-t2");
    store->TeamList.Add(&other, "h-t3");

    // A PLAYER line opens a table: the next line names the columns, each row fills one player, and
    // "." ends it. TEAM on the opening line applies to every row.
    Feed({"PLAYER|TEAM=h-t2", "ID|NAME|POSITION|CONDITION", "901|Ann|GK|90", "902|Bob|DF|80", "."});
    CPlayerData* ann = store->PlayerList.Find("901");
    CPlayerData* bob = store->PlayerList.Find("902");
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bob, nullptr);
    ann->Lock();
    EXPECT_EQ(ann->NAME, "Ann");
    EXPECT_EQ(ann->TEAM, "h-t2");  // from the opening line
    // The POSITION and CONDITION columns fill POSITION2 and CONDITION2.
    EXPECT_EQ(ann->POSITION2, "GK");
    EXPECT_EQ(ann->CONDITION2, "90");
    // A player filled from the table gets a one-byte Flag of value 1.
    EXPECT_EQ(ann->Flag, std::string(1, '\x01'));
    EXPECT_EQ(ann->TeamPtr, &club);
    ann->Unlock();
    club.Lock();
    EXPECT_EQ(club.Players.size(), 2u);
    // The squad is keyed by numeric ID and holds the same records as the player list.
    EXPECT_EQ(club.Players.at(901), ann);
    EXPECT_EQ(club.Players.at(902), bob);
    club.Unlock();

    // Bob moves: he leaves the old squad and joins the new one, as the same record.
    Feed({"PLAYER", "ID|TEAM", "902|h-t3", "."});
    // This time Bob's team comes from a TEAM column, and the record found is still the one made
    // before.
    EXPECT_EQ(store->PlayerList.Find("902"), bob);
    club.Lock();
    EXPECT_EQ(club.Players.count(902), 0u);
    club.Unlock();
    other.Lock();
    EXPECT_EQ(other.Players.at(902), bob);
    other.Unlock();
    store->TeamList.Clear();
}

// A screen reading a record under its lock never sees a handler's update half done.
TEST_F(HandlerFixture, AHeldRecordLockKeepsAWholeUpdateOutUntilRelease)
{
    // D1 is stored expanded, as "1ST DIVISION" below, and PLAYERS becomes the numeric PlayerIDs.
    Feed({"TEAM|ID=h-held|NAME=Old Town|DIVISION=D1|FORMATION=442|PLAYERS=1 2"});
    CTeamData* club = store->TeamList.Find("h-held");
    ASSERT_NE(club, nullptr);
    struct Fields {
        std::string name, division, formation;
        std::vector<int> players;
        bool operator==(const Fields&) const = default;
    };
    const auto read = [&] { return Fields{club->NAME, club->DIVISION, club->FORMATION, club->PlayerIDs}; };
    const Fields before{"Old Town", "1ST DIVISION", "442", {1, 2}};
    const Fields after{"New Town", "2ND DIVISION", "352", {3, 4, 5}};

    // Counts lock waits that ran past the probe's timeout; a report is taken as the sign that the
    // handler thread is blocked on the held lock.
    lockprobe::TimeoutReports reports;
    club->Lock();
    ASSERT_TRUE(read() == before);
    // The thread captures by reference and is joined before the record is read again.
    std::thread network([&] { Feed({"TEAM|ID=h-held|NAME=New Town|DIVISION=D2|FORMATION=352|PLAYERS=3 4 5"}); });
    // The handler has reached the record and waits for it.
    EXPECT_TRUE(WaitUntil([&] { return reports.Count() > 0; }));
    // While the lock is held, every member still shows the old team.
    EXPECT_TRUE(read() == before);
    club->Unlock();
    network.join();

    club->Lock();
    // After release, all four members have changed together.
    EXPECT_TRUE(read() == after);
    club->Unlock();
    EXPECT_EQ(store->TeamList.Find("h-held"), club);
    store->TeamList.Clear();
}
