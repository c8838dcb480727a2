// The registry and login dialogues, line by line against loopback peers, and the preparation
// of what they send.
#include <gtest/gtest.h>

#include <cstring>

#include "net/net_fixture.h"
#include "net/version_tag.h"
#include "platform/trace.h"
#include "support/test_server.h"

namespace {

using Kelvor::Net::Connection;

// Digests below were computed outside the project (SHA-1 of the text shown).
constexpr const char* kDefaultSalt = "Silver Harbour Lanterns";
constexpr const char* kSecretPrepared = "32a6fd74f49da9c67b7a5b3510cbf02edad23bae"; // salt + "secret"

TEST(LoginPreparation, UserNameInLowerCaseAndPasswordHashedWithTheSalt)
{
    // Lower-casing leaves underscores, hyphens and digits as they are.
    EXPECT_EQ(PrepareUserName("BoB_Smith-99"), "bob_smith-99");
    // A 300-character name is not cut short: every character comes back, only lowered.
    const std::string longName(300, 'Q');
    EXPECT_EQ(PrepareUserName(longName), std::string(300, 'q'));

    // Credentials from the command line are already prepared.
    EXPECT_EQ(PreparePassword("ignored", true, "0123abcd"), "0123abcd");
    // Without the command-line flag the third argument plays no part, so the result matches the
    // one-argument form.
    EXPECT_EQ(PreparePassword("secret", false, "0123abcd"), PreparePassword("secret"));
    // The expected digest holds only for kDefaultSalt, so a build with another
    // TARNWICK_PASSWORD_SALT skips the digest comparison.
    if (std::string(TARNWICK_PASSWORD_SALT) != kDefaultSalt) GTEST_SKIP() << "built with another salt";
    EXPECT_EQ(PreparePassword("secret"), kSecretPrepared);
}

TEST(LoginPreparation, PassValueIsTheEvenPrefixOfTheSeedsDigest)
{
    // The table shows the pass length as the seed length rounded down to even, capped at 40. For
    // example, 0 and 1 give 0, 15 gives 14, 39 gives 38, and 41 or 500 give 40. The first two rows
    // share a seed but differ in the prepared password, so that password also enters the result.
    struct Case {
        std::string seed, prepared, pass;
    } cases[] = {
        {"0123456789abcdef", "secret", "cd9a3af24b421160"},
        {"", kSecretPrepared, ""},
        {"a", kSecretPrepared, ""},
        {"ab", kSecretPrepared, "99"},
        {"0123456789abcde", kSecretPrepared, "afdb4b84e284e7"},
        {"0123456789abcdef", kSecretPrepared, "3e227ca4527aea5b"},
        {std::string(39, 's'), kSecretPrepared, "a1ad6bd97311a224dfc5a527b6cb906316b101"},
        {std::string(40, 's'), kSecretPrepared, "06a116058509691e47a98c12da21b9b7f722d8a4"},
        {std::string(41, 's'), kSecretPrepared, "1f8e3e505bceedac4da60e338d27ff0b2eca4ee7"},
        {std::string(500, 's'), kSecretPrepared, "9f0b11f156cd00b2d993b94a1c94c6ac3e531583"},
    };
    for (const Case& c : cases) {
        // Long seeds would make an unreadable trace, so the seed is named by its length only.
        SCOPED_TRACE("seed of " + std::to_string(c.seed.size()) + " with " + c.prepared);
        EXPECT_EQ(LoginPassValue(c.seed, c.prepared), c.pass);
    }
}

class Dialogues : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // The registry dialogue sends this tag back verbatim in its CLIENT line, which
        // RegistryNamesTheLoginServer expects character for character.
        g_VersionTag = "QUORVINE-RETAIL-0.813-1.009";
    }
    // Connects with the test user and a short deadline.
    bool Login(Connection& connection, const std::string& host, int port, double deadline = 10)
    {
        // The prepared text is kept in a local so that the pointer handed to connect stays valid
        // for the whole call.
        const std::string prepared = Prepared();
        return connection.connect(host.c_str(), port, kUser, prepared.c_str(), nullptr, deadline);
    }
};

TEST_F(Dialogues, LoginLineByLineThenProtocolLinesGoToTheOwner)
{
    // A 40-character seed goes through the login. An empty line then follows WELCOME, and the
    // server expects NEXT back.
    LocalPeer server(Concat(LoginSteps(std::string(40, '7')), {Send("WELCOME|A=1\r\n\r\n"), ExpectLine("NEXT\n")}));
    RecordingOwner owner;
    Connection connection(&owner);
    ASSERT_TRUE(Login(connection, "127.0.0.1", server.Port())) << server.Failure();
    EXPECT_EQ(server.Failure(), "");
    EXPECT_EQ(connection.record()->mode, MODE_LOGGED_IN);
    ASSERT_TRUE(PollUntil([&] { return !owner.Lines().empty(); }));
    // The empty line after WELCOME is not handed on: the owner sees exactly one line.
    EXPECT_EQ(owner.Lines(), std::vector<std::string>{"WELCOME|A=1"});
    // A line given to receive reaches the server with a bare "\n" appended, as the ExpectLine
    // above requires.
    connection.receive("NEXT");
    EXPECT_TRUE(server.WaitDone());
    EXPECT_TRUE(PollUntil([&] { return server.Received().find("NEXT\n") != std::string::npos; }));
}

TEST_F(Dialogues, KeywordsOfTheLoginIgnoreCaseAndStrayLinesAreSkipped)
{
    // The keywords come in three cases: upper, lower and mixed. The separator after each keyword
    // varies among space, comma, pipe and tab, and the stray HELLO line draws no answer. The
    // client's own lines stay upper case.
    LocalPeer server({
        Send("HELLO THERE\r\n"),
        Send("login\r\n"),
        ExpectLine("PROTOCOL 0.1\n"),
        Send("protocol,ok\r\n"),
        ExpectLine("USER bob\n"),
        Send("Seed\tabcd\r\n"),
        ExpectLine("PASS " + testnet::PassValue("abcd", Prepared()) + "\n"),
        Send("connect|ok\r\n"),
    });
    RecordingOwner owner;
    Connection connection(&owner);
    EXPECT_TRUE(Login(connection, "127.0.0.1", server.Port())) << server.Failure();
}

TEST_F(Dialogues, ALineThatDoesNotFitStartsTheLoginOver)
{
    // Each bad line sends the client back to waiting for LOGIN. The last LOGIN is answered but
    // never finished, so only the deadline ends connect.
    LocalPeer server({
        Send("LOGIN\r\n"), ExpectLine("PROTOCOL 0.1\n"),
        Send("PROTOCOL NO\r\n"),               // back to the start
        Send("LOGIN\r\n"), ExpectLine("PROTOCOL 0.1\n"),
        Send("PROTOCOL OK\r\n"), ExpectLine("USER bob\n"),
        Send("SEED\r\n"),                      // no seed: back to the start
        Send("LOGIN\r\n"), ExpectLine("PROTOCOL 0.1\n"),
        Send("PROTOCOL OK\r\n"), ExpectLine("USER bob\n"),
        Send("SEED 00\r\n"), ExpectLine("PASS " + testnet::PassValue("00", Prepared()) + "\n"),
        Send("CONNECT\r\n"),                   // no second token: back to the start, no error
        Send("LOGIN\r\n"), ExpectLine("PROTOCOL 0.1\n"),
    });
    RecordingOwner owner;
    Connection connection(&owner);
    // A short deadline keeps the test quick, since the script never completes a login.
    EXPECT_FALSE(Login(connection, "127.0.0.1", server.Port(), 2.0));
    // A CONNECT with no second token is not treated as a refusal, so the timeout is the error that
    // is reported.
    EXPECT_EQ(connection.errorText(), "Connection timed out");
    EXPECT_EQ(server.Failure(), "");
    // The script ran to its end: every restart above was actually reached.
    EXPECT_TRUE(server.ScriptDone());
}

TEST_F(Dialogues, EachRefusalFailsWithItsText)
{
    // The "ID already exists" text matches in any case and maps to a fixed message. Any other MSG
    // value passes through, and a MSG without a value gives empty text. An @ERR reply reports its
    // CODE, not its MSG, and an unknown reply gives empty text.
    struct Case {
        const char* reply;
        const char* errorText;
    } cases[] = {
        {"CONNECT FAIL|MSG=ID already exists!\r\n", "You are already logged in!"},
        {"CONNECT FAIL|MSG=id ALREADY exists!\r\n", "You are already logged in!"},
        {"CONNECT FAIL|MSG=Wrong password\r\n", "Wrong password"},
        {"CONNECT FAIL|MSG\r\n", ""},
        {"CONNECT FAIL\r\n", ""},
        {"@ERR|MSG=Account locked|CODE=12\r\n", "12"},
        {"@ERR|MSG=Account locked|WHY=12\r\n", ""},
        {"CONNECT @ERR|MSG=Account locked|CODE=7\r\n", "7"},
        {"SOMETHING ELSE\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        std::vector<PeerStep> steps = LoginSteps();
        // The refusal takes the place of the final login step.
        steps.back() = Send(c.reply);
        LocalPeer server(steps);
        // A stale value proves that every refusal overwrites the text, including the cases that
        // expect it empty.
        g_LoginErrorText = "stale";
        RecordingOwner owner;
        Connection connection(&owner);
        EXPECT_FALSE(Login(connection, "127.0.0.1", server.Port()));
        EXPECT_EQ(g_LoginErrorText, c.errorText);
        EXPECT_FALSE(connection.isOpen());
        // A refusal ends connect at once rather than by running out of time.
        EXPECT_NE(connection.errorText(), "Connection timed out");
        EXPECT_EQ(server.Failure(), "");
    }
}

TEST_F(Dialogues, RegistryNamesTheLoginServer)
{
    LocalPeer login(LoginSteps());
    LocalPeer registry({
        Send("REGISTRY\r\n"),
        ExpectLine("CLIENT QUORVINE-RETAIL-0.813-1.009 ID bob\r\n"),
        Send("HOST 127.0.0.1 PORT " + std::to_string(login.Port()) + "\r\n"),
    });
    RecordingOwner owner;
    Connection connection(&owner);
    // A host text beginning with "registry" selects the registry dialogue. The rest of the text is
    // the address to connect to.
    ASSERT_TRUE(Login(connection, "registry127.0.0.1", registry.Port())) << registry.Failure() << login.Failure();
    EXPECT_EQ(registry.Failure(), "");
    EXPECT_EQ(login.Failure(), "");
    // After the hand-over the record is no longer marked as a registry connection.
    EXPECT_FALSE(connection.record()->registry);
    EXPECT_EQ(connection.record()->mode, MODE_LOGGED_IN);
    // The registry connection was given up.
    EXPECT_TRUE(PollUntil([&] { return registry.PeerClosed(); }));
    // Closing the registry connection does not reach the owner as a close.
    EXPECT_EQ(owner.Closes(), 0);
}

TEST_F(Dialogues, RegistryFailureAndIgnoredLines)
{
    {
        // All three lines arrive in one chunk. The lower-case keyword is ignored, unlike the login
        // keywords, as is the HOST line with no PORT. FAILURE keeps only its text, without the
        // leading spaces.
        LocalPeer registry({Send("registry\r\nHOST 127.0.0.1\r\nFAILURE   Servers closed today\r\n")});
        RecordingOwner owner;
        Connection connection(&owner);
        EXPECT_FALSE(Login(connection, "registry127.0.0.1", registry.Port()));
        EXPECT_EQ(g_RegistryFailureText, "Servers closed today");
        EXPECT_EQ(registry.Received(), ""); // the lower-case keyword was not answered
        // A FAILURE line ends the attempt before the deadline.
        EXPECT_NE(connection.errorText(), "Connection timed out");
    }
    {
        // A HOST line without PORT changes nothing: the phase runs out of time.
        LocalPeer registry({Send("REGISTRY\r\n"), ExpectLine("CLIENT QUORVINE-RETAIL-0.813-1.009 ID bob\r\n"),
                            Send("HOST 127.0.0.1 SPORT 1\r\nHOST 127.0.0.1 PORT x\r\n")});
        RecordingOwner owner;
        Connection connection(&owner);
        // Neither HOST line is taken, so the short deadline is what ends the wait.
        EXPECT_FALSE(Login(connection, "registry127.0.0.1", registry.Port(), 0.5));
        EXPECT_EQ(connection.errorText(), "Connection timed out");
        EXPECT_EQ(registry.Failure(), "");
    }
}

TEST_F(Dialogues, APlainHostStartsTheLoginNotTheRegistry)
{
    // The host text is not "registry..." so the first line expected is LOGIN.
    LocalPeer server(Concat({Send("REGISTRY\r\n")}, LoginSteps()));
    RecordingOwner owner;
    Connection connection(&owner);
    EXPECT_TRUE(Login(connection, "127.0.0.1", server.Port())) << server.Failure();
    // No CLIENT line was sent, which shows that the REGISTRY line was skipped as a stray line.
    EXPECT_EQ(server.Received().find("CLIENT"), std::string::npos);
}

TEST_F(Dialogues, SecretsNeverReachTheTrace)
{
    std::vector<std::string> traced;
    // The sink may be called from the connection's thread as well as from this one, so every
    // append is locked.
    std::mutex lock;
    SetTraceSink([&](TraceKind, const std::string& text) {
        std::lock_guard<std::mutex> hold(lock);
        traced.push_back(text);
    });
    const std::string seed = "5eed5eed5eed5eed";
    // The @ERR line after the login makes the client trace a server line as well.
    LocalPeer server(Concat(LoginSteps(seed), {Send("@ERR|MSG=x|CODE=1\r\n")}));
    RecordingOwner owner;
    Connection connection(&owner);
    EXPECT_TRUE(Login(connection, "127.0.0.1", server.Port()));
    connection.disconnect();
    // The sink is removed before the check, because it captures traced by reference.
    SetTraceSink({});

    // Each form of the password is checked: as typed, as prepared, and as the pass value derived
    // from the seed.
    const std::string secrets[] = {kTypedPassword, Prepared(), testnet::PassValue(seed, Prepared())};
    for (const std::string& text : traced)
        for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

} // namespace
