/*
 * Feeds protocol lines through the fixture and checks how club commands change the shared store:
 * login and season resets, the online and all-manager lists, team records and their links to
 * managers, players and the match day, list commands that append rows, and match statistics. Each
 * test sets store fields between Lock and Unlock, calls Feed, then reads results back while
 * holding a CRecordLock so every check sees one consistent record. State carries from line to line
 * within a test, so the order of Feed calls matters, and later cases build on what earlier lines
 * left.
 */
#include "support/line_feed.h"

#include <list>

using CommandFixture = LineFeed;

TEST_F(CommandFixture, InitAndSeasonResetTheLoginFields)
{
    auto* manager = MakeRecord<CManagerData>("cc-m");
    auto* team = MakeRecord<CTeamData>("cc-t");
    store->TeamList.Add(team, "cc-t");
    // The pointers and WhoChanged are preset here so the test can show INIT clearing them while it
    // stores the IDs.
    store->General.Lock();
    store->General.MyManager = manager;
    store->General.MyTeam = team;
    store->General.WhoChanged = true;
    store->General.Unlock();

    // INIT stores every key as text, so TIME stays "1000" and VERSION "7", and it raises NewInit.
    Feed({"INIT|MANAGER=cc-m|TEAM=cc-t|WORLD=Tarn|TIME=1000|VERSION=7"});
    {
        CRecordLock hold(store->General);
        EXPECT_EQ(store->General.ManagerID, "cc-m");
        EXPECT_EQ(store->General.TeamID, "cc-t");
        EXPECT_EQ(store->General.World, "Tarn");
        EXPECT_EQ(store->General.Time, "1000");
        EXPECT_EQ(store->General.Version, "7");
        // Both pointers end up null even though records with these IDs exist in the store.
        EXPECT_EQ(store->General.MyManager, nullptr);
        EXPECT_EQ(store->General.MyTeam, nullptr);
        EXPECT_TRUE(store->General.NewInit);
        EXPECT_FALSE(store->General.WhoChanged);
    }

    // A MANAGER line naming a known team links the manager record to that team through TeamPtr.
    Feed({"MANAGER|ID=cc-m|TEAM=cc-t|NAME=Ann"});
    EXPECT_EQ(store->ManagerList.Find("cc-m")->TeamPtr, team);
    // SEASON drops the team records and the MyManager pointer but keeps the manager records and
    // the ManagerID text.
    Feed({"SEASON"});
    {
        CRecordLock hold(store->General);
        EXPECT_EQ(store->General.MyManager, nullptr);
        EXPECT_EQ(store->General.ManagerID, "cc-m");
    }
    EXPECT_EQ(store->TeamList.Find("cc-t"), nullptr);
    EXPECT_NE(store->ManagerList.Find("cc-m"), nullptr);  // managers stay
    CRecordLock hold(store->ManagerList);
    EXPECT_FALSE(store->ManagerList.NewManager);
}

TEST_F(CommandFixture, WhoKeepsTheOnlineAndAllLists)
{
    using Ids = std::list<std::string>;
    // One WHO line with the full expected lists after it. The lists are not cleared between cases,
    // so each case starts from what the one before left.
    struct WhoCase {
        std::string line;
        Ids online;
        Ids all;
    };
    // Traced in order: ONLINE replaces the online list with the split IDs, giving a b. "+" appends
    // and keeps the duplicate, giving a b a. "-" removes every copy, leaving b. ALL replaces only
    // the all list; a double space yields no empty entry, but an empty ID yields one empty string.
    // The type word matches regardless of case ("online"). Removing an unknown ID changes nothing
    // but still raises WhoChanged.
    const std::vector<WhoCase> cases = {
        {"WHO|TYPE=ONLINE|ID=a b", {"a", "b"}, {}},
        {"WHO|TYPE=+|ID=a", {"a", "b", "a"}, {}},
        {"WHO|TYPE=-|ID=a", {"b"}, {}},
        {"WHO|TYPE=ALL|ID=x y  z", {"b"}, {"x", "y", "z"}},
        {"WHO|TYPE=ALL|ID=", {"b"}, {""}},
        {"WHO|TYPE=online|ID=c", {"c"}, {""}},
        {"WHO|TYPE=-|ID=nobody", {"c"}, {""}},
    };
    store->General.Lock();
    store->General.OnlineManagers.clear();
    store->General.AllManagers.clear();
    store->General.Unlock();
    for (const WhoCase& c : cases) {
        SCOPED_TRACE(c.line);
        store->General.Lock();
        // Cleared before each line so the check below proves this line raised it.
        store->General.WhoChanged = false;
        store->General.Unlock();
        Feed({c.line});
        CRecordLock hold(store->General);
        EXPECT_EQ(store->General.OnlineManagers, c.online);
        EXPECT_EQ(store->General.AllManagers, c.all);
        EXPECT_TRUE(store->General.WhoChanged);
    }
}

TEST_F(CommandFixture, TeamLinesFillTheClubAndLinkIt)
{
    auto* manager = MakeRecord<CManagerData>("tc-m");
    store->ManagerList.Add(manager, "tc-m");
    // TeamID and MatchDay.Team1 both name tc-own so the TEAM line can be linked to MyTeam and
    // Team1Data; Team2 names a club that never arrives, so Team2Data stays null.
    store->General.Lock();
    store->General.TeamID = "tc-own";
    store->General.Unlock();
    store->MatchDay.Lock();
    store->MatchDay.Team1 = "tc-own";
    store->MatchDay.Team2 = "tc-away";
    store->MatchDay.Unlock();

    // PLAYERS is read as numbers into PlayerIDs, so " 11  007 12" gives 11, 7, 12 with zeros and
    // extra spaces gone, while the raw text stays in PLAYERS; DIVISION "DP" is stored as
    // "PREMIERSHIP".
    Feed({"TEAM|ID=tc-own|MANAGER=tc-m|NAME=Tarn|DIVISION=DP|PLAYERS= 11  007 12|FORM=WWD|MARKING=Z|"
          "FREEROLE=9|NATIONALITY=51|TRANSFER_BUDGET=100"});
    CTeamData* own = store->TeamList.Find("tc-own");
    ASSERT_NE(own, nullptr);
    {
        CRecordLock hold(*own);
        EXPECT_EQ(own->ID, "tc-own");
        EXPECT_EQ(own->DIVISION, "PREMIERSHIP");
        EXPECT_EQ(own->PlayerIDs, (std::vector<int32_t>{11, 7, 12}));
        EXPECT_EQ(own->PLAYERS, " 11  007 12");
        EXPECT_EQ(own->FORM, "WWD");
        EXPECT_EQ(own->MARKING, "Z");
        EXPECT_EQ(own->FREEROLE, "9");
        EXPECT_EQ(own->TRANSFER_BUDGET, "100");
        EXPECT_EQ(own->ManagerPtr, manager);
    }
    // The MANAGER key links both ways: team to manager and manager back to team.
    EXPECT_EQ(manager->TeamPtr, own);
    {
        CRecordLock hold(store->General);
        EXPECT_EQ(store->General.MyTeam, own);
    }
    {
        CRecordLock hold(store->MatchDay);
        EXPECT_EQ(store->MatchDay.Team1Data, own);
        EXPECT_EQ(store->MatchDay.Team2Data, nullptr);
    }

    // A second line: same record, new texts and squad list, the player map kept.
    CPlayerData* kept = MakeRecord<CPlayerData>("11");
    // Players and SavedNumber are set by hand to show that a later TEAM line for the same ID
    // updates this record in place instead of replacing it.
    own->Lock();
    own->Players[11] = kept;
    own->SavedNumber = 5;
    own->Unlock();
    // An unknown manager leaves ManagerPtr null, the unnamed division "FR" stores an empty
    // DIVISION, and NAME, absent from this line, is emptied, so each text member is rewritten from
    // the line.
    Feed({"TEAM|ID=tc-own|MANAGER=tc-none|DIVISION=FR|PLAYERS="});
    EXPECT_EQ(store->TeamList.Find("tc-own"), own);
    CRecordLock hold(*own);
    EXPECT_EQ(own->DIVISION, "");
    EXPECT_TRUE(own->PlayerIDs.empty());
    EXPECT_EQ(own->Players.at(11), kept);
    EXPECT_EQ(own->SavedNumber, 5);
    EXPECT_EQ(own->ManagerPtr, nullptr);
    EXPECT_EQ(own->NAME, "");
    CRecordLock teams(store->TeamList);
    // A TEAM line raises NewTeam even when it updates an existing record.
    EXPECT_TRUE(store->TeamList.NewTeam);
    EXPECT_EQ(store->CompetitionName("FR"), "");
}

TEST_F(CommandFixture, APlayerNamingAnotherClubLeavesTheOldSquadOnly)
{
    // Both clubs must exist before the PLAYER block so the player's TEAM can be resolved; a PLAYER
    // reply is a header of column names, then rows, then a lone ".".
    Feed({"TEAM|ID=pc-a", "TEAM|ID=pc-b"});
    Feed({"PLAYER", "ID|TEAM|NAME", "7301|pc-a|Ann", "."});
    CTeamData* a = store->TeamList.Find("pc-a");
    CTeamData* b = store->TeamList.Find("pc-b");
    CPlayerData* ann = store->PlayerList.Find("7301");
    ASSERT_NE(ann, nullptr);

    // The club is asked for again (a new season): the same club, a new record.
    store->TeamList.Clear();
    // These lines create new records under the same IDs; a keeps the old record's pointer so its
    // squad can still be checked.
    Feed({"TEAM|ID=pc-a", "TEAM|ID=pc-b"});
    CTeamData* a2 = store->TeamList.Find("pc-a");
    ASSERT_NE(a2, a);
    Feed({"PLAYER", "ID|TEAM", "7301|pc-a", "."});
    EXPECT_EQ(a->Players.count(7301), 1u);  // not another club: left alone
    EXPECT_EQ(a2->Players.at(7301), ann);

    // To a club not yet known: out of the old squad, in no other.
    Feed({"PLAYER", "ID|TEAM", "7301|pc-unknown", "."});
    // An unknown club ID removes the player from the current squad and leaves TeamPtr null.
    EXPECT_EQ(a2->Players.count(7301), 0u);
    EXPECT_EQ(ann->TeamPtr, nullptr);
    // A known club takes the player back in, looked up afresh in TeamList.
    Feed({"PLAYER", "ID|TEAM", "7301|pc-b", "."});
    EXPECT_EQ(store->TeamList.Find("pc-b")->Players.at(7301), ann);
    EXPECT_NE(b, nullptr);
}

TEST_F(CommandFixture, ListRowsAreAppendedInArrivalOrder)
{
    // Each row list is drained first so the counts below see only this test's rows.
    TakeRows(store->Stadium);
    TakeRows(store->History);
    TakeRows(store->TransferBid);
    TakeRows(store->TransferHistory);
    TakeRows(store->Next);
    TakeRows(store->TOW);

    // Both lines share ID 1 and are both appended; rows are not merged by ID.
    Feed({"STADIUM|ID=1|NAME=Park|CAPACITY=900", "STADIUM|ID=1|NAME=Park|CAPACITY=901"});
    const auto stadiums = TakeRows(store->Stadium);
    ASSERT_EQ(stadiums.size(), 2u);
    EXPECT_EQ(stadiums[1].CAPACITY, "901");

    // Sending the same HISTORY block twice gives four rows in line order, so history[1] is the
    // second row of the first block and history[3] the second row of the second.
    for (int i = 0; i < 2; ++i)
        Feed({"HISTORY", "CL|DIVISION|EN|LC|SEASON|POSITION|EU", "W|D1|L|R3|1999|4|-", "-|D1|-|-|2000|1|F", "."});
    const auto history = TakeRows(store->History);
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[0].CL, "W");
    EXPECT_EQ(history[1].SEASON, "2000");
    EXPECT_EQ(history[3].EU, "F");

    Feed({"TRANSFERBIDS", "PLAYER|TEAM|TYPE|VALUE|ID", "5|t|+|100|b1", "."});
    const auto bids = TakeRows(store->TransferBid);
    ASSERT_EQ(bids.size(), 1u);
    EXPECT_EQ(bids[0].ID, "b1");
    // STATUS is not in the header, so it stays empty.
    EXPECT_EQ(bids[0].STATUS, "");
    Feed({"TRANSFERHISTORY", "PLAYER|TEAM|TYPE|VALUE", "5|t|-|100", "."});
    EXPECT_EQ(TakeRows(store->TransferHistory).at(0).TYPE, "-");

    // NextOpponent ends as nx-2, the TEAM of the last line, while the first row keeps its TEAM "0"
    // as text.
    Feed({"NEXTMATCH|TEAM=0|SUBMITTED=1|VENUE=H|TIME=99|DIVISION=DP|ROUND=2", "NEXTMATCH|TEAM=nx-2"});
    const auto next = TakeRows(store->Next);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].TEAM, "0");
    EXPECT_EQ(next[0].SUBMITTED, "1");
    EXPECT_EQ(next[0].ROUND, "2");
    {
        CRecordLock hold(store->MatchDay);
        EXPECT_EQ(store->MatchDay.NextOpponent, "nx-2");
    }

    // DP is sent twice to show that a repeated division is appended again rather than replacing
    // row 0.
    for (const char* division : {"DP", "D1", "D2", "D3", "DC", "DP"})
        Feed({std::string("TOW|DIVISION=") + division + "|PLAYERS=1 2|TEAMS=a b"});
    const auto tow = TakeRows(store->TOW);
    ASSERT_EQ(tow.size(), 6u);
    EXPECT_EQ(tow[1].DIVISION, "D1");
    EXPECT_EQ(tow[5].DIVISION, "DP");
    EXPECT_EQ(tow[0].PLAYERS, "1 2");
    EXPECT_EQ(tow[0].TEAMS, "a b");
}

TEST_F(CommandFixture, MatchStatisticsAndPreviousMeetingsArrive)
{
    // Cleared first so a raised flag proves these lines arrived.
    store->MatchStats.Lock();
    store->MatchStats.Arrived = false;
    store->MatchStats.Unlock();
    // ID ends as s1 from the later line. Keys ending in 1 or 2 go to Side1 or Side2: SHOTSON1
    // lands in Stats[0], SUBS1 in Stats[9], RCARDS2 in Stats[8], and SCORE1 in both SCORE and
    // Stats[10]; PFORM2 fills both PFORM and PFORM2.
    Feed({"MATCHSTATS|ID=old|SCORE1=9", "MATCHSTATS|ID=s1|ATTENDANCE=900|MOM=7|BALANCE=1 2 3|WINNER=1|TEAM1=a|"
                                        "SCORE1=2|SHOTSON1=5|SUBS1=3|PFORM2=7 7|PINJ2=x|TEAM2=b|RCARDS2=1"});
    {
        CRecordLock hold(store->MatchStats);
        const CMatchStatsRecord& r = store->MatchStats.Record;
        EXPECT_TRUE(store->MatchStats.Arrived);
        EXPECT_EQ(r.ID, "s1");
        EXPECT_EQ(r.MOM, "7");
        EXPECT_EQ(r.Side1.TEAM, "a");
        EXPECT_EQ(r.Side1.SCORE, "2");
        EXPECT_EQ(r.Side1.Stats[0], "5");
        EXPECT_EQ(r.Side1.Stats[9], "3");
        EXPECT_EQ(r.Side1.Stats[10], "2");  // SCORE1 once more
        EXPECT_EQ(r.Side2.Stats[8], "1");
        EXPECT_EQ(r.Side2.PFORM, "7 7");
        EXPECT_EQ(r.Side2.PFORM2, "7 7");
        EXPECT_EQ(r.Side2.PINJ, "x");
        // SCORE2 is absent from the line, so Side2's score stays empty.
        EXPECT_EQ(r.Side2.SCORE, "");
    }

    store->PrevMeetings.Lock();
    store->PrevMeetings.Arrived = false;
    // Set to "stale" so the test can see a PREVMEETINGS line with no matches emptying it.
    store->PrevMeetings.Matches = "stale";
    store->PrevMeetings.Unlock();
    Feed({"PREVMEETINGS|TEAM=b"});
    CRecordLock hold(store->PrevMeetings);
    EXPECT_TRUE(store->PrevMeetings.Arrived);
    EXPECT_EQ(store->PrevMeetings.Matches, "");
    EXPECT_EQ(store->PrevMeetings.Team, "b");
}
