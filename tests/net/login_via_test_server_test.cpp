// Logins to the scripted test server: directly, through the registry, and through each
// proxy kind; the dialogue's refusals and the proxies' refusals as the test server and
// test proxies play them.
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

const char* const kTag = "QUORVINE-RETAIL-0.813-1.009";

class LoginViaTestServer : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        g_VersionTag = kTag;
    }
    LoginDialogue Login(LoginOutcome outcome = LoginOutcome::Accept) const
    {
        LoginDialogue login;
        login.user = kUser;
        login.password = kTypedPassword;
        login.outcome = outcome;
        return login;
    }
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
        TestServer login(Login().Build().Expect("GETTIME").Send("TIME|NOW=1"));
        RegistryDialogue registryDialogue;
        registryDialogue.versionTag = kTag;
        registryDialogue.user = kUser;
        registryDialogue.redirectPort = login.Port();
        TestServer registry(registryDialogue.Build());
        TestProxyOptions options;
        options.kind = c.kind;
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
        EXPECT_TRUE(registry.WaitForPeerClose());
        connection.receive("GETTIME");
        ASSERT_TRUE(PollUntil([&] { return !owner.Lines().empty(); }, 5000));
        EXPECT_EQ(owner.Lines(), std::vector<std::string>{"TIME|NOW=1"});
        EXPECT_TRUE(login.Unexpected().empty()) << testing::PrintToString(login.Unexpected());
        const std::vector<std::string> lines = login.Lines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "PROTOCOL 0.1");
        EXPECT_EQ(lines[1], "USER bob");
        EXPECT_EQ(lines[2], "PASS " + testnet::PassValue(LoginDialogue().seed, Prepared()));
        if (c.type != PROXY_NONE) {
            EXPECT_EQ(proxy.Connections(), 2u); // registry, then login
        }
        connection.disconnect();
    }
}

TEST_F(LoginViaTestServer, RefusedLoginsAndRegistryFailure)
{
    struct Case {
        LoginOutcome outcome;
        const char* errorText;
    } cases[] = {
        {LoginOutcome::Refuse, "Login refused"},
        {LoginOutcome::AlreadyLoggedIn, "You are already logged in!"},
        {LoginOutcome::ErrorCode, "12"},
        {LoginOutcome::RefuseBare, ""},
    };
    for (const Case& c : cases) {
        TestServer login(Login(c.outcome).Build());
        RecordingOwner owner;
        Connection connection(&owner);
        EXPECT_FALSE(Connect(connection, "127.0.0.1", login.Port()));
        EXPECT_EQ(g_LoginErrorText, c.errorText);
        EXPECT_FALSE(connection.isOpen());
    }
    {
        // A wrong password is refused by the server with its own text.
        LoginDialogue dialogue = Login();
        dialogue.password = "something else";
        TestServer login(dialogue.Build());
        RecordingOwner owner;
        Connection connection(&owner);
        EXPECT_FALSE(Connect(connection, "127.0.0.1", login.Port()));
        EXPECT_EQ(g_LoginErrorText, "Wrong user name or password");
    }
    {
        TestServer login(Login(LoginOutcome::Silent).Build());
        RecordingOwner owner;
        Connection connection(&owner);
        EXPECT_FALSE(Connect(connection, "127.0.0.1", login.Port(), 0.5));
        EXPECT_EQ(connection.errorText(), "Connection timed out");
    }
    {
        RegistryDialogue dialogue;
        dialogue.failure = "Closed for the summer";
        TestServer registry(dialogue.Build());
        RecordingOwner owner;
        Connection connection(&owner);
        EXPECT_FALSE(Connect(connection, "registry127.0.0.1", registry.Port()));
        EXPECT_EQ(g_RegistryFailureText, "Closed for the summer");
    }
}

TEST_F(LoginViaTestServer, RedirectToAnUnreachableLoginServerFailsAtOnceWithTheReason)
{
    int closedPort = 0;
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
        EXPECT_EQ(connection.errorText(), c.errorText);
        EXPECT_FALSE(connection.isOpen());
        EXPECT_TRUE(registry.WaitForPeerClose());
    }
}

TEST_F(LoginViaTestServer, ProxyRefusalsFailTheConnect)
{
    struct Case {
        const char* name;
        int type;
        TestProxyOptions options;
        std::string user, password;
    };
    std::vector<Case> cases;
    for (uint8_t code : {0x5B, 0x5C, 0x5D}) {
        TestProxyOptions o;
        o.kind = ProxyKind::Socks4;
        o.socks4Code = code;
        cases.push_back({"socks4 refused", PROXY_SOCKS4, o, "", ""});
    }
    {
        TestProxyOptions o;
        o.kind = ProxyKind::Socks5;
        o.socks5Method = 0xFF;
        cases.push_back({"socks5 no acceptable method", PROXY_SOCKS5, o, "", ""});
        o.socks5Method = 0x01;
        cases.push_back({"socks5 method not offered", PROXY_SOCKS5, o, "", ""});
        o.socks5Method = -1;
        o.user = "carol";
        o.password = "right";
        cases.push_back({"socks5 credentials required", PROXY_SOCKS5, o, "", ""});
        cases.push_back({"socks5 wrong password", PROXY_SOCKS5, o, "carol", "wrong"});
        for (uint8_t reply = 1; reply <= 8; ++reply) {
            TestProxyOptions r;
            r.kind = ProxyKind::Socks5;
            r.socks5Reply = reply;
            cases.push_back({"socks5 connect refused", PROXY_SOCKS5, r, "", ""});
        }
    }
    {
        TestProxyOptions o;
        o.kind = ProxyKind::Http;
        o.user = "carol";
        o.password = "right";
        cases.push_back({"http authorisation required", PROXY_HTTP, o, "", ""});
        cases.push_back({"http wrong password", PROXY_HTTP, o, "carol", "wrong"});
        TestProxyOptions bad;
        bad.kind = ProxyKind::Http;
        bad.httpStatus = "HTTP/1.1 502 Bad Gateway";
        cases.push_back({"http bad gateway", PROXY_HTTP, bad, "", ""});
        bad.faultAt = testnet::ProxyStage::Connect;
        bad.fault = testnet::ProxyFault::Close;
        cases.push_back({"http proxy closes", PROXY_HTTP, bad, "", ""});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer login(Login().Build());
        TestProxyOptions options = c.options;
        options.targetPort = login.Port();
        TestProxy proxy(options);
        SetProxy(c.type, "127.0.0.1", proxy.Port(), c.user, c.password);
        RecordingOwner owner;
        Connection connection(&owner);
        EXPECT_FALSE(Connect(connection, "127.0.0.1", login.Port(), 30));
        EXPECT_NE(connection.errorText(), "Connection timed out");
        EXPECT_FALSE(connection.isOpen());
        EXPECT_TRUE(login.Lines().empty());
    }
}

} // namespace
