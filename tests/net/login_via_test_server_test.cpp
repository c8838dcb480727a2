// Logins to the scripted test server: directly, through the registry, and through each
// proxy kind. (The client's handling of every refusal is tested byte by byte in the dialogue
// and proxy tests; the test server's and test proxies' refusal bytes in their own test.)
#include <gtest/gtest.h>

#include "net/net_fixture.h"
#include "net/version_tag.h"
#include "support/test_proxies.h"
#include "support/test_server.h"

namespace {

using Kelvor::Net::Connection;
using testnet::LoginDialogue;
using testnet::LoginOutcome;
using testnet::ProxyKind;
using testnet::RegistryDialogue;
using testnet::TestProxy;
using testnet::TestProxyOptions;
using testnet::TestServer;

// Set as the global version tag for every test here, and the tag the registry dialogue is told to
// expect.
const char* const kTag = "QUORVINE-RETAIL-0.813-1.009";

class LoginViaTestServer : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        g_VersionTag = kTag;
    }
    // A login dialogue for the fixture's user and typed password, accepting unless another outcome
    // is given.
    LoginDialogue Login(LoginOutcome outcome = LoginOutcome::Accept) const
    {
        LoginDialogue login;
        login.user = kUser;
        login.password = kTypedPassword;
        login.outcome = outcome;
        return login;
    }
    // Prepares the name and password as the login screen does; "BOB" reaches the server as "bob",
    // which the checks below depend on.
    bool Connect(Connection& connection, const std::string& host, int port, double deadline = 10)
    {
        const std::string prepared = PreparePassword(kTypedPassword);
        return connection.connect(host.c_str(), port, PrepareUserName("BOB").c_str(), prepared.c_str(),
                                  nullptr, deadline);
    }
};

TEST_F(LoginViaTestServer, ThroughTheRegistryDirectlyAndThroughEachProxy)
{
    struct Case {
        const char* name;
        int type;
        ProxyKind kind;
        std::string user, password;
    } cases[] = {
        {"direct", PROXY_NONE, ProxyKind::Socks5, "", ""},
        {"socks4", PROXY_SOCKS4, ProxyKind::Socks4, "", ""},
        {"socks4 with user", PROXY_SOCKS4, ProxyKind::Socks4, "carol", ""},
        {"socks5", PROXY_SOCKS5, ProxyKind::Socks5, "", ""},
        {"socks5 with password", PROXY_SOCKS5, ProxyKind::Socks5, "carol", "proxy pw"},
        {"http", PROXY_HTTP, ProxyKind::Http, "", ""},
        {"http with password", PROXY_HTTP, ProxyKind::Http, "carol", "proxy pw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After the login the server expects GETTIME and answers TIME|NOW=1, which shows the
        // redirected connection carries traffic.
        TestServer login(Login().Build().Expect("GETTIME").Send("TIME|NOW=1"));
        RegistryDialogue registryDialogue;
        registryDialogue.versionTag = kTag;
        registryDialogue.user = kUser;
        registryDialogue.redirectPort = login.Port();
        TestServer registry(registryDialogue.Build());
        TestProxyOptions options;
        options.kind = c.kind;
        // The SOCKS4 test proxy is given no credentials even in the case where the client is set
        // up with a user.
        if (c.kind != ProxyKind::Socks4) {
            options.user = c.user;
            options.password = c.password;
        }
        TestProxy proxy(options);
        SetProxy(c.type, "127.0.0.1", proxy.Port(), c.user, c.password);

        RecordingOwner owner;
        Connection connection(&owner);
        ASSERT_TRUE(Connect(connection, "registry127.0.0.1", registry.Port()))
            << connection.errorText() << " " << testing::PrintToString(login.Unexpected());
        // The client closes the registry connection once it has its redirect.
        EXPECT_TRUE(registry.WaitForPeerClose());
        connection.receive("GETTIME");
        ASSERT_TRUE(PollUntil([&] { return !owner.Lines().empty(); }, 5000));
        EXPECT_EQ(owner.Lines(), std::vector<std::string>{"TIME|NOW=1"});
        EXPECT_TRUE(login.Unexpected().empty()) << testing::PrintToString(login.Unexpected());
        const std::vector<std::string> lines = login.Lines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "PROTOCOL 0.1");
        EXPECT_EQ(lines[1], "USER bob");
        // The PASS value is derived from the dialogue's default seed and the prepared password, so
        // this holds only if the client hashed with the seed the server sent.
        EXPECT_EQ(lines[2], "PASS " + testnet::PassValue(LoginDialogue().seed, Prepared()));
        if (c.type != PROXY_NONE) {
            // One proxy connection for the registry and one for the login server, in that order.
            EXPECT_EQ(proxy.Connections(), 2u); // registry, then login
        }
        connection.disconnect();
    }
}

TEST_F(LoginViaTestServer, RedirectToAnUnreachableLoginServerFailsAtOnceWithTheReason)
{
    int closedPort = 0;
    // A free port is taken and its listener closed at once, so a connect there is refused instead
    // of hanging.
    const int listener = socket_listen(&closedPort);
    ASSERT_GE(listener, 0);
    ::close(listener); // nothing listens there any more

    struct Case {
        const char* name;
        std::string host;
        const char* errorText;
    } cases[] = {
        {"closed port", "127.0.0.1", "Connection refused."},
        {"host not found", kUnresolvableHost, "Host not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryDialogue dialogue;
        dialogue.redirectHost = c.host;
        dialogue.redirectPort = static_cast<uint16_t>(closedPort);
        TestServer registry(dialogue.Build());
        RecordingOwner owner;
        Connection connection(&owner);
        // Waiting out the deadline would end as "Connection timed out".
        EXPECT_FALSE(Connect(connection, "registry127.0.0.1", registry.Port(), 20));
        // The reason of the failed redirect is kept as the connection's error text, not replaced
        // by a generic one.
        EXPECT_EQ(connection.errorText(), c.errorText);
        EXPECT_FALSE(connection.isOpen());
        // Even when the redirect fails, the client still closes its registry connection.
        EXPECT_TRUE(registry.WaitForPeerClose());
    }
}

} // namespace
