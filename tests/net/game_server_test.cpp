// The game data against the scripted game server: the login chain, the season restart, the
// manager directory, the next-match and match requests, the live match feed, and waits that
// end when the connection goes.
#include "data/accessors.h"
#include "data/lookup.h"
#include "data/match_day.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "support/current_screen.h"
#include "support/lock_probe.h"
#include "support/test_server.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace testnet;

namespace {

using Lines = std::vector<std::string>;

// After the login: INIT and the chain of replies that it sets off, each reply given once
// the request for it has come in.
TestScript LoginChain()
{
    return LoginDialogue{.user = "bob", .password = "pw"}
        .Build()
        .Send("INIT|MANAGER=gs-m1|TEAM=gs-t1|WORLD=Tarn|TIME=5000|VERSION=3")
        .Expect("GETMANAGER|ID=gs-m1")
        .Expect("WHO|TYPE=ONLINE")
        .Expect("WHO|TYPE=ALL")
        .Send("MANAGER|ID=gs-m1|TEAM=gs-t1|NAME=Ann Boss|POINTS=12")
        .Expect("GETTEAM|ID=gs-t1")
        .Send("TEAM|ID=gs-t1|MANAGER=gs-m1|NAME=Tarnwick|DIVISION=D1|PLAYERS=801 802")
        .Expect("GETPLAYER|ID=801 802 ")
        .SendTable("PLAYER", "ID|TEAM|NAME|POSITION", {"801|gs-t1|Keeper|GK", "802|gs-t1|Back|DF"});
}

// Acts on another thread while this thread's wait is under way: it holds what the wait
// looks under until this thread's look has run out a lock timeout, acts, and lets go. So the
// act comes neither before the wait has begun nor after it has ended.
class DuringTheWait {
public:
    DuringTheWait(CServerData& looked, std::function<void()> act)
        : m_Thread([this, &looked, act = std::move(act)] {
              looked.Lock();
              m_Holding = true;
              WaitUntil([&] { return m_Reports.Count() > 0; });
              act();
              looked.Unlock();
          })
    {
        WaitUntil([&] { return m_Holding.load(); });
    }
    ~DuringTheWait() { m_Thread.join(); }
    DuringTheWait(const DuringTheWait&) = delete;
    DuringTheWait& operator=(const DuringTheWait&) = delete;

private:
    lockprobe::TimeoutReports m_Reports;
    std::atomic<bool> m_Holding{false};
    std::thread m_Thread;
};

struct GameServer : ::testing::Test {
    void Connect(const TestScript& script)
    {
        InitServerComms();
        // As the login screen does when a login starts; and nothing left of an earlier test.
        store->General.Lock();
        store->General.NewInit = false;
        store->General.MyManager = nullptr;
        store->General.MyTeam = nullptr;
        store->General.Unlock();
        store->MatchDay.Lock();
        store->MatchDay.Events.clear();
        store->MatchDay.Unlock();
        store->PlayerList.Clear();
        store->TeamList.Clear();
        store->ManagerList.Clear();
        ForgetMissingRecords();
        server = std::make_unique<TestServer>(script);
        ASSERT_TRUE(ConnectToServer(TestServer::kHost, server->Port(), "bob", "pw"));
    }
    ~GameServer() override
    {
        DisconnectFromServer();
        ClearLookupTables();
        MakeScreenCurrent("");
        SetWaitLimitForTests(30000);
    }

    // Logs in, runs the chain, and waits until the own club holds both players.
    void LogIn()
    {
        Connect(LoginChain());
        if (HasFatalFailure()) return;
        me = GetMyManager();
        club = GetMyTeam();
        ASSERT_NE(club, PlaceholderTeam());
        ASSERT_TRUE(WaitForArrival([&] {
            CRecordLock hold(*club);
            return club->Players.size() == 2;
        }));
        ASSERT_TRUE(server->WaitForScriptEnd());
    }

    // Every line that has come in since the mark.
    Lines Since(size_t mark) const
    {
        const Lines all = server->Lines();
        return Lines(all.begin() + static_cast<long>(std::min(mark, all.size())), all.end());
    }

    // Pushes the lines, then waits until the client has handled them all: a NEXTMATCH of its
    // own behind them, whose request comes after every request of the lines before it.
    // Returns the requests that the lines made.
    Lines Exchange(const Lines& lines)
    {
        const size_t mark = server->Lines().size();
        for (const std::string& line : lines) server->Push(line);
        const std::string sync = "sync" + std::to_string(++syncs);
        server->Push("NEXTMATCH|TEAM=" + sync);
        EXPECT_TRUE(server->WaitForLine("GETTEAM|ID=" + sync));
        // The request goes out before the handler notes the opponent: wait for that too, so
        // that nothing of the sync line is still running when the caller looks or writes.
        EXPECT_TRUE(WaitUntil([&] {
            store->MatchDay.Lock();
            const bool noted = store->MatchDay.NextOpponent == sync;
            store->MatchDay.Unlock();
            return noted;
        }));
        Lines got = Since(mark);
        got.erase(std::remove(got.begin(), got.end(), "GETTEAM|ID=" + sync), got.end());
        return got;
    }

    std::unique_ptr<TestServer> server;
    CUserData* store = GetUserData();
    CManagerData* me = nullptr;
    CTeamData* club = nullptr;
    int syncs = 0;
};

} // namespace

TEST_F(GameServer, TheLoginChainFillsTheStore)
{
    LogIn();
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(me, store->ManagerList.Find("gs-m1"));
    me->Lock();
    EXPECT_EQ(me->NAME, "Ann Boss");
    EXPECT_EQ(me->POINTS, "12");
    me->Unlock();
    EXPECT_EQ(club, store->TeamList.Find("gs-t1"));
    club->Lock();
    EXPECT_EQ(club->NAME, "Tarnwick");
    EXPECT_EQ(club->DIVISION, "1ST DIVISION");
    EXPECT_EQ(club->ManagerPtr, me);
    EXPECT_EQ(club->PlayerIDs, (std::vector<int32_t>{801, 802}));
    CPlayerData* keeper = club->Players.at(801);
    club->Unlock();
    EXPECT_EQ(keeper, WaitForPlayer("801"));
    keeper->Lock();
    EXPECT_EQ(keeper->NAME, "Keeper");
    EXPECT_EQ(keeper->TeamPtr, club);
    keeper->Unlock();

    store->General.Lock();
    EXPECT_EQ(store->General.World, "Tarn");
    EXPECT_EQ(store->General.Version, "3");
    EXPECT_TRUE(store->General.NewInit);
    store->General.Unlock();
    me->Lock();
    EXPECT_EQ(me->TeamPtr, club);  // linked when the club arrived
    me->Unlock();

    // The requests, in the order the handlers sent them, and nothing else.
    const Lines lines = server->Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(Lines(lines.end() - 5, lines.end()),
              (Lines{"GETMANAGER|ID=gs-m1", "WHO|TYPE=ONLINE", "WHO|TYPE=ALL", "GETTEAM|ID=gs-t1",
                     "GETPLAYER|ID=801 802 "}));
    EXPECT_TRUE(server->Unexpected().empty());
}

TEST_F(GameServer, SeasonRestartsTheChain)
{
    LogIn();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(Exchange({"SEASON"}), Lines{"GETMANAGER|ID=gs-m1"});
    store->General.Lock();
    EXPECT_EQ(store->General.MyManager, nullptr);
    EXPECT_EQ(store->General.MyTeam, nullptr);
    store->General.Unlock();
    EXPECT_EQ(store->TeamList.Find("gs-t1"), nullptr);
    EXPECT_EQ(store->PlayerList.Find("801")->NAME, "Keeper");

    // The club is not known any more, so it is asked for again, then its squad.
    EXPECT_EQ(Exchange({"MANAGER|ID=gs-m1|TEAM=gs-t1|NAME=Ann Boss"}), Lines{"GETTEAM|ID=gs-t1"});
    EXPECT_EQ(GetMyManager(), me);
    EXPECT_EQ(Exchange({"TEAM|ID=gs-t1|MANAGER=gs-m1|NAME=Tarnwick|PLAYERS=801 803"}),
              Lines{"GETPLAYER|ID=801 803 "});
    CTeamData* fresh = GetMyTeam();
    EXPECT_NE(fresh, club);
    EXPECT_EQ(fresh, store->TeamList.Find("gs-t1"));
}

TEST_F(GameServer, WhoLinesAskForTheManagersTheyName)
{
    LogIn();
    ASSERT_FALSE(HasFatalFailure());

    struct WhoCase {
        std::string line;
        Lines requests;
    };
    const std::vector<WhoCase> cases = {
        {"WHO|TYPE=ONLINE|ID=gs-m1 gs-m2", {"GETMANAGER|ID=gs-m1 gs-m2 "}},
        {"WHO|TYPE=+|ID=gs-m5", {"GETMANAGER|ID=gs-m5 "}},
        {"WHO|TYPE=-|ID=gs-m5", {}},
        {"WHO|TYPE=ALL|ID=gs-m1 gs-m2  gs-m3", {"GETMANAGER|ID=gs-m1 gs-m2 gs-m3 "}},
        {"WHO|TYPE=ALL|ID=", {"GETMANAGER|ID= "}},
    };
    for (const WhoCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Exchange({c.line}), c.requests);
    }
    // A manager of another club asks for that club; one of a known club does not.
    EXPECT_EQ(Exchange({"MANAGER|ID=gs-m2|TEAM=gs-t2", "MANAGER|ID=gs-m1|TEAM=gs-t1"}), Lines{"GETTEAM|ID=gs-t2"});
    store->General.Lock();
    EXPECT_EQ(store->General.OnlineManagers, (std::list<std::string>{"gs-m1", "gs-m2"}));
    EXPECT_EQ(store->General.AllManagers, std::list<std::string>{""});
    store->General.Unlock();
}

TEST_F(GameServer, NextMatchAndMatchInitAskForTheClubsAndTheirSquads)
{
    LogIn();
    ASSERT_FALSE(HasFatalFailure());

    struct RequestCase {
        std::string line;
        Lines requests;
    };
    const std::vector<RequestCase> cases = {
        {"NEXTMATCH|TEAM=0", {}},
        {"NEXTMATCH|TEAM=00", {"GETTEAM|ID=00"}},
        {"NEXTMATCH|TEAM=", {"GETTEAM|ID="}},
        {"NEXTMATCH|TEAM=gs-opp|VENUE=A", {"GETTEAM|ID=gs-opp"}},
        // The next opponent's squad is wanted ...
        {"TEAM|ID=gs-opp|PLAYERS=901 902", {"GETPLAYER|ID=901 902 "}},
        // ... a club that is nobody's concern is only stored ...
        {"TEAM|ID=gs-far|PLAYERS=951", {}},
        {"MATCHINIT|ID=gm1|TEAM1=gs-t1|TEAM2=gs-far|DELAY=45", {"GETTEAM|ID=gs-t1", "GETTEAM|ID=gs-far"}},
        // ... until it plays the current match.
        {"TEAM|ID=gs-far|PLAYERS=951", {"GETPLAYER|ID=951 "}},
        {"TEAM|ID=gs-t1|MANAGER=gs-m1|PLAYERS=801 802", {"GETPLAYER|ID=801 802 "}},
        {"MATCHINIT|ID=gm2", {"GETTEAM|ID=", "GETTEAM|ID="}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.line);
        // The sync line sets the next opponent; the case of the opponent needs its own.
        if (c.line.rfind("TEAM|ID=gs-opp", 0) == 0) {
            store->MatchDay.Lock();
            store->MatchDay.NextOpponent = "gs-opp";
            store->MatchDay.Unlock();
        }
        EXPECT_EQ(Exchange({c.line}), c.requests);
    }
    CTeamData* far = store->TeamList.Find("gs-far");
    store->MatchDay.Lock();
    EXPECT_EQ(store->MatchDay.MatchID, "gm2");
    EXPECT_EQ(store->MatchDay.Team1Data, nullptr);  // reset by the second announcement
    store->MatchDay.Unlock();
    EXPECT_NE(far, nullptr);
}

TEST_F(GameServer, ALiveMatchFeedIsQueuedForTheMatchScreens)
{
    // Filled before the network thread starts, as start-up does.
    ClearLookupTables();
    ParsePlayerNames("801,Keeper,Kim,802,Back,Bo");
    LogIn();
    ASSERT_FALSE(HasFatalFailure());

    const Lines feed = {
        "MATCHINIT|ID=gm7|TEAM1=gs-t1|TEAM2=gs-t2|DELAY=0",
        "MATCHSTART|TIME=0",
        "MATCHEVENT|TIME=65|MSG=Kick off!|BALANCE=50 0 50",
        "MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=802|TEAM=gs-t1|TIME=1830|TYPE=P|MSG=Penalty scored",
        "MATCHBALANCE|TIME=1900|BALANCE=60 0 40",
        "MATCHCARD|TYPE=R|TIME=2000|MSG=Sent off|TEAM=gs-t2|PLAYER=77|DELAY=2",
        "MATCHINJURY|TIME=2100|TEAM=gs-t1|MSG=Knock|PLAYER=801",
        "MATCHSUBSTITUTE|TEAM=gs-t1|ADD=803|REMOVE=801|TIME=2200|MSG=Change",
        "MATCHSTATE|TIME=2700|MESSAGE=Half time|STATE=HALFTIME|BALANCE=55 0 45",
    };
    struct FeedCase {
        const char* screen;
        std::vector<int> types;
        std::vector<std::string> texts;
    };
    const FeedCase cases[] = {
        {"MatchDayScr",
         {1, 5, 0, 0, 2, 3, 12, 4, 8, 10, 6},
         {"", "", "\n1Minutes\nKick off!", "\n30Minutes\nPenalty scored", "\n30Minutes\nPenalty scored", "",
          "Sent off", "Knock", "Change", "Half time", ""}},
        {"HomeScr", {1, 5, 2, 12, 4, 8}, {"", "", "", "Sent off", "Knock", "Change"}},
    };
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(c.screen);
        MakeScreenCurrent(c.screen);
        EXPECT_EQ(Exchange(feed), (Lines{"GETTEAM|ID=gs-t1", "GETTEAM|ID=gs-t2"}));
        // The final whistle asks for the own manager, whose record has the new points.
        EXPECT_EQ(Exchange({"MATCHSTOP|TIME=5400"}), Lines{"GETMANAGER|ID=gs-m1"});

        store->MatchDay.Lock();
        std::vector<CMatchEventRecord> events(store->MatchDay.Events.begin(), store->MatchDay.Events.end());
        store->MatchDay.Events.clear();
        EXPECT_EQ(store->MatchDay.InProgress, 0);
        store->MatchDay.Unlock();

        if (c.screen == std::string("HomeScr")) {
            // Nobody was watching: the final whistle emptied the queue. Replayed without it:
            EXPECT_TRUE(events.empty());
            Exchange(feed);
            store->MatchDay.Lock();
            events.assign(store->MatchDay.Events.begin(), store->MatchDay.Events.end());
            store->MatchDay.Events.clear();
            store->MatchDay.Unlock();
        }
        std::vector<int> types;
        std::vector<std::string> texts;
        for (const CMatchEventRecord& e : events) {
            types.push_back(e.Type);
            texts.push_back(e.Text);
        }
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(texts, c.texts);
        const auto goal = std::find_if(events.begin(), events.end(),
                                       [](const CMatchEventRecord& e) { return e.Type == kMatchGoal; });
        ASSERT_NE(goal, events.end());
        EXPECT_EQ(goal->Scorer, "Back(30Mins)");
        EXPECT_EQ(goal->HomeSide, 1);
        EXPECT_EQ(goal->Score1, 1);
        EXPECT_EQ(goal->ScoreType, "P");
        EXPECT_EQ(goal->Time, c.screen == std::string("HomeScr") ? "-1" : "1830");
    }
}

TEST_F(GameServer, AWaitEndsWhenTheConnectionIsLost)
{
    Connect(LoginDialogue{.user = "bob", .password = "pw"}.Build());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(server->WaitForScriptEnd());
    SetWaitLimitForTests(120000);  // only the lost connection can end these waits

    // A reply that comes while the wait runs is found.
    CTeamData* lateTeam = nullptr;
    {
        DuringTheWait late(store->TeamList, [&] { server->Push("TEAM|ID=gs-late|NAME=Late"); });
        lateTeam = WaitForTeam("gs-late");
    }
    EXPECT_NE(lateTeam, PlaceholderTeam());
    EXPECT_EQ(lateTeam, store->TeamList.Find("gs-late"));

    // A limit ends a wait while the connection stands.
    SetWaitLimitForTests(200);
    EXPECT_EQ(WaitForPlayer("gs-never"), PlaceholderPlayer());
    SetWaitLimitForTests(120000);

    store->General.Lock();
    store->General.MyManager = nullptr;
    store->General.Unlock();
    CManagerData* manager = nullptr;
    {
        DuringTheWait closer(store->General, [&] { server->CloseConnections(); });
        manager = GetMyManager();
    }
    EXPECT_EQ(manager, PlaceholderManager());
    EXPECT_EQ(WaitForManager("gs-never"), PlaceholderManager());
}
