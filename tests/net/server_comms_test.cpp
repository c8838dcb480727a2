// The protocol client through the network thread against the scripted test server.
#include "support/test_server.h"
#include "support/wait_until.h"

#include "data/user_data.h"
#include "net/client_manager.h"
#include "net/connection.h"
#include "net/connection_object.h"
#include "net/packet.h"
#include "net/proxy.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace testnet;

namespace {

// The password as typed at the client; Login builds its dialogue with the same text and Connect
// passes it, so the scripted login accepts only a PASS derived from this value.
constexpr const char* kTyped = "Sw0rdfish!";

// Builds the standard login dialogue and adds a responder for keep-alive lines (optional minus
// sign, then digits), so a ping at any point is answered with @PONG without advancing or stalling
// the script.
TestScript Login()
{
    LoginDialogue login;
    login.user = "bob";
    login.password = kTyped;
    return login.Build().Respond(Pattern("@PING\\|TIME=-?[0-9]+"), {"@PONG"});
}

// Lines received that begin with the prefix (no regex here: the server's threads use it).
size_t Count(const TestServer& server, const std::string& prefix)
{
    // A copy of the recorded lines is taken, and rfind(prefix, 0) == 0 is a starts-with test that
    // needs no regex.
    const auto lines = server.Lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind(prefix, 0) == 0;
    }));
}

// Matches the keep-alive shape by hand: the head, an optional '-', then one or more digits and
// nothing else. "@PING|TIME=-12" passes, while "@PING|TIME=-" fails because digits reaches the end
// of the line.
bool IsPing(const std::string& line)
{
    const std::string head = "@PING|TIME=";
    // The size check also keeps the index on the next line inside the string when the line is
    // exactly the head.
    if (line.rfind(head, 0) != 0 || line.size() == head.size()) return false;
    const size_t digits = line[head.size()] == '-' ? head.size() + 1 : head.size();
    return digits < line.size() &&
           line.find_first_not_of("0123456789", digits) == std::string::npos;
}

size_t Pings(const TestServer& server)
{
    const auto lines = server.Lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), IsPing));
}

// Each test starts from freshly initialised comms with a 10 deadline, and TearDown restores 30.
// TearDown also clears TeamList, because the first test adds a club record that would otherwise
// outlive it.
class ServerComms : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitServerComms();
        g_ProxyType = 0;
        Kelvor::Net::SetConnectDeadline(10);
    }
    void TearDown() override
    {
        DisconnectFromServer();
        Kelvor::Net::SetConnectDeadline(30);
        GetUserData()->TeamList.Clear();
    }
    bool Connect(const TestServer& server)
    {
        return ConnectToServer(TestServer::kHost, server.Port(), "Bob", kTyped);
    }
};

} // namespace

TEST_F(ServerComms, LogsInExchangesRequestsAndTablesAndTheStoreHoldsWhatArrived)
{
    CTeamData* club = MakeRecord<CTeamData>("sc-club");
    GetUserData()->TeamList.Add(club, "sc-club");

    // The Expect shows the normalisation the client must apply: command and keys in upper case,
    // fields sorted by key, values untouched. The table interleaves an @PONG and a row with four
    // cells for three columns, and it ends with ".".
    TestServer server(Login()
                          .Expect("GETPLAYER|A=1|B=2|TEAM=sc-club")
                          .Send("PLAYER|TEAM=sc-club")
                          .Send("ID|NAME|POSITION")
                          .Send("8101|Ann|GK")
                          .Send("@PONG")
                          .Send("8102|Bob|DF")
                          .Send("8103|too|many|cells")
                          .Send("8104|Cy|FW")
                          .Send(".")
                          .Expect("SAY|MSG=a  INJECT|X=1")
                          .Send("MANAGER|ID=sc-m1|NAME=Dee|TEAM=sc-club"));

    ASSERT_TRUE(Connect(server));
    EXPECT_EQ(g_ServerConnected.load(), 1);
    EXPECT_EQ(g_NetworkThreadRunning.load(), 1);
    EXPECT_TRUE(g_ClientManager.isConnected());

    SendToServer("getplayer|team=sc-club|b=2|a=1");
    // The last row is in the list before it joins its club's squad: wait for both.
    ASSERT_TRUE(WaitUntil([club] {
        if (GetUserData()->PlayerList.Find("8104") == nullptr) return false;
        CRecordLock hold(*club);
        return club->Players.count(8104) == 1;
    }));
    CUserData* store = GetUserData();
    EXPECT_NE(store->PlayerList.Find("8101"), nullptr);
    EXPECT_NE(store->PlayerList.Find("8102"), nullptr);
    EXPECT_EQ(store->PlayerList.Find("8103"), nullptr);  // the bad row was skipped
    club->Lock();
    // Three players: 8101, 8102 and 8104. The four-cell row 8103 never joined the squad.
    EXPECT_EQ(club->Players.size(), 3u);
    club->Unlock();
    CPlayerData* cy = store->PlayerList.Find("8104");
    cy->Lock();
    EXPECT_EQ(cy->NAME, "Cy");
    EXPECT_EQ(cy->TEAM, "sc-club");
    cy->Unlock();

    // A line break inside a request cannot start a line of its own.
    SendToServer("say|msg=a\r\nINJECT|X=1");
    // The manager record comes from the answer sent after the SAY line was matched, so once it
    // exists, the whole request has been recorded. Each of "\r" and "\n" arrived as a space, which
    // gives the two spaces in the expected line.
    ASSERT_TRUE(WaitUntil([] { return GetUserData()->ManagerList.Find("sc-m1") != nullptr; }));
    EXPECT_EQ(Count(server, "INJECT"), 0u);
    EXPECT_TRUE(server.Unexpected().empty());
}

TEST_F(ServerComms, ARequestFromThreeThreadsArrivesWholeAndInOrderPerThread)
{
    TestServer server(Login());
    ASSERT_TRUE(Connect(server));

    // 900 lines padded by 200 characters each give the three writers many chances to interleave
    // partial lines if sending were not atomic per request.
    constexpr int kPerThread = 300;
    const std::string padding(200, 'x');
    std::vector<std::thread> senders;
    for (int t = 0; t < 3; ++t) {
        senders.emplace_back([t, &padding] {
            for (int n = 0; n < kPerThread; ++n)
                SendToServer("seq|t=" + std::to_string(t) + "|n=" + std::to_string(n) + "|pad=" + padding);
        });
    }
    for (auto& s : senders) s.join();
    ASSERT_TRUE(WaitUntil([&] { return Count(server, "SEQ|") == 3 * kPerThread; }))
        << Count(server, "SEQ|") << " of " << 3 * kPerThread << " lines arrived";

    std::map<std::string, int> next;
    for (const std::string& line : server.Lines()) {
        if (line.rfind("SEQ|", 0) != 0) continue;
        // toString() equalling the raw line shows that no bytes were lost or merged. The
        // per-thread counter in next checks that N rises 0, 1, 2 and so on within each T.
        const Packet packet(line);
        ASSERT_EQ(packet.getField("PAD"), padding) << line;
        ASSERT_EQ(packet.toString(), line);
        const std::string t = packet.getField("T");
        EXPECT_EQ(packet.getField("N"), std::to_string(next[t]++)) << "thread " << t;
    }
    EXPECT_EQ(next.size(), 3u);
}

TEST_F(ServerComms, KeepAliveGoesOutAfterLoginAndNotAfterDisconnect)
{
    // With no connection yet, the ping must be dropped without a crash or a queued send.
    SendPing();  // nothing to send to before a login
    TestServer server(Login());
    ASSERT_TRUE(Connect(server));
    SendPing();
    SendPing();
    // Exactly two pings, matched by IsPing rather than the responder's regex.
    ASSERT_TRUE(WaitUntil([&] { return Pings(server) == 2; }));

    DisconnectFromServer();
    EXPECT_EQ(g_ServerConnected.load(), 0);
    EXPECT_EQ(g_NetworkThreadRunning.load(), 0);
    EXPECT_FALSE(g_ClientManager.isConnected());
    EXPECT_FALSE(g_ClientManager.getConnection().isOpen());
    // Once the server has seen the close, every byte of that connection has been recorded;
    // anything sent later would need a connection of its own.
    ASSERT_TRUE(server.WaitForPeerClose(0));

    // After the disconnect, neither call may reopen the connection or reach the server. The counts
    // below check that nothing more arrived and no second connection was made.
    SendPing();
    SendToServer("GETTIME");
    EXPECT_FALSE(g_ClientManager.getConnection().isOpen());
    EXPECT_EQ(server.Connections(), 1u);
    EXPECT_EQ(Pings(server), 2u);
    EXPECT_EQ(Count(server, "GETTIME"), 0u);
    DisconnectFromServer();  // twice: nothing more happens
    EXPECT_EQ(g_ServerConnected.load(), 0);
}

TEST_F(ServerComms, ALostConnectionMidTableNeitherCrashesNorHangs)
{
    // The server closes after one row without sending the "." that ends a table, so the client
    // sees the loss mid-table.
    TestServer server(Login()
                          .Expect("GETPLAYER|ID=1")
                          .Send("PLAYER|TEAM=none")
                          .Send("ID|NAME")
                          .Send("8201|Eve")
                          .Close());
    ASSERT_TRUE(Connect(server));
    SendToServer("GETPLAYER|ID=1");
    ASSERT_TRUE(WaitUntil([] { return !g_ClientManager.isConnected(); }));
    // A row that arrived before the close is still stored.
    EXPECT_NE(GetUserData()->PlayerList.Find("8201"), nullptr);

    // Quietly closed: the flag stays, but sends and keep-alives neither reconnect nor are
    // kept for a later connection.
    EXPECT_EQ(g_ServerConnected.load(), 1);
    EXPECT_FALSE(g_ClientManager.getConnection().isOpen());
    SendPing();
    SendToServer("LOST|N=1");
    EXPECT_FALSE(g_ClientManager.getConnection().isOpen());
    EXPECT_EQ(server.Connections(), 1u);

    // A new connection replaces the old network thread and works as the first did.
    TestServer second(Login().Expect("GETTIME").Send("MANAGER|ID=sc-m2|NAME=Fay|TEAM=x"));
    // The second server has its own line log, so the assertions below show that nothing from the
    // lost connection was replayed to it.
    ASSERT_TRUE(Connect(second));
    SendToServer("gettime");
    ASSERT_TRUE(WaitUntil([] { return GetUserData()->ManagerList.Find("sc-m2") != nullptr; }));
    EXPECT_EQ(Count(second, "LOST"), 0u);
    EXPECT_EQ(Pings(second), 0u);
    EXPECT_EQ(server.Connections(), 1u);
    EXPECT_EQ(Count(server, "GETTIME"), 0u);

    DisconnectFromServer();
    EXPECT_EQ(g_NetworkThreadRunning.load(), 0);
    EXPECT_TRUE(second.WaitForPeerClose(0));
}

TEST_F(ServerComms, ConnectingWhileConnectedKeepsTheConnectionAndAFailedLoginReturnsFalse)
{
    TestServer server(Login());
    ASSERT_TRUE(Connect(server));
    // Connecting again while connected returns true without a new connection, as Connections()
    // confirms.
    ASSERT_TRUE(Connect(server));  // no second connect phase
    EXPECT_EQ(server.Connections(), 1u);
    DisconnectFromServer();

    LoginDialogue refusing;
    refusing.outcome = LoginOutcome::Refuse;
    TestServer refuser(refusing.Build());
    // A refused login makes ConnectToServer return false and leaves both flags cleared.
    EXPECT_FALSE(Connect(refuser));
    EXPECT_EQ(g_ServerConnected.load(), 0);
    EXPECT_EQ(g_NetworkThreadRunning.load(), 0);
}
