// Checks of the scripted test server and the test proxies, played by a hand-made client.
#include "support/test_proxies.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <sys/socket.h>

using namespace testnet;

namespace {

// On failure this records a test error but returns an empty string, so the test keeps running.
std::string Line(LoopbackClient& client)
{
    std::string line;
    EXPECT_TRUE(client.ReadLine(&line)) << "no line from the server";
    return line;
}

// Reads exactly n bytes; a short read is reported and returns what arrived.
std::string Read(LoopbackClient& client, std::size_t n)
{
    std::string bytes;
    EXPECT_TRUE(client.ReadBytes(n, &bytes)) << "fewer than " << n << " bytes";
    return bytes;
}

// Two lowercase hex digits per byte, so binary proxy replies can be compared as readable text.
std::string Hex(const std::string& bytes)
{
    std::string text;
    char two[3];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        text += two;
    }
    return text;
}

// Plays the client's side of the login dialogue up to the PASS line; returns the seed.
std::string LoginUpToSeed(LoopbackClient& client, const std::string& user)
{
    // The server opens with LOGIN, and the client answers with PROTOCOL, then USER. The reply has
    // the form "SEED <seed>", and substr(5) drops that five-character prefix.
    EXPECT_EQ(Line(client), "LOGIN");
    client.SendLine("PROTOCOL 0.1");
    EXPECT_EQ(Line(client), "PROTOCOL OK");
    client.SendLine("USER " + user);
    std::string seed = Line(client);
    EXPECT_EQ(seed.rfind("SEED ", 0), 0u) << seed;
    return seed.substr(5);
}

} // namespace

TEST(TestServer, PassRuleAndPreparedPassword)
{
    // Digests computed outside the project; the build's default salt is assumed.
    const std::string prepared = "324e72765f32d93c6fbc47cf52a64ed3f9de9f96";
    if (std::string(TARNWICK_PASSWORD_SALT) == "Silver Harbour Lanterns") {
        EXPECT_EQ(PreparedPassword("secret"), prepared);
    }
    // The prepared form is case-sensitive in the password.
    EXPECT_NE(PreparedPassword("secret"), PreparedPassword("Secret"));

    // In these cases the pass length follows the seed: 16 gives 16, 40 gives 40, 7 gives 6, 1
    // gives empty and 64 gives 40. The seed length is rounded down to even and capped at a full
    // digest's 40 hex characters.
    const struct {
        std::string seed, prepared, pass;
    } cases[] = {
        { "0123456789abcdef", "secret", "cd9a3af24b421160" },
        { std::string(40, '7'), prepared, "571adea371cf8ced3585fbafb11ffcc7b60cccde" },
        { std::string(16, '7'), prepared, "e091f476398a7b75" },
        { std::string(7, '7'), prepared, "21c7b0" },
        { std::string(1, '7'), prepared, "" },
        { std::string(64, '7'), prepared, "c42983148d01abb4adf5538c6f6d01f2d555d2d7" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PassValue(c.seed, c.prepared), c.pass) << "seed of " << c.seed.size();
}

TEST(TestServer, LoginDialogueThenScript)
{
    TestScript script = LoginDialogue { .user = "bob", .password = "secret" }.Build();
    // SendTable sends the header, the column line, each row and then ".", as the loop below reads.
    // The Respond responder works at any point in the script.
    script.Expect("GETTEAM|ID=5")
        .SendTable("PLAYER|TEAM=5", "ID|NAME", { "1|Ann", "2|Bea" })
        .ExpectPattern(R"(GETNEWS\|DAY=\d+)")
        .Send("NEWS|TITLE=Hi")
        .Respond(Pattern(R"(@PING\|TIME=-?\d+)"), { "@PONG" });
    TestServer server(script);
    LoopbackClient client(server.Port());
    ASSERT_TRUE(client.Connected());

    std::string seed = LoginUpToSeed(client, "bob");
    // With no seed given, the dialogue uses its default seed.
    EXPECT_EQ(seed, LoginDialogue {}.seed);
    client.SendLine("PASS " + PassValue(seed, PreparedPassword("secret")));
    EXPECT_EQ(Line(client), "CONNECT OK");

    client.SendLine("@PING|TIME=-12");   // answered by the responder, the script keeps waiting
    EXPECT_EQ(Line(client), "@PONG");
    client.SendLine("GETTEAM|ID=5");
    for (const char* expected : { "PLAYER|TEAM=5", "ID|NAME", "1|Ann", "2|Bea", "." })
        EXPECT_EQ(Line(client), expected);
    client.SendLine("SOMETHING|ELSE=1"); // unexpected: recorded, the step still waits
    client.Send("GETNEWS|DA");           // a line in two pieces
    client.Send("Y=3\r\n");
    EXPECT_EQ(Line(client), "NEWS|TITLE=Hi");
    ASSERT_TRUE(server.WaitForScriptEnd());

    // Seven lines: PROTOCOL, USER, PASS, @PING, GETTEAM, the unexpected line and the rejoined
    // GETNEWS. Lines keep unexpected and responder-answered input but drop the line breaks, which
    // Bytes(0) still holds.
    EXPECT_EQ(server.Unexpected(), std::vector<std::string> { "SOMETHING|ELSE=1" });
    EXPECT_TRUE(server.WaitForLine(Pattern("GETNEWS.*")));
    std::vector<std::string> lines = server.Lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "PROTOCOL 0.1");
    EXPECT_EQ(lines[1], "USER bob");
    EXPECT_EQ(lines[6], "GETNEWS|DAY=3");
    EXPECT_NE(server.Bytes(0).find("GETNEWS|DAY=3\r\n"), std::string::npos);

    // Push writes outside the script, after the script has already ended.
    server.Push("CHAT|MSG=pushed");
    EXPECT_EQ(Line(client), "CHAT|MSG=pushed");
    client.Close();
    EXPECT_TRUE(server.WaitForPeerClose(0));
}

TEST(TestServer, WaitAfterAMarkSeesOnlyLaterLines)
{
    TestServer server;
    LoopbackClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    client.SendLine("GETNEWS|DAY=1");
    ASSERT_TRUE(server.WaitForLine("GETNEWS|DAY=1"));

    // A mark is the count of lines recorded so far, 1 after the single GETNEWS.
    const std::size_t mark = server.Mark();
    EXPECT_EQ(mark, 1u);
    // The line before the mark does not satisfy a wait after it.
    EXPECT_FALSE(server.WaitForLineAfter(mark, "GETNEWS|DAY=1", Millis(100)));
    client.SendLine("GETTEAM|ID=5");
    client.SendLine("GETNEWS|DAY=1");
    EXPECT_TRUE(server.WaitForLineAfter(mark, "GETNEWS|DAY=1"));
    EXPECT_TRUE(server.WaitForLineAfter(mark, Pattern(R"(GETTEAM\|ID=\d+)")));
    // A fresh mark with no later traffic times out false even for a broad pattern.
    EXPECT_FALSE(server.WaitForLineAfter(server.Mark(), Pattern("GET.*"), Millis(50)));
}

TEST(TestServer, APushAfterAnAnswerFollowsIt)
{
    // The answer waits out a pause, so a push that did not wait for it would overtake it.
    TestServer server(TestScript().Expect("GETTEAM|ID=5").Pause(Millis(300)).Send("TEAM|ID=5"));
    LoopbackClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    const std::size_t mark = server.Mark();
    client.SendLine("GETTEAM|ID=5");
    ASSERT_TRUE(server.WaitForLineAfter(mark, "GETTEAM|ID=5"));
    // This returns only after the scripted answer to the line has gone out, past the 300 ms pause,
    // so the push below is queued behind it.
    ASSERT_TRUE(server.WaitForAnswerAfter(mark, "GETTEAM|ID=5"));
    server.Push("TEAM|ID=5|STATUS=pushed");
    EXPECT_EQ(Line(client), "TEAM|ID=5");
    EXPECT_EQ(Line(client), "TEAM|ID=5|STATUS=pushed");
    // An answer before the mark does not satisfy a wait after it.
    EXPECT_FALSE(server.WaitForAnswerAfter(server.Mark(), "GETTEAM|ID=5", Millis(50)));
}

TEST(TestServer, LoginOutcomes)
{
    const struct {
        LoginOutcome outcome;
        const char* answer;
    } cases[] = {
        { LoginOutcome::Refuse, "CONNECT FAIL|MSG=No entry" },
        { LoginOutcome::AlreadyLoggedIn, "CONNECT FAIL|MSG=ID already exists!" },
        { LoginOutcome::ErrorCode, "@ERR|MSG=No entry|CODE=12" },
        { LoginOutcome::RefuseBare, "CONNECT FAIL" },
    };
    for (const auto& c : cases) {
        // After a correct PASS, each outcome picks the server's reply. The message fills MSG in
        // two of the four replies shown.
        TestServer server(LoginDialogue { .user = "bob", .password = "pw", .outcome = c.outcome, .message = "No entry" }
                              .Build());
        LoopbackClient client(server.Port());
        std::string seed = LoginUpToSeed(client, "bob");
        client.SendLine("PASS " + PassValue(seed, PreparedPassword("pw")));
        EXPECT_EQ(Line(client), c.answer);
    }

    // A wrong PASS is refused and the server answers nothing more.
    TestServer server(LoginDialogue { .user = "bob", .password = "pw" }.Build().Send("NEVER"));
    LoopbackClient client(server.Port());
    std::string seed = LoginUpToSeed(client, "bob");
    client.SendLine("PASS " + PassValue(seed, PreparedPassword("other")));
    EXPECT_EQ(Line(client), "CONNECT FAIL|MSG=Wrong user name or password");
    std::string more;
    EXPECT_FALSE(client.ReadLine(&more, Millis(200)));
    EXPECT_EQ(server.Unexpected().size(), 1u);
    EXPECT_FALSE(server.ScriptFinished(0));

    // Silent: no answer to a good PASS.
    TestServer silent(LoginDialogue { .password = "pw", .outcome = LoginOutcome::Silent }.Build());
    LoopbackClient quiet(silent.Port());
    seed = LoginUpToSeed(quiet, "anyone");
    quiet.SendLine("PASS " + PassValue(seed, PreparedPassword("pw")));
    EXPECT_FALSE(quiet.ReadLine(&more, Millis(200)));
    EXPECT_TRUE(silent.Unexpected().empty());
}

TEST(TestServer, RegistryRedirectsToAnotherServer)
{
    TestServer game(LoginDialogue { .user = "bob", .password = "pw" }.Build());
    TestServer registry(RegistryDialogue { .versionTag = "1.0.3", .user = "bob", .redirectPort = game.Port() }.Build());

    LoopbackClient client(registry.Port());
    EXPECT_EQ(Line(client), "REGISTRY");
    // The CLIENT line carries the version tag and the user, and the answer names the game server's
    // port.
    client.Send("CLIENT 1.0.3 ID bob\r\n");
    EXPECT_EQ(Line(client), "HOST 127.0.0.1 PORT " + std::to_string(game.Port()));
    EXPECT_TRUE(registry.WaitForScriptEnd());
    client.Close();
    EXPECT_TRUE(registry.WaitForPeerClose(0));
    // Bytes(0) holds exactly the one line sent, so the registry received nothing else.
    EXPECT_EQ(registry.Bytes(0), "CLIENT 1.0.3 ID bob\r\n");

    LoopbackClient second(game.Port());
    EXPECT_EQ(Line(second), "LOGIN");

    // FAILURE instead of a redirect; a CLIENT line that does not fit.
    TestServer failing(RegistryDialogue { .failure = "Server closed for the night" }.Build());
    LoopbackClient one(failing.Port());
    EXPECT_EQ(Line(one), "REGISTRY");
    one.Send("CLIENT x ID y\r\n");
    EXPECT_EQ(Line(one), "FAILURE Server closed for the night");

    // A dialogue cut short with another ending.
    TestServer odd(RegistryDialogue {}.Build().Truncate(2).Send("HOST 127.0.0.1 4000"));
    LoopbackClient three(odd.Port());
    EXPECT_EQ(Line(three), "REGISTRY");
    three.Send("CLIENT 1.0 ID bob\r\n");
    EXPECT_EQ(Line(three), "HOST 127.0.0.1 4000");

    TestServer strict(RegistryDialogue { .user = "bob", .redirectPort = 1 }.Build());
    LoopbackClient two(strict.Port());
    EXPECT_EQ(Line(two), "REGISTRY");
    // The user match is case-sensitive: "BOB" does not fit "bob".
    two.Send("CLIENT 1.0 ID BOB\r\n");
    EXPECT_EQ(Line(two), "FAILURE Unknown client");
}

TEST(TestServer, CloseGarbageAndSplitLines)
{
    TestScript script;
    // "LOGIN\r\n" is split over three writes with pauses, and the client's ReadLine joins the
    // pieces. The non-text bytes pass through unchanged as a line of their own.
    script.SendRaw("LOG").Pause(Millis(100)).SendRaw("IN\r").Pause(Millis(50)).SendRaw("\n\x01\xff\n").Close();
    TestServer server(script);
    LoopbackClient client(server.Port());
    EXPECT_EQ(Line(client), "LOGIN");
    EXPECT_EQ(Line(client), "\x01\xff");
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(server.WaitForScriptEnd());
    // The script closed first, so the server does not count the connection as closed by its peer.
    EXPECT_FALSE(server.PeerClosed(0));

    // Stall keeps the connection open after HELLO until CloseConnections drops it from the server
    // side.
    TestServer dropping(TestScript {}.Send("HELLO").Stall());
    LoopbackClient other(dropping.Port());
    EXPECT_EQ(Line(other), "HELLO");
    dropping.CloseConnections();
    EXPECT_TRUE(other.WaitClosed());
}

TEST(TestProxies, Socks4BytesAndRelay)
{
    TestServer server(TestScript {}.Send("LOGIN").Expect("PROTOCOL 0.1").Send("PROTOCOL OK"));
    TestProxy proxy({ .kind = ProxyKind::Socks4 });
    LoopbackClient client(proxy.Port());
    uint16_t port = server.Port();
    // The port is written high byte first. The explicit lengths keep the embedded NUL bytes that a
    // plain literal would cut the string at.
    std::string request = std::string("\x04\x01", 2) + char(port >> 8) + char(port & 0xff)
        + std::string("\x7f\x00\x00\x01none\x00", 9);
    client.Send(request);
    EXPECT_EQ(Hex(Read(client, 8)), "005a000000000000");
    EXPECT_EQ(Line(client), "LOGIN");
    client.SendLine("PROTOCOL 0.1");
    EXPECT_EQ(Line(client), "PROTOCOL OK");
    EXPECT_EQ(proxy.Received(), request);
    EXPECT_TRUE(proxy.Tunnelled());

    // The server's first line is held back until the reply has been read, so a client that
    // reads late still gets the reply in a chunk of its own.
    LoopbackClient late(proxy.Port());
    late.Send(request);
    // The proxy must hold the server's first line until the client has read the 8-byte reply.
    ASSERT_TRUE(proxy.WaitForHeldBack(1)); // "LOGIN" waits at the proxy, the reply unread
    int fd = late.Fd();
    char chunk[256];
    EXPECT_EQ(::recv(fd, chunk, sizeof chunk, 0), 8);
    ASSERT_TRUE(WaitReadable(fd, Millis(5000)));
    EXPECT_EQ(::recv(fd, chunk, sizeof chunk, 0), 6); // "LOGIN\n"

    // The 4a form names the host; a refusal code is passed on and nothing is relayed.
    TestProxy refusing({ .kind = ProxyKind::Socks4, .targetPort = server.Port(), .socks4Code = 0x5B });
    LoopbackClient refused(refusing.Port());
    // 24 bytes: 8 of header, 3 for the user id and its NUL, and 13 for the host name and its NUL.
    // targetPort is set because the request names a host rather than the test server's address.
    std::string named = std::string("\x04\x01\x9d\x0a\x00\x00\x00\x01jo\x00game.invalid\x00", 24);
    refused.Send(named);
    EXPECT_EQ(Hex(Read(refused, 8)), "005b000000000000");
    // Received is compared only after the proxy has recorded every byte of the request.
    EXPECT_TRUE(refusing.WaitForBytes(named.size()));
    EXPECT_EQ(refusing.Received(), named);
    EXPECT_FALSE(refusing.Tunnelled());
}

TEST(TestProxies, Socks5WithPasswordAndRefusals)
{
    TestServer server(TestScript {}.Send("LOGIN"));
    TestProxy proxy({ .kind = ProxyKind::Socks5, .targetPort = server.Port(), .user = "jo", .password = "pw" });
    LoopbackClient client(proxy.Port());
    // The greeting offers two methods and the proxy picks the password method. User and password
    // then go out length-prefixed, each byte count before its two characters.
    client.Send(std::string("\x05\x02\x00\x02", 4));
    EXPECT_EQ(Hex(Read(client, 2)), "0502");
    client.Send(std::string("\x01\x02jo\x02pw", 7));
    EXPECT_EQ(Hex(Read(client, 2)), "0100");
    std::string connect = std::string("\x05\x01\x00\x03\x09", 5) + "127.0.0.1" + "\x9d\x0a";
    client.Send(connect);
    EXPECT_EQ(Hex(Read(client, 10)), "05000001" "7f000001" "0000");
    EXPECT_EQ(Line(client), "LOGIN");
    // Received covers only what the client sent before the tunnel opened: greeting, credentials
    // and connect request.
    EXPECT_EQ(proxy.Received().size(), 4u + 7u + connect.size());

    // Replies chosen by the test: wrong password, no acceptable method, a refused connect,
    // garbage instead of the method reply.
    const struct {
        TestProxyOptions options;
        std::string greeting;
        std::string answer;
    } cases[] = {
        { { .user = "jo", .password = "other" }, std::string("\x05\x02\x00\x02", 4), "0502" },
        { { .user = "jo", .password = "pw" }, std::string("\x05\x01\x00", 3), "05ff" },
        { { .socks5Method = 0x01 }, std::string("\x05\x01\x00", 3), "0501" },
        { { .faultAt = ProxyStage::Greeting, .garbage = "zz" }, std::string("\x05\x01\x00", 3), "7a7a" },
    };
    for (const auto& c : cases) {
        TestProxy odd(c.options);
        LoopbackClient probe(odd.Port());
        probe.Send(c.greeting);
        EXPECT_EQ(Hex(Read(probe, 2)), c.answer);
    }
    TestProxy wrongPassword({ .user = "jo", .password = "other" });
    LoopbackClient probe(wrongPassword.Port());
    probe.Send(std::string("\x05\x02\x00\x02", 4));
    Read(probe, 2);
    probe.Send(std::string("\x01\x02jo\x02pw", 7));
    // A wrong password gets past the method choice and is refused only in the credentials reply,
    // with a non-zero second byte.
    EXPECT_EQ(Hex(Read(probe, 2)), "0101");

    TestProxy refusing({ .socks5Reply = 5 });
    LoopbackClient refused(refusing.Port());
    refused.Send(std::string("\x05\x01\x00", 3));
    Read(refused, 2);
    refused.Send(connect);
    // The connect reply carries the configured code, only its first two bytes are read, and no
    // tunnel opens.
    EXPECT_EQ(Hex(Read(refused, 2)), "0505");
    EXPECT_FALSE(refusing.Tunnelled());
}

TEST(TestProxies, HttpConnectWithBasicAuth)
{
    TestServer server(TestScript {}.Send("LOGIN"));
    TestProxy proxy({ .kind = ProxyKind::Http, .targetPort = server.Port(), .user = "jo", .password = "pw" });
    std::string head = "CONNECT game.example:4000 HTTP/1.0\r\nUser-Agent: Kelvor Network Layer\r\n";

    LoopbackClient client(proxy.Port());
    client.Send(head + "Proxy-Authorization: Basic " + Base64("jo:pw") + "\r\n\r\n");
    // The status line and an empty line end the proxy's answer, and then the relayed server line
    // follows.
    EXPECT_EQ(Line(client), "HTTP/1.0 200 Connection established");
    EXPECT_EQ(Line(client), "");
    EXPECT_EQ(Line(client), "LOGIN");
    // The proxy records the request headers exactly as sent, including the encoded credentials.
    EXPECT_EQ(proxy.Received(), head + "Proxy-Authorization: Basic am86cHc=\r\n\r\n");

    LoopbackClient stranger(proxy.Port());
    stranger.Send(head + "\r\n");
    // Without a Proxy-Authorization header, the proxy answers 407 with a Basic challenge.
    EXPECT_EQ(Line(stranger), "HTTP/1.0 407 Proxy Authentication Required");
    EXPECT_EQ(Line(stranger), "Proxy-Authenticate: Basic realm=\"test\"");
    EXPECT_EQ(Line(stranger), "");
    EXPECT_FALSE(stranger.WaitClosed(Millis(200))); // the proxy waits for the client to give up
    // Index 1 is the second connection to this proxy, the one that was refused.
    EXPECT_FALSE(proxy.Tunnelled(1));

    // httpStatus replaces the success line, and with no user configured the request needs no
    // credentials.
    TestProxy gateway({ .kind = ProxyKind::Http, .targetPort = server.Port(), .httpStatus = "HTTP/1.1 502 Bad Gateway" });
    LoopbackClient third(gateway.Port());
    third.Send(head + "\r\n");
    EXPECT_EQ(Line(third), "HTTP/1.1 502 Bad Gateway");
    EXPECT_EQ(Line(third), "");
    EXPECT_FALSE(gateway.Tunnelled());

    // Padding grows as the input shrinks below three bytes: one byte gives two '=', two bytes give
    // one, three bytes give none.
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("a"), "YQ==");
    EXPECT_EQ(Base64("ab"), "YWI=");
    EXPECT_EQ(Base64("abc"), "YWJj");
}
