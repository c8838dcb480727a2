// The keep-alive never lands inside the login dialogue of a later connect.
#include "support/test_server.h"
#include "support/wait_until.h"

#include "net/client_manager.h"
#include "net/connection.h"
#include "net/server_comms.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testnet;

TEST(KeepAlive, NoPingWhileALaterConnectIsStillInItsDialogue)
{
    InitServerComms();
    g_ProxyType = 0;
    Kelvor::Net::SetConnectDeadline(2);
    // As a connection lost earlier leaves it: the flag set, the client manager not connected.
    g_ServerConnected = 1;
    ASSERT_FALSE(g_ClientManager.isConnected());

    TestServer server(TestScript().Stall()); // accepts, then says nothing: the dialogue waits
    std::atomic<bool> done{false};
    std::thread connecting([&] {
        ConnectToServer(TestServer::kHost, server.Port(), "Bob", "secret");
        done = true;
    });
    ASSERT_TRUE(server.WaitForConnections(1));
    while (!done) { // as the window timer would, for as long as the dialogue runs
        SendPing();
        std::this_thread::yield();
    }
    connecting.join();

    for (const std::string& line : server.Lines()) EXPECT_EQ(line.rfind("@PING", 0), std::string::npos) << line;
    DisconnectFromServer();
    Kelvor::Net::SetConnectDeadline(30);
}
