// Each proxy kind: the exact bytes it is sent, success (a login through it to a loopback
// server) and every refusal.
#include <gtest/gtest.h>

#include "net/net_fixture.h"
#include "net/version_tag.h"
#include "platform/trace.h"

namespace {

using Kelvor::Net::Connection;

// Turns each int into one byte, so protocol bytes above 127 such as 0x9D keep their value whether
// or not char is signed.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// 10.1.2.3:40202, the target of the exact-bytes cases (never reached: the proxy relays).
const char* const kTarget = "10.1.2.3";
constexpr int kTargetPort = 40202;
// The target port in network byte order: 0x9D * 256 + 0x0A = 157 * 256 + 10 = 40202.
const std::string kPortBytes = Bytes({0x9D, 0x0A});
// Eight bytes, the full length of a SOCKS 4 reply, so the client must read all of them before
// deciding.
const std::string kSocks4Granted = Bytes({0x00, 0x5A, 0, 0, 0, 0, 0, 0});
const std::string kSocks5Connect = Bytes({5, 1, 0, 3, 8}) + "10.1.2.3" + kPortBytes;
// Ten bytes: version 5, reply code 0, reserved, address type 1, a four-byte address and two port
// bytes; tests below split it across reads.
const std::string kSocks5Granted = Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x1F, 0x90});

// Points the module's proxy setting at a loopback LocalPeer and logs in through it; m_Owner
// records the lines that reach the client after the login.
class Proxies : public NetTest {
protected:
    // connect is given the prepared password, not the typed one, because the scripted login checks
    // a PASS value derived from the prepared form.
    bool LoginThrough(LocalPeer& proxy, const char* host = kTarget, int port = kTargetPort, double deadline = 10)
    {
        m_ProxyPort = proxy.Port();
        const std::string prepared = Prepared();
        return m_Connection.connect(host, port, kUser, prepared.c_str(), nullptr, deadline);
    }
    void Use(int type, const std::string& user = "", const std::string& password = "")
    {
        m_Type = type;
        m_User = user;
        m_Password = password;
    }
    // The proxy's port is known only once its peer exists.
    bool Run(LocalPeer& proxy, const char* host = kTarget, double deadline = 10)
    {
        // Each Run replaces the whole stored proxy setting, so one test can try several proxies in
        // turn on the same connection.
        SetProxy(m_Type, "127.0.0.1", proxy.Port(), m_User, m_Password);
        return LoginThrough(proxy, host, kTargetPort, deadline);
    }

    RecordingOwner m_Owner;
    // One connection serves every round of a test, which is why rounds are separated by
    // disconnect.
    Connection m_Connection{&m_Owner};
    int m_Type = PROXY_NONE;
    int m_ProxyPort = 0;
    std::string m_User, m_Password;
};

TEST_F(Proxies, Socks4RequestAndLoginThroughIt)
{
    LocalPeer server(LoginSteps());
    // A SOCKS 4 CONNECT: version 4, command 1, port, the four address bytes and, with no user set,
    // the text "none" ended by a zero byte. After the grant the peer relays to the login server,
    // so the whole login runs through the tunnel.
    LocalPeer proxy({Expect(Bytes({4, 1, 0x9D, 0x0A, 10, 1, 2, 3}) + "none" + Bytes({0})), Send(kSocks4Granted),
                     RelayTo(server.Port())});
    Use(PROXY_SOCKS4);
    EXPECT_TRUE(Run(proxy)) << proxy.Failure() << server.Failure();
    EXPECT_EQ(proxy.Failure(), "");
    EXPECT_EQ(server.Failure(), "");
}

TEST_F(Proxies, Socks4WithUserAndSocks4aByName)
{
    {
        LocalPeer server(LoginSteps());
        LocalPeer proxy({Expect(Bytes({4, 1, 0x9D, 0x0A, 10, 1, 2, 3}) + "alice" + Bytes({0})),
                         Send(kSocks4Granted), RelayTo(server.Port())});
        Use(PROXY_SOCKS4, "alice", "ignored");
        EXPECT_TRUE(Run(proxy)) << proxy.Failure();
    }
    m_Connection.disconnect();
    {
        LocalPeer server(LoginSteps());
        LocalPeer proxy({Expect(Bytes({4, 1, 0x9D, 0x0A, 0, 0, 0, 1}) + "none" + Bytes({0}) + "login.invalid" + Bytes({0})),
                         Send(kSocks4Granted), RelayTo(server.Port())});
        Use(PROXY_SOCKS4);
        EXPECT_TRUE(Run(proxy, "login.invalid")) << proxy.Failure();
    }
}

TEST_F(Proxies, Socks4ReplySplitOverTwoReceivesIsReadWhole)
{
    LocalPeer server(LoginSteps());
    // The grant arrives as one byte, then seven more 50 ms later; the client must wait for the
    // whole reply instead of judging the first read.
    LocalPeer proxy({Expect(Bytes({4, 1, 0x9D, 0x0A, 10, 1, 2, 3}) + "none" + Bytes({0})),
                     Send(kSocks4Granted.substr(0, 1)), PauseMs(50), Send(kSocks4Granted.substr(1)),
                     RelayTo(server.Port())});
    Use(PROXY_SOCKS4);
    EXPECT_TRUE(Run(proxy)) << proxy.Failure() << server.Failure();
}

TEST_F(Proxies, ServerLinesRightBehindASocksReplyReachTheDialogue)
{
    std::vector<PeerStep> login = LoginSteps();
    // The server's first line is taken out of the script and sent in the same write as the proxy's
    // grant, so bytes read past the reply must be kept for the login dialogue. There is no
    // RelayTo: the proxy peer plays the server itself.
    const std::string first = login.front().data; // "LOGIN\r\n", sent with the reply
    login.erase(login.begin());
    {
        LocalPeer proxy(Concat({Expect(Bytes({4, 1, 0x9D, 0x0A, 10, 1, 2, 3}) + "none" + Bytes({0})),
                                Send(kSocks4Granted + first)}, login));
        Use(PROXY_SOCKS4);
        EXPECT_TRUE(Run(proxy)) << proxy.Failure();
    }
    m_Connection.disconnect();
    {
        LocalPeer proxy(Concat({Expect(Bytes({5, 1, 0})), Send(Bytes({5, 0})), Expect(kSocks5Connect),
                                Send(kSocks5Granted + first)}, login));
        Use(PROXY_SOCKS5);
        EXPECT_TRUE(Run(proxy)) << proxy.Failure();
    }
}

TEST_F(Proxies, Socks4Refusals)
{
    // Refusal codes 0x5B, 0x5C and 0x5D, two of them cut to two bytes, plus a full reply whose
    // code is the grant but whose version byte is 4 instead of 0.
    for (const std::string& reply : {Bytes({0, 0x5B, 0, 0, 0, 0, 0, 0}), Bytes({0, 0x5C}), Bytes({0, 0x5D}),
                                     Bytes({4, 0x5A, 0, 0, 0, 0, 0, 0})}) {
        SCOPED_TRACE(testing::PrintToString(reply));
        LocalPeer proxy({Expect(Bytes({4, 1, 0x9D, 0x0A, 10, 1, 2, 3}) + "none" + Bytes({0})), Send(reply)});
        Use(PROXY_SOCKS4);
        // A refusal ends the phase at once, long before this deadline.
        EXPECT_FALSE(Run(proxy, kTarget, 30));
        // A timeout would fail the login as well, so the error text shows the refusal itself was
        // recognised.
        EXPECT_NE(m_Connection.errorText(), "Connection timed out");
    }
}

TEST_F(Proxies, Socks5WithoutAuthentication)
{
    LocalPeer server(LoginSteps());
    // The greeting offers one method, no authentication; the answer picks it and the CONNECT
    // follows.
    LocalPeer proxy({Expect(Bytes({5, 1, 0})), Send(Bytes({5, 0})), Expect(kSocks5Connect), Send(kSocks5Granted),
                     RelayTo(server.Port())});
    Use(PROXY_SOCKS5);
    EXPECT_TRUE(Run(proxy)) << proxy.Failure() << server.Failure();
    EXPECT_EQ(server.Failure(), "");
}

TEST_F(Proxies, Socks5WithUserAndPasswordKeepsThePasswordOutOfTheTrace)
{
    std::vector<std::string> traced;
    std::mutex lock;
    SetTraceSink([&](TraceKind, const std::string& text) {
        std::lock_guard<std::mutex> hold(lock);
        traced.push_back(text);
    });
    LocalPeer server(LoginSteps());
    // The greeting offers methods 0 and 2; choosing 2 brings the username/password exchange:
    // sub-version 1, length 5 and "alice", length 12 and "proxy-secret". The grant then comes in
    // two pieces, four bytes and six.
    LocalPeer proxy({Expect(Bytes({5, 2, 0, 2})), Send(Bytes({5, 2})),
                     Expect(Bytes({1, 5}) + "alice" + Bytes({12}) + "proxy-secret"), Send(Bytes({1, 0})),
                     Expect(kSocks5Connect), Send(kSocks5Granted.substr(0, 4)), PauseMs(50),
                     Send(kSocks5Granted.substr(4)), RelayTo(server.Port())});
    Use(PROXY_SOCKS5, "alice", "proxy-secret");
    EXPECT_TRUE(Run(proxy)) << proxy.Failure() << server.Failure();
    SetTraceSink({});
    EXPECT_FALSE(traced.empty());
    for (const std::string& text : traced) {
        EXPECT_EQ(text.find("proxy-secret"), std::string::npos) << text;
        // Neither the proxy password nor the prepared login password may appear in any traced
        // text.
        EXPECT_EQ(text.find(Prepared()), std::string::npos) << text;
    }
}

TEST_F(Proxies, Socks5Refusals)
{
    const std::string greeting = Bytes({5, 1, 0});
    const std::string authGreeting = Bytes({5, 2, 0, 2});
    // The exchange for user "u" and password "p": sub-version 1, then each text preceded by its
    // one-byte length.
    const std::string auth = Bytes({1, 1}) + "u" + Bytes({1}) + "p";
    struct Case {
        const char* name;
        bool withAuth;
        std::vector<PeerStep> steps;
    };
    std::vector<Case> cases = {
        {"wrong reply version", false, {Expect(greeting), Send(Bytes({4, 0}))}},
        {"no acceptable methods", false, {Expect(greeting), Send(Bytes({5, 0xFF}))}},
        {"method 01 not offered", false, {Expect(greeting), Send(Bytes({5, 1}))}},
        {"method 02 not offered", false, {Expect(greeting), Send(Bytes({5, 2}))}},
        {"unknown method", false, {Expect(greeting), Send(Bytes({5, 3}))}},
        {"auth sub-version", true, {Expect(authGreeting), Send(Bytes({5, 2})), Expect(auth), Send(Bytes({2, 0}))}},
        {"auth refused", true, {Expect(authGreeting), Send(Bytes({5, 2})), Expect(auth), Send(Bytes({1, 1}))}},
        {"connect reply version", false,
         {Expect(greeting), Send(Bytes({5, 0})), Expect(kSocks5Connect), Send(Bytes({4, 0, 0, 1, 0, 0, 0, 0, 0, 0}))}},
    };
    // Each non-zero CONNECT reply code from 1 to 9 is a refusal.
    for (int code = 1; code <= 9; ++code)
        cases.push_back({"connect reply code", false,
                         {Expect(greeting), Send(Bytes({5, 0})), Expect(kSocks5Connect),
                          Send(Bytes({5, code, 0, 1, 0, 0, 0, 0, 0, 0}))}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalPeer proxy(c.steps);
        if (c.withAuth)
            Use(PROXY_SOCKS5, "u", "p");
        else
            Use(PROXY_SOCKS5);
        EXPECT_FALSE(Run(proxy, kTarget, 30));
        EXPECT_NE(m_Connection.errorText(), "Connection timed out");
        // WaitDone and an empty Failure show the peer ran its script to the end and received
        // exactly what it expected, nothing more.
        EXPECT_TRUE(proxy.WaitDone());
        EXPECT_EQ(proxy.Failure(), "");
    }
}

TEST_F(Proxies, Socks5RefusesTextsItCannotEncode)
{
    // 300 bytes cannot fit the one-byte length of a SOCKS 5 domain name; the second block does the
    // same for a 256-byte user, one more than the field can hold.
    const std::string longHost(300, 'h');
    {
        LocalPeer proxy({Expect(Bytes({5, 1, 0})), Send(Bytes({5, 0}))});
        Use(PROXY_SOCKS5);
        EXPECT_FALSE(Run(proxy, longHost.c_str()));
        EXPECT_NE(m_Connection.errorText(), "Connection timed out");
        // The client gives up after the method answer: no CONNECT follows the greeting.
        EXPECT_EQ(proxy.Received(), Bytes({5, 1, 0})); // nothing after the greeting
    }
    {
        LocalPeer proxy({Expect(Bytes({5, 2, 0, 2})), Send(Bytes({5, 2}))});
        Use(PROXY_SOCKS5, std::string(256, 'u'), "p");
        EXPECT_FALSE(Run(proxy));
        EXPECT_NE(m_Connection.errorText(), "Connection timed out");
        // No username/password exchange is sent either; the greeting is all the proxy receives.
        EXPECT_EQ(proxy.Received(), Bytes({5, 2, 0, 2}));
    }
}

TEST_F(Proxies, SetProxyReplacesWhatWasStoredAndEmptyOrNullMeansNoUser)
{
    // The literal text "null" counts as no user, like the empty string. Each round first stores a
    // user and password, so the greeting offering only method 0 shows that the later setting
    // replaced them.
    for (const char* none : {"", "null"}) {
        SCOPED_TRACE(none);
        SetProxy(PROXY_SOCKS5, "127.0.0.1", 1, "alice", "secret");
        LocalPeer server(LoginSteps());
        LocalPeer proxy({Expect(Bytes({5, 1, 0})), Send(Bytes({5, 0})), Expect(kSocks5Connect), Send(kSocks5Granted),
                         RelayTo(server.Port())});
        Use(PROXY_SOCKS5, none, none);
        EXPECT_TRUE(Run(proxy)) << proxy.Failure();
        m_Connection.disconnect();
    }
    // No user: SOCKS 4 sends "none", HTTP no authorisation.
    SetProxy(PROXY_SOCKS4, "127.0.0.1", 1, "alice", "secret");
    // With an empty user but a password, SOCKS 4 still sends "none"; the two-byte refusal ends the
    // round.
    LocalPeer proxy({Expect(Bytes({4, 1, 0x9D, 0x0A, 10, 1, 2, 3}) + "none" + Bytes({0})), Send(Bytes({0, 0x5B}))});
    Use(PROXY_SOCKS4, "", "secret");
    EXPECT_FALSE(Run(proxy));
    EXPECT_EQ(proxy.Failure(), "");
}

// The exact CONNECT request sent to an HTTP proxy, ended by an empty line; the Proxy-Authorization
// header appears only when a value is given.
std::string HttpRequest(const std::string& authorisation = "")
{
    std::string r = "CONNECT 10.1.2.3:40202 HTTP/1.0\r\nPragma: no-cache\r\nCache-Control: no-cache\r\n"
                    "Accept: */*\r\nUser-Agent: Kelvor Network Layer\r\n";
    if (!authorisation.empty()) r += "Proxy-Authorization: Basic " + authorisation + "\r\n";
    return r + "\r\n";
}

TEST_F(Proxies, HttpConnectAndLoginThroughIt)
{
    // Any 2xx status is accepted, from HTTP 1.0 or 1.1, with or without headers, and with bare
    // newline line ends as well as CR LF.
    for (const char* reply : {"HTTP/1.0 200 Connection established\r\n\r\n",
                              "HTTP/1.1 200 OK\r\nVia: test\r\n\r\n", "HTTP/1.0 204 No Content\n\n"}) {
        SCOPED_TRACE(reply);
        LocalPeer server(LoginSteps());
        LocalPeer proxy({Expect(HttpRequest()), Send(reply), RelayTo(server.Port())});
        Use(PROXY_HTTP);
        EXPECT_TRUE(Run(proxy)) << proxy.Failure() << server.Failure();
        m_Connection.disconnect();
    }
}

TEST_F(Proxies, EmptyLinesEndTheHttpAnswerButNeverReachTheProtocolClient)
{
    // The server's first line shares a chunk with the proxy's answer; after the login the
    // server sends empty lines, which the protocol client must not see.
    std::vector<PeerStep> login = LoginSteps();
    const std::string first = login.front().data;
    login.erase(login.begin());
    // After the login the peer sends "X\r\n\r\n\nY\n\r\n": two text lines and three empty ones, of
    // which only X and Y may reach m_Owner.
    LocalPeer proxy(Concat({Expect(HttpRequest()), Send("HTTP/1.0 200 OK\r\n\r\n" + first)},
                           Concat(login, {Send("X\r\n\r\n\nY\n\r\n")})));
    Use(PROXY_HTTP);
    ASSERT_TRUE(Run(proxy)) << proxy.Failure();
    // Lines reach the owner through connection passes, so the test polls until both are there.
    ASSERT_TRUE(PollUntil([&] { return m_Owner.Lines().size() >= 2; }));
    EXPECT_EQ(m_Owner.Lines(), (std::vector<std::string>{"X", "Y"}));
}

TEST_F(Proxies, HttpBasicAuthorisationOfAnyLength)
{
    const std::string user(150, 'u');
    const std::string password(150, 'p');
    LocalPeer server(LoginSteps());
    // 150 + 1 + 150 = 301 bytes of "user:password", so the long value must be encoded whole into
    // the one header.
    LocalPeer proxy({Expect(HttpRequest(base64_encode((user + ":" + password).data(), 301))),
                     Send("HTTP/1.0 200 OK\r\n\r\n"), RelayTo(server.Port())});
    Use(PROXY_HTTP, user, password);
    EXPECT_TRUE(Run(proxy)) << proxy.Failure();
    m_Connection.disconnect();

    // The second peer expects the short header literally and answers 407, which must end the login
    // in failure although the request was right.
    LocalPeer short_(std::vector<PeerStep>{Expect(HttpRequest("YWxpY2U6c2VjcmV0")), Send("HTTP/1.0 407 Auth\r\n\r\n")});
    Use(PROXY_HTTP, "alice", "secret");
    EXPECT_FALSE(Run(short_));
    EXPECT_EQ(short_.Failure(), "");
}

TEST_F(Proxies, HttpRefusalsAreNeverAnOpenTunnel)
{
    // Non-2xx codes, a bare empty line, a non-HTTP banner, HTTP/2, a four-digit status and a
    // header before the status line: none may count as an open tunnel.
    for (const char* reply : {"HTTP/1.0 407 Proxy Authentication Required\r\n\r\n", "HTTP/1.0 502 Bad Gateway\r\n\r\n",
                              "HTTP/1.1 403 Forbidden\r\nX: y\r\n\r\n", "HTTP/1.0 301 Moved\r\n\r\n",
                              "\r\n", "SSH-2.0-OpenSSH\r\n\r\n", "HTTP/2 200\r\n\r\n", "HTTP/1.0 2000 OK\r\n\r\n",
                              "Via: x\r\nHTTP/1.0 200 OK\r\n\r\n"}) {
        SCOPED_TRACE(reply);
        LocalPeer proxy({Expect(HttpRequest()), Send(reply)});
        Use(PROXY_HTTP);
        EXPECT_FALSE(Run(proxy, kTarget, 30));
        EXPECT_NE(m_Connection.errorText(), "Connection timed out");
    }
    // A proxy that closes instead of answering.
    LocalPeer closing({Expect(HttpRequest()), CloseConnection()});
    EXPECT_FALSE(Run(closing, kTarget, 30));
    EXPECT_EQ(m_Connection.errorText(), "Connection reset by peer.");
}

TEST_F(Proxies, FtpProxyNegotiatesNothingAndTimesOut)
{
    // An empty script: the FTP kind sends nothing, so only the 0.4 second deadline ends the
    // attempt.
    LocalPeer proxy(std::vector<PeerStep>{});
    Use(PROXY_FTP);
    EXPECT_FALSE(Run(proxy, kTarget, 0.4));
    EXPECT_EQ(m_Connection.errorText(), "Connection timed out");
    EXPECT_EQ(proxy.Received(), "");
}

TEST_F(Proxies, RegistryRedirectThroughAProxyNeverStartsAnotherRegistryDialogue)
{
    // The tag goes into the CLIENT line the registry peer expects.
    g_VersionTag = "TAG";
    // The redirect names a host beginning with "registry": the new record must still log in.
    LocalPeer login(LoginSteps());
    LocalPeer registry({Send("REGISTRY\r\n"), ExpectLine("CLIENT TAG ID bob\r\n"),
                        Send("HOST registry.login.test PORT 4000\r\n")});
    // The second CONNECT: "registry.login.test" is 19 bytes, and the port bytes give 0x0F * 256 +
    // 0xA0 = 4000, the port named in the HOST line.
    const std::string toLogin = Bytes({5, 1, 0, 3, 19}) + "registry.login.test" + Bytes({0x0F, 0xA0});
    // One script per accepted connection, in order: first a relay to the registry peer, then one
    // to the login peer.
    LocalPeer proxy(std::vector<std::vector<PeerStep>>{
        {Expect(Bytes({5, 1, 0})), Send(Bytes({5, 0})), Expect(Bytes({5, 1, 0, 3, 11}) + "registry.hq" + kPortBytes),
         Send(kSocks5Granted), RelayTo(registry.Port())},
        {Expect(Bytes({5, 1, 0})), Send(Bytes({5, 0})), Expect(toLogin), Send(kSocks5Granted), RelayTo(login.Port())},
    });
    Use(PROXY_SOCKS5);
    // "registryregistry.hq" reaches the proxy as "registry.hq", 11 bytes, on port 40202: one
    // leading "registry" selects the registry dialogue and is removed from the host.
    EXPECT_TRUE(Run(proxy, "registryregistry.hq")) << proxy.Failure() << registry.Failure() << login.Failure();
    EXPECT_EQ(login.Failure(), "");
}

TEST(ProxySettings, TypeByName)
{
    const std::pair<const char*, int> cases[] = {{"PROXY_SOCKS4", PROXY_SOCKS4}, {"PROXY_SOCKS5", PROXY_SOCKS5},
                                                 {"PROXY_FTP", PROXY_FTP},       {"PROXY_HTTP", PROXY_HTTP},
                                                 {"proxy_http", PROXY_NONE},     {"", PROXY_NONE}};
    // Names match with case: "proxy_http" and "" give PROXY_NONE, while host and port are stored
    // for every name.
    for (const auto& [name, type] : cases) {
        SetProxyByName(name, "proxy.example", 8080, "", "");
        EXPECT_EQ(proxy_type(), type) << name;
        EXPECT_EQ(proxy_host(), "proxy.example");
        EXPECT_EQ(proxy_port(), 8080);
    }
    SetProxy(PROXY_NONE, "", 0, "", "");
}

TEST(Base64, StandardVectors)
{
    // Padding follows the input length mod 3: one leftover byte gives "==", two give "="; the last
    // case shows a zero byte and bytes above 0x7F are encoded as unsigned values.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {std::string("\xff\x00\x80", 3), "/wCA"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(base64_encode(in.data(), in.size()), out);
}

} // namespace
