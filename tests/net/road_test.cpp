// A manager's whole road through the real network thread against three scripted servers:
// registry, lobby and game server. The test plays the screens' part (it sends what they send
// and polls the store as they do) and checks every line the client sends, exactly.
#include "support/test_server.h"
#include "support/wait_until.h"

#include "data/accessors.h"
#include "data/mail_vars.h"
#include "data/match_day.h"
#include "data/user_data.h"
#include "net/client_manager.h"
#include "net/connection_object.h"
#include "net/server_comms.h"
#include "net/version_tag.h"
#include "platform/settings.h"
#include "ui/screen_manager.h"
#include "ui/screen_object.h"

#include <gtest/gtest.h>

#include <list>
#include <tuple>
#include <string>
#include <vector>

using namespace testnet;

namespace {

// Typed as on the login screen; the expected PASS lines are derived from it and the seed.
constexpr const char* kUser = "bob";
constexpr const char* kTyped = "Kick0ff!";
// Version tag that must appear in the registry's CLIENT line.
constexpr const char* kTag = "PARTNER-EDITION-0.813-1.009";
// Token the lobby hands over in CLGO and the client must present unchanged in its IAM to the game
// server.
constexpr const char* kToken = "tok123";

using Lines = std::vector<std::string>;

// Looks at a member under its lock, as a screen's update does.
template <class Data, class Look>
auto Under(Data& member, Look look)
{
    // The record lock is held while look runs and until its result is built, so look must return
    // copies; a returned reference would be read after the lock is gone.
    CRecordLock hold(member);
    return look(member);
}

// Waits for a flag of a member, then clears it under the same hold.
template <class Data, class Owner>
bool TakeFlag(Data& member, bool Owner::*flag)
{
    bool seen = false;
    WaitUntil([&] {
        // Reading and clearing share one hold, so a flag set again after this look is not lost;
        // seen keeps the last result, true only when a look found the flag set.
        return seen = Under(member, [&](Data& m) {
                   const bool set = m.*flag;
                   m.*flag = false;
                   return set;
               });
    });
    return seen;
}

template <class Data>
auto TakeRows(Data& member)
{
    // Rows are copied and cleared under one hold; rows added afterwards stay for the next take.
    return Under(member, [](Data& m) {
        auto rows = m.Rows;
        m.Rows.clear();
        return rows;
    });
}

template <class Data>
bool WaitForRows(Data& member, size_t count)
{
    // Only counts the rows, leaving them for a later TakeRows.
    return WaitUntil([&] { return Under(member, [](Data& m) { return m.Rows.size(); }) >= count; });
}

std::string LoginPass(const LoginDialogue& login)
{
    // The PASS value comes from the dialogue's seed and the prepared password, as each scripted
    // server checks it.
    return "PASS " + PassValue(login.seed, PreparedPassword(kTyped));
}

LoginDialogue Login()
{
    LoginDialogue login;
    login.user = kUser;
    login.password = kTyped;
    return login;
}

Lines LoginLines()
{
    // The three lines every login sends, in order, before any protocol line; both the lobby and
    // the game server expect them first.
    return {"PROTOCOL 0.1", std::string("USER ") + kUser, LoginPass(Login())};
}

TestScript GameScript()
{
    // Expects and sends run in strict order, so the client's automatic requests (GETMANAGER, WHO,
    // GETTEAM, GETPLAYER) must appear exactly where it sends them among the test's own lines. Id
    // lists end in a space, as in "GETPLAYER|ID=9001 9002 ".
    return Login()
        .Build()
        // Arrival with the lobby's token.
        .Expect(std::string("IAM|MID=bob|PASS=") + kToken)
        .Send("HELLO")
        .Expect("READY")
        .Expect("GETTIME")
        .Send("TIME|TIME=1000")
        // The login chain: INIT -> own manager -> club -> squad; the online list.
        .Send("INIT|MANAGER=501|TEAM=31|WORLD=Avalon|TIME=1000|VERSION=1")
        .Expect("GETMANAGER|ID=501")
        .Expect("WHO|TYPE=ONLINE")
        .Expect("WHO|TYPE=ALL")
        .Send({"MANAGER|ID=501|NAME=Bob Dee|TEAM=31|POINTS=0", "WHO|TYPE=ONLINE|ID=502"})
        .Expect("GETTEAM|ID=31")
        .Expect("GETMANAGER|ID=502 ")
        .Send({"TEAM|ID=31|NAME=Avalon Rovers|MANAGER=501|STADIUM=77|DIVISION=D3|PLAYERS=9001 9002",
               "MANAGER|ID=502|NAME=Cy Vale|TEAM=32"})
        .Expect("GETPLAYER|ID=9001 9002 ")
        .Expect("GETTEAM|ID=32")
        .SendTable("PLAYER|TEAM=31", "ID|NAME|POSITION", {"9001|Ann Hart|GK", "9002|Dan Cole|FW"})
        .Send("TEAM|ID=32|NAME=Fenwick Town|MANAGER=502|STADIUM=78|DIVISION=D3|PLAYERS=9101")
        // News.
        .Expect("GETNEWS|TIME=01000")
        .Send({"NEWS|CATEGORY=Transfers|DIVISION=D3|MSG=Window opens|PRIORITY=1|TIME=1000|TITLE=Deadline",
               "NEWSFLASH|TYPE=TEXT|MSG=Transfer window opens"})
        // Chat and a page.
        .Expect("CHATOPEN")
        .Send({"CHATWHO|TYPE=+|ID=502|TEAM=32", "SAY|TO=ALL|FROM=502|MSG=Hello Bob"})
        .Expect("SAY|MSG=Hi Cy")
        .Send({"SAY|TO=ALL|FROM=501|MSG=Hi Cy", "PAGE|FROM=502|MSG=calling"})
        // A mail with an offer, its reply form, and a form of the client's own.
        .Expect("MAILGET|SINCE=1")
        .Send("MAIL|TO=501|FROM=502|TIME=1100|ID=301|SUBJECT=Bid for Ann|MSG=Cy bids "
              "[data:fee=250000] for [data:player=Ann Hart]. [reply:41=Accept the offer] "
              "[reply:42=Decline the offer] [reply:43=Counter the offer]")
        .Expect("GETRESOURCE|ID=41")
        .Send("RESOURCE|ID=41|TYPE=TEXT|DATA=Accept [var:fee] for [var:player]?")
        .Expect("GETRESOURCE|ID=39")
        .Send("RESOURCE|ID=39|TYPE=TEXT|DATA=Put [var:player] on the list?")
        // A league table.
        .Expect("GETLEAGUETABLE|DIVISION=D3")
        .SendTable("LEAGUETABLE|DIVISION=D3", "POS|ID|PLAYED|POINTS",
                   {"1|31|10|23", "2|32|10|20"})
        .Expect("GETDISCIPLINE|DIVISION=D3")
        .Send("DISCIPLINE|DIVISION=D3|BEST=31|WORST=32")
        // The match's clubs and squads, asked for when the server announces the match.
        .Expect("GETTEAM|ID=31")
        .Expect("GETTEAM|ID=32")
        .Send({"TEAM|ID=31|NAME=Avalon Rovers|MANAGER=501|STADIUM=77|DIVISION=D3|PLAYERS=9001 9002",
               "TEAM|ID=32|NAME=Fenwick Town|MANAGER=502|STADIUM=78|DIVISION=D3|PLAYERS=9101"})
        .Expect("GETPLAYER|ID=9001 9002 ")
        .Expect("GETPLAYER|ID=9101 ")
        .SendTable("PLAYER|TEAM=31", "ID|NAME|POSITION", {"9001|Ann Hart|GK", "9002|Dan Cole|FW"})
        .SendTable("PLAYER|TEAM=32", "ID|NAME|POSITION", {"9101|Eve Moss|DF"})
        // After the final whistle the manager's points are asked for again.
        .Expect("GETMANAGER|ID=501")
        .Send("MANAGER|ID=501|NAME=Bob Dee|TEAM=31|POINTS=3");
}

TestScript LobbyScript(uint16_t gamePort)
{
    // The CS line is expected with its keys sorted although the test writes them in another order,
    // since requests go out in normal form. The final CLGO carries the token and the game server's
    // port, so the redirect lands there.
    return Login()
        .Build()
        .Send("GDAY")
        .Expect("IAM|MID=bob")
        .Send("MGIN|ID=501|NAME=Bob Dee|STAT=UNEM|CLID=0|WDNM=|WDST=UP|CLPR=0|EXDT=0")
        .Expect("MOTD")
        .Send({"MOTD|MSG=Welcome to the lobby", "MOTD|MSG=Cup draw tonight"})
        .Expect("GAL")
        .Send("AL|PYRA=1|PYRN=Amateur")
        .Expect("GAD")
        .Send("AD|DIV=D3")
        .Expect("GAC")
        .Send("AC|CAL=W|CAN=Weekends")
        .Expect("CS|CAL=W|DIV=D3|PYRA=1")
        .Send({"CSR|CLID=31|WDID=4|WDNO=2|WDNM=Avalon|PYRA=1|DIV=3|DPOS=12|CAL=W|POP=80|BUDG=500000",
               "CSR|CLID=33|WDID=5|WDNO=1|WDNM=Lyonesse|PYRA=1|LGID=7|DIV=3|DPOS=4|CAL=W|POP=60|"
               "BUDG=250000",
               "CSC"})
        .Expect("JC|CLID=31|WDID=4")
        .Send("JCR|RSLT=1|CLID=31|WDID=4")
        .Expect("IAM|MID=bob|PASS=")
        .Send("MGIN|ID=501|NAME=Bob Dee|STAT=NORM|CLID=31|WDNM=Avalon|WDST=UP|CLPR=31|EXDT=0")
        .Expect("ENGM")
        .Send({"ACK|OP=ENGM", std::string("CLGO|PASS=") + kToken + "|IP=127.0.0.1|PORT=" +
                                  std::to_string(gamePort)});
}

class Road : public ::testing::Test {
protected:
    // Each test starts from fresh server comms, a direct connection and a 10-second connect
    // deadline; TearDown clears the screen, disconnects and restores 30 seconds.
    void SetUp() override
    {
        InitServerComms();
        g_ProxyType = 0;
        g_VersionTag = kTag;
        Kelvor::Net::SetConnectDeadline(10);
    }
    void TearDown() override
    {
        ChangeScreenNow("");
        DisconnectFromServer();
        Kelvor::Net::SetConnectDeadline(30);
    }
    // The shared store that the command classes fill and the test reads as the screens would.
    CUserData* store = GetUserData();
};

} // namespace

TEST_F(Road, RegistryLobbyAndGameServerFromLoginToTheFinalWhistle)
{
    // The servers start in reverse order of use because each script needs the next port: the
    // lobby's CLGO names the game port and the registry redirects to the lobby port.
    TestServer game(GameScript());
    TestServer lobby(LobbyScript(game.Port()));
    RegistryDialogue registryDialogue;
    registryDialogue.versionTag = kTag;
    registryDialogue.user = kUser;
    registryDialogue.redirectPort = lobby.Port();
    TestServer registry(registryDialogue.Build());

    // Login screen, registry road: redirected to the lobby, logged in, greeted.
    ASSERT_TRUE(ConnectToServer(std::string("registry") + TestServer::kHost, registry.Port(),
                                kUser, kTyped));
    // GoodDay is set by the lobby's GDAY, which the script sends only after the redirect and a
    // full login.
    ASSERT_TRUE(TakeFlag(store->MetaClientMovement, &CMetaClientMovementData::GoodDay));

    // Boot room: identify, read the manager and the message of the day.
    SendToServer("IAM|MID=bob");
    ASSERT_TRUE(TakeFlag(store->MetaManagerInfo, &CMetaManagerInfoData::Arrived));
    // The record is copied out under the lock, so its fields can be checked after release.
    const CMetaManagerInfoRecord unemployed =
        Under(store->MetaManagerInfo, [](auto& m) { return m.Record; });
    EXPECT_EQ(unemployed.NAME, "Bob Dee");
    EXPECT_EQ(unemployed.WDST, "DOWN");  // without a club there is no world to play
    SendToServer("MOTD");
    // Each MOTD line becomes one row, in arrival order.
    ASSERT_TRUE(WaitForRows(store->MetaMOTD, 2));
    EXPECT_EQ(TakeRows(store->MetaMOTD),
              (std::list<std::string>{"Welcome to the lobby", "Cup draw tonight"}));

    // Find a club: level, division and calendar lists, then the search.
    SendToServer("GAL");
    ASSERT_TRUE(TakeFlag(store->MetaAvailableLayers, &CMetaAvailableLayersData::Arrived));
    SendToServer("GAD");
    ASSERT_TRUE(TakeFlag(store->MetaAvailableDivisions, &CMetaAvailableDivisionsData::Arrived));
    SendToServer("GAC");
    ASSERT_TRUE(TakeFlag(store->MetaAvailableCalendars, &CMetaAvailableCalendarsData::Arrived));
    EXPECT_EQ(Under(store->MetaAvailableLayers, [](auto& m) { return m.Record.PYRN; }), "Amateur");
    EXPECT_EQ(Under(store->MetaAvailableDivisions, [](auto& m) { return m.Division; }), "D3");
    EXPECT_EQ(Under(store->MetaAvailableCalendars, [](auto& m) { return m.Record.CAN; }),
              "Weekends");

    // Written in this order here, the fields reach the lobby as "CS|CAL=W|DIV=D3|PYRA=1", the
    // sorted normal form.
    SendToServer("CS|PYRA=1|DIV=D3|CAL=W");
    ASSERT_TRUE(TakeFlag(store->MetaClubSearchEnd, &CMetaClubSearchEndData::Arrived));
    const auto found = TakeRows(store->MetaClubSearchResult);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.front().WDNM, "Avalon");
    EXPECT_EQ(found.front().Division, "3");
    EXPECT_EQ(found.front().Position, "12");
    // The second result carries LGID=7 and DIV=3 and its Division reads "73", while the first,
    // without LGID, reads plain "3".
    EXPECT_EQ(found.back().Division, "73");

    // Join the first club, then play.
    SendToServer("JC|CLID=" + found.front().CLID + "|WDID=" + found.front().WDID);
    // The join used the CLID and WDID of the first search row, 31 and 4.
    ASSERT_TRUE(TakeFlag(store->MetaJoinClubResult, &CMetaJoinClubResultData::Arrived));
    EXPECT_EQ(Under(store->MetaJoinClubResult, [](auto& m) { return m.Record.RSLT; }), "1");
    // The empty PASS asks for the manager again; now employed, the record's WDST reads "UP".
    SendToServer("IAM|MID=bob|PASS=");
    ASSERT_TRUE(TakeFlag(store->MetaManagerInfo, &CMetaManagerInfoData::Arrived));
    EXPECT_EQ(Under(store->MetaManagerInfo, [](auto& m) { return m.Record.WDST; }), "UP");

    SendToServer("ENGM");
    // ENGM is answered by ACK and then CLGO: the ACK sets the movement flag with Reply "ACK", the
    // CLGO fills MetaRedirect.
    ASSERT_TRUE(TakeFlag(store->MetaClientMovement, &CMetaClientMovementData::Arrived));
    EXPECT_EQ(Under(store->MetaClientMovement, [](auto& m) { return m.Reply; }), "ACK");
    ASSERT_TRUE(TakeFlag(store->MetaRedirect, &CMetaRedirectData::Arrived));
    // Copied out as a tuple so the three strings outlive the hold.
    const auto [pass, ip, port] = Under(store->MetaRedirect, [](auto& m) {
        return std::make_tuple(m.Pass, m.IP, m.Port);
    });
    EXPECT_EQ(pass, kToken);

    // Move to the game server and present the token; its hello starts the game.
    DisconnectFromServer();
    // The lobby connection was dropped first; the redirect's IP and its port, sent as text, now
    // open the game server.
    ASSERT_TRUE(ConnectToServer(ip, std::stoi(port), kUser, kTyped));
    SendToServer("IAM|MID=bob|PASS=" + pass);
    // Hello is only read here, not cleared.
    ASSERT_TRUE(WaitUntil([&] { return Under(store->MetaClientMovement, [](auto& m) { return m.Hello; }); }));
    // READY and GETTIME are the test's lines; the game script expects them right after HELLO.
    SendToServer("READY");
    SendToServer("GETTIME");

    // The login chain fills the own manager, club and squad.
    ASSERT_TRUE(WaitUntil([&] { return store->TeamList.Find("32") != nullptr; }));
    // Team 32 and player 9002 come last in the login chain, so once both are stored the chain has
    // run.
    ASSERT_TRUE(WaitUntil([&] { return store->PlayerList.Find("9002") != nullptr; }));
    CTeamData* myTeam = GetMyTeam();
    EXPECT_EQ(Under(*myTeam, [](CTeamData& t) { return t.NAME; }), "Avalon Rovers");
    EXPECT_EQ(Under(*myTeam, [](CTeamData& t) { return t.Players.size(); }), 2u);
    EXPECT_EQ(Under(*GetMyManager(), [](CManagerData& m) { return m.NAME; }), "Bob Dee");
    // The single TIME reply gives one Time row.
    EXPECT_EQ(TakeRows(store->Time).size(), 1u);

    // News.
    SendToServer("GETNEWS|TIME=0" + std::string("1000"));
    // The request reads "GETNEWS|TIME=01000", with the leading zero the script expects. The flash
    // follows the NEWS line in the same burst, so its arrival covers both.
    ASSERT_TRUE(WaitForRows(store->NewsFlash, 1));
    const auto news = TakeRows(store->News);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news.front().TITLE, "Deadline");
    EXPECT_EQ(TakeRows(store->NewsFlash).front().MSG, "Transfer window opens");

    // Chat: Cy comes in and greets, Bob answers, Cy pages him.
    SendToServer("CHATOPEN");
    // The key is lower-case here; the game server sees "SAY|MSG=Hi Cy" because keys go out
    // upper-cased.
    SendToServer("SAY|msg=Hi Cy");
    // The earlier flash was taken, so this single row is the page.
    ASSERT_TRUE(WaitForRows(store->NewsFlash, 1));
    std::vector<std::vector<std::string>> chat;
    for (const CChatRecord& r : TakeRows(store->Chat)) chat.push_back({r.TO, r.FROM, r.MSG});
    // CHATWHO lands in the chat rows too, TO holding its TYPE "+" and MSG the team "32"; the
    // server's echo of Bob's own line comes last.
    EXPECT_EQ(chat, (std::vector<std::vector<std::string>>{
                        {"+", "502", "32"}, {"ALL", "502", "Hello Bob"}, {"ALL", "501", "Hi Cy"}}));
    const CNewsFlashRecord page = TakeRows(store->NewsFlash).front();
    // The page is stored as a flash whose Origin reads "Paged".
    EXPECT_EQ(page.Origin + page.FROM + page.MSG, "Paged502calling");

    // Mail: the offer's buttons and data; the reply form sees the data, the client's own
    // form does not.
    SendToServer("MAILGET|SINCE=1");
    ASSERT_TRUE(WaitForRows(store->Mail, 1));
    const CMailRecord mail = TakeRows(store->Mail).front();
    // The [reply:NN=...] tags give the three button IDs in order, and each [data:name=value] tag
    // adds to two parallel "|"-terminated lists.
    EXPECT_EQ(mail.AcceptID + " " + mail.DeclineID + " " + mail.CounterID, "41 42 43");
    EXPECT_EQ(mail.DataNames, "fee|player|");
    EXPECT_EQ(mail.DataValues, "250000|Ann Hart|");
    // The mail's data lists become the variables templates are filled from.
    SetMailVars(mail.DataNames, mail.DataValues);
    auto lookUp = [](const std::string& wanted) {
        std::string value;
        // Names and values are walked in step; a name never found leaves value empty.
        WalkMailVars([&](CTokenizer& names, CTokenizer& values) {
            std::string name = names.FirstToken(), v = values.FirstToken();
            while (name != wanted && names.HasMoreTokens()) {
                name = names.NextToken();
                v = values.NextToken();
            }
            if (name == wanted) value = v;
        });
        return value;
    };

    SendToServer("GETRESOURCE|ID=" + mail.AcceptID);
    // After template 41, one of the mail's reply IDs, the variables still read fee and player.
    WaitForMailTemplates();
    EXPECT_EQ(TakeRows(store->MailTemplate).front().DATA, "Accept [var:fee] for [var:player]?");
    EXPECT_EQ(lookUp("fee"), "250000");
    EXPECT_EQ(lookUp("player"), "Ann Hart");
    SendToServer("GETRESOURCE|ID=39");
    WaitForMailTemplates();
    // The earlier row was taken, so one row means template 39 arrived; after it the player
    // variable reads empty.
    EXPECT_EQ(TakeRows(store->MailTemplate).size(), 1u);
    EXPECT_EQ(lookUp("player"), "");

    // The league table and discipline.
    SendToServer("GETLEAGUETABLE|DIVISION=D3");
    SendToServer("GETDISCIPLINE|DIVISION=D3");
    // Discipline is answered after the table, so waiting for it means both arrived.
    ASSERT_TRUE(WaitForRows(store->Disp, 1));
    std::vector<std::vector<std::string>> table;
    for (const CTablesRecord& r : TakeRows(store->Tables))
        table.push_back({r.DIVISION, r.POS, r.ID, r.POINTS});
    EXPECT_EQ(table, (std::vector<std::vector<std::string>>{{"D3", "1", "31", "23"},
                                                            {"D3", "2", "32", "20"}}));
    EXPECT_EQ(TakeRows(store->Disp).front().WORST, "32");

    // A short live match, followed on the match-day screen.
    RegisterScreen(new CScreenObject("MatchDayScr"));
    ChangeScreenNow("MatchDayScr");
    game.Push("MATCHINIT|ID=m1|TEAM1=31|TEAM2=32|DIVISION=D3|STADIUM=77|DELAY=0");
    // MATCHINIT makes the client ask for both clubs and squads; player 9101 is the last of them to
    // arrive.
    ASSERT_TRUE(WaitUntil([&] { return store->PlayerList.Find("9101") != nullptr; }));
    game.Push("MATCHSTART|TIME=0");
    game.Push("MATCHEVENT|TIME=60|MSG=Away we go|BALANCE=50");
    game.Push("MATCHSCORE|TEAM=31|PLAYER=9001|SCORE1=1|SCORE2=0|TIME=600|MSG=Goal!|TYPE=N");
    game.Push("MATCHCARD|TYPE=Y|TEAM=32|PLAYER=9101|TIME=900|MSG=Booked");
    game.Push("MATCHSTOP|TIME=5400");
    // The final whistle makes the client ask for its manager again; POINTS reaching "3" marks that
    // every match line was handled.
    ASSERT_TRUE(WaitUntil([&] {
        CManagerData* me = store->ManagerList.Find("501");
        return me != nullptr && Under(*me, [](CManagerData& m) { return m.POINTS; }) == "3";
    }));
    std::vector<int> events;
    int score1 = -1;
    // The queued events are taken under the lock and iterated from the returned copy.
    for (const CMatchEventRecord& e : Under(store->MatchDay, [](CMatchDayData& m) {
             auto queued = m.Events;
             m.Events.clear();
             return queued;
         })) {
        events.push_back(e.Type);
        // score1 stays -1 unless a goal event is seen.
        if (e.Type == kMatchGoal) score1 = e.Score1;
    }
    EXPECT_EQ(events, (std::vector<int>{kMatchAnnounced, kMatchKickOff, kMatchCommentary,
                                        kMatchCommentary, kMatchGoal, kMatchBooking,
                                        kMatchFinalWhistle}));
    EXPECT_EQ(score1, 1);
    // InProgress is 0 once MATCHSTOP is handled.
    EXPECT_EQ(Under(store->MatchDay, [](CMatchDayData& m) { return m.InProgress; }), 0);

    // Every line the client sent, server by server.
    EXPECT_EQ(registry.Lines(), (Lines{std::string("CLIENT ") + kTag + " ID " + kUser}));

    // The lobby saw the login lines and then exactly the test's lines, CS in normal form.
    Lines lobbyLines = LoginLines();
    for (const char* line : {"IAM|MID=bob", "MOTD", "GAL", "GAD", "GAC", "CS|CAL=W|DIV=D3|PYRA=1",
                             "JC|CLID=31|WDID=4", "IAM|MID=bob|PASS=", "ENGM"})
        lobbyLines.push_back(line);
    EXPECT_EQ(lobby.Lines(), lobbyLines);
    // With a zero wait the lobby must already have seen the client close when it moved to the game
    // server.
    EXPECT_TRUE(lobby.WaitForPeerClose(0));

    Lines gameLines = LoginLines();
    // Here the client's own requests interleave with the test's, in the order the script forced;
    // GETTEAM and GETPLAYER appear twice, for the login chain and again for the match.
    for (const char* line :
         {"IAM|MID=bob|PASS=tok123", "READY", "GETTIME", "GETMANAGER|ID=501", "WHO|TYPE=ONLINE",
          "WHO|TYPE=ALL", "GETTEAM|ID=31", "GETMANAGER|ID=502 ", "GETPLAYER|ID=9001 9002 ",
          "GETTEAM|ID=32", "GETNEWS|TIME=01000", "CHATOPEN", "SAY|MSG=Hi Cy", "MAILGET|SINCE=1",
          "GETRESOURCE|ID=41", "GETRESOURCE|ID=39", "GETLEAGUETABLE|DIVISION=D3",
          "GETDISCIPLINE|DIVISION=D3", "GETTEAM|ID=31", "GETTEAM|ID=32",
          "GETPLAYER|ID=9001 9002 ", "GETPLAYER|ID=9101 ", "GETMANAGER|ID=501"})
        gameLines.push_back(line);
    EXPECT_EQ(game.Lines(), gameLines);
    EXPECT_TRUE(game.Unexpected().empty());
    // No unexpected lines, and every scripted step was consumed.
    EXPECT_TRUE(game.ScriptFinished(0));
}
