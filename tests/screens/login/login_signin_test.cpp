// Signing in as a user does, against scripted servers on loopback: the direct road to a game
// server, the registry road to the lobby, the failure texts, and attempts that overlap.
#include "login_fixture.h"

#include "data/accessors.h"
#include "net/connection_object.h"
#include "screens/login/login_attempt.h"
#include "screens/login/login_details.h"
#include "screens/login/login_globals.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace testnet;

namespace {

constexpr const char* kTag = "QUORVINE-RETAIL-0.813-1.009";
const std::string kNetworkError = "Failed\nNetwork error";

// Call it before the app and its attempt are made; ConnectedViaRegistry runs it through a comma
// expression for this, because fx is built in its initializer list.
void ShortWaits()
{
    Kelvor::Net::SetConnectDeadline(3);
    SetWaitLimitForTests(1500);
}

// Details for the direct road to a plain loopback host. The default password holds a "|" so the
// tests see it pass intact through request lines that use "|" between fields.
std::string Direct(uint16_t port, const std::string& password = "a|b", const std::string& user = "Fred",
                   const std::string& remember = "1")
{
    return DetailsFile(remember, password, user, "127.0.0.1", std::to_string(port));
}

// The "registry" prefix on the host sends the attempt through the registry road; the user and
// password match what RegistryRoad's dialogues expect.
std::string ViaRegistry(uint16_t port, const std::string& password = "pw")
{
    return DetailsFile("1", password, "fred", "registry127.0.0.1", std::to_string(port));
}

// A login server behind a registry server that sends the client on to it.
struct RegistryRoad {
    // login is declared before registry so its port already exists when the registry dialogue is
    // told where to redirect; swapping the two would read the port of a server not yet built.
    TestServer login{LoginDialogue{.user = "fred", .password = "pw"}.Build()};
    TestServer registry{RegistryDialogue{.versionTag = kTag, .user = "fred", .redirectPort = login.Port()}.Build()};
};

void Enter(AppHarness& app);

// Signed in through the registry road, the login screen now waiting for the greeting.
struct ConnectedViaRegistry : RegistryRoad {
    // The RegistryRoad base is built first, so registry.Port() is valid here, and the comma
    // expression sets the short limits before the details and app exist.
    ConnectedViaRegistry() : fx((ShortWaits(), WithDetails(ViaRegistry(registry.Port()))))
    {
        Enter(fx.app);
        // connected stays false if the attempt never reaches a connect result of 1 within the wait
        // limit; tests assert on it instead of failing inside the constructor.
        connected = StepUntil(fx.app, [] { return g_ConnectResult == 1; });
    }
    LoginApp fx;
    bool connected = false;
};

void Enter(AppHarness& app)
{
    // Opens the options panel and presses its enter button, starting an attempt with whatever the
    // boxes hold.
    ClickOn(app, "LoginBut");
    ClickOn(app, "OpEnterBut");
}

// Starts an attempt, waits until the server has the login and no answer, and cancels it.
void CancelOnceLoggingIn(AppHarness& app, const TestServer& server)
{
    Enter(app);
    // ScriptFinished(0) means the first connection has run through its whole script, which callers
    // cut short before the reply, so the login has been read and no answer has gone out.
    ASSERT_TRUE(StepUntil(app, [&] { return server.ScriptFinished(0); }));
    ClickOn(app, "ConCancel");
}

bool WaitForFailure(AppHarness& app)
{
    return StepUntil(app, [&] { return Shown(app, "ErrorPopUp"); });
}

} // namespace

TEST(LoginSignIn, DirectRoadIdentifiesAndGoesHome)
{
    ShortWaits();
    // Besides the login, the dialogue must see these three requests; their order and place are
    // checked below.
    TestServer server(LoginDialogue{.password = "a|b"}.Build()
                          .Expect("IAM|MID=Fred").Expect("READY").Expect("GETTIME"));
    // A "|" in the user name cannot add a field to the request line.
    LoginApp fx(WithDetails(Direct(server.Port(), "a|b", "Fr|ed")));
    AppHarness& app = fx.app;
    EXPECT_EQ(TextOf(app, "username"), "Fr|ed");
    EXPECT_EQ(TextOf(app, "password"), "a|b");  // a "|" survives being put into the box

    ClickOn(app, "LoginBut");
    EXPECT_TRUE(Shown(app, "OptionsPopUp"));
    ClickNow(app, "OpEnterBut");
    EXPECT_TRUE(Shown(app, "ConnectPopUp"));
    EXPECT_FALSE(Shown(app, "OptionsPopUp"));
    // The wait ends at the home screen, which only comes after the requests have gone out.
    ASSERT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() == "HomeScr"; }));
    ASSERT_TRUE(server.WaitForScriptEnd(0));
    // The three requests came first and in order (the home screen asks for more after them).
    const auto lines = server.Lines();
    // If the line never came, iam is end, the distance is 0, and the ASSERT_GE below stops the
    // test before iam + 1 is read.
    const auto iam = std::find(lines.begin(), lines.end(), "IAM|MID=Fred");
    // From IAM to the end there may be only the three requests plus lines the dialogue did not
    // expect; with 2 unexpected lines, for example, at most 5 lines may follow from IAM on.
    ASSERT_LE(std::distance(iam, lines.end()), 3 + std::ptrdiff_t(server.Unexpected().size()));
    ASSERT_GE(std::distance(iam, lines.end()), 3);
    EXPECT_EQ(*(iam + 1), "READY");
    EXPECT_EQ(*(iam + 2), "GETTIME");
    EXPECT_EQ(g_TeamSubmitted, "1");

    // The plain password of the older file is now kept protected.
    const auto saved = FileLines(ReadFileBytes(app.InstallDir() / "password.txt"));
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[0], "1");
    // rfind from position 0 tests only for the prefix.
    EXPECT_EQ(saved[1].rfind("tkp1:", 0), 0u);
    EXPECT_EQ(saved[1].find("a|b"), std::string::npos);
    // The protected form must open back to the plain password, "|" included.
    EXPECT_EQ(OpenLoginPassword(saved[1]), "a|b");
    EXPECT_EQ(saved[2], "Fr|ed");
}

TEST(LoginSignIn, RegistryRoadWaitsForTheGreetingAndSendsNothing)
{
    ConnectedViaRegistry road;
    ASSERT_TRUE(road.connected);
    AppHarness& app = road.fx.app;
    TestServer& login = road.login;
    // A few idle steps show the screen stays put while the greeting is awaited.
    app.Step(10);
    EXPECT_EQ(app.CurrentScreen(), "LoginScr");
    EXPECT_TRUE(Shown(app, "ConnectPopUp"));
    // The lines sent before the greeting, so that only later lines are counted for IAM below.
    const size_t sent = login.Lines().size();

    EXPECT_EQ(login.Lines().back().rfind("PASS", 0), 0u);  // nothing after the login
    // The greeting is pushed only now, so everything before it was sent without one.
    login.Push("GDAY");
    ASSERT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() == "BootRoomScr"; }));
    // The lobby identifies the manager, once; the login screen sent nothing of its own.
    ASSERT_TRUE(login.WaitForLine("IAM|MID=fred"));
    const auto lines = login.Lines();
    // Exactly one IAM after the greeting, the lobby's; a second would mean the login screen
    // identified as well.
    EXPECT_EQ(std::count_if(lines.begin() + std::ptrdiff_t(sent), lines.end(),
                            [](const std::string& l) { return l.rfind("IAM|", 0) == 0; }), 1);
    // The registry's first line carries the version tag and the user name as the details gave it.
    EXPECT_EQ(road.registry.Lines().at(0), std::string("CLIENT ") + kTag + " ID fred");
    EXPECT_EQ(g_TeamSubmitted, "1");
}

// The registry road gives up on the greeting like a failed attempt and drops the connection.
class LoginNoGreeting : public ::testing::TestWithParam<bool> {};

TEST_P(LoginNoGreeting, EndsInANetworkError)
{
    // false: the server stays silent and the client must give up by itself; true: the server
    // closes and the client must notice.
    const bool serverCloses = GetParam();
    ConnectedViaRegistry road;
    ASSERT_TRUE(road.connected);
    AppHarness& app = road.fx.app;
    TestServer& login = road.login;
    if (serverCloses) login.CloseConnections();
    ASSERT_TRUE(WaitForFailure(app));
    EXPECT_EQ(TextOf(app, "ErrorMessage"), kNetworkError);
    EXPECT_FALSE(Shown(app, "ConnectPopUp"));
    EXPECT_EQ(app.CurrentScreen(), "LoginScr");
    if (!serverCloses) {
        // Checked only in the silent case, since in the other the server closed first.
        EXPECT_TRUE(login.WaitForPeerClose(0));  // the client dropped it
    }
}

INSTANTIATE_TEST_SUITE_P(Login, LoginNoGreeting, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ConnectionClosed" : "Silent"; });

namespace {

// Which servers a case sets up and where its details point.
enum class Road { RegistryFailure, LoginReply, Refused, SilentRegistry };

struct FailureCase {
    const char* name;
    Road road;
    std::string failure;        // RegistryFailure: the rest of the FAILURE line
    LoginOutcome outcome;       // LoginReply
    std::string message;        // LoginReply: MSG
    // The whole ErrorMessage text expected once the attempt fails.
    std::string expected;
};

// Lets gtest print a parameter by its name.
std::ostream& operator<<(std::ostream& out, const FailureCase& c)
{
    return out << c.name;
}

} // namespace

class LoginFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoginFailure, ShowsItsText)
{
    const FailureCase& c = GetParam();
    ShortWaits();
    // Only the servers a road needs are made; they live to the end of the test so their ports stay
    // open while the attempt runs.
    std::unique_ptr<TestServer> login, registry;
    std::string details;
    switch (c.road) {
    case Road::RegistryFailure:
        registry = std::make_unique<TestServer>(RegistryDialogue{.versionTag = kTag, .failure = c.failure}.Build());
        details = ViaRegistry(registry->Port());
        break;
    case Road::SilentRegistry:
        registry = std::make_unique<TestServer>(RegistryDialogue{.silent = true}.Build());
        details = ViaRegistry(registry->Port());
        break;
    case Road::LoginReply:
        login = std::make_unique<TestServer>(
            LoginDialogue{.password = "a|b", .outcome = c.outcome, .message = c.message}.Build());
        details = Direct(login->Port());
        break;
    // No server is made: the attempt must fail at connect.
    case Road::Refused: details = Direct(RefusedPort()); break;
    }
    LoginApp fx(WithDetails(details));
    AppHarness& app = fx.app;
    Enter(app);
    ASSERT_TRUE(WaitForFailure(app));
    EXPECT_EQ(TextOf(app, "ErrorMessage"), c.expected);
    EXPECT_FALSE(Shown(app, "ConnectPopUp"));

    // Dismissing the error must leave the login screen ready for another attempt.
    ClickOn(app, "ErrOk");
    EXPECT_FALSE(Shown(app, "ErrorPopUp"));
    EXPECT_EQ(app.CurrentScreen(), "LoginScr");
}

// Codes 10 to 14 get fixed texts; any other code shows the rest of the line as it came, as with
// "99 Server full"; 666 with no words gives the no-update text; the ErrorCode reply shows "12",
// not its message "x".
INSTANTIATE_TEST_SUITE_P(
    Login, LoginFailure,
    ::testing::Values(
        FailureCase{"Missing", Road::RegistryFailure, "10", {}, "", "Failed\nUsername/password missing"},
        FailureCase{"Invalid", Road::RegistryFailure, "11", {}, "", "Failed\nInvalid Username/password"},
        FailureCase{"Version", Road::RegistryFailure, "12", {}, "", "Failed\nInvalid Client Version - nonfatal"},
        FailureCase{"TimedOut", Road::RegistryFailure, "13", {}, "", "Failed\nTimed Out"},
        FailureCase{"Unavailable", Road::RegistryFailure, "14", {}, "", "Failed\nSystem Unavailable"},
        FailureCase{"OtherCode", Road::RegistryFailure, "99 Server full", {}, "", "99 Server full"},
        FailureCase{"UpdateWithoutWords", Road::RegistryFailure, "666", {}, "",
                    "Failed\nInvalid Client Version - No update available"},
        FailureCase{"WrongPassword", Road::LoginReply, "", LoginOutcome::Refuse, "Wrong password", "Wrong password"},
        FailureCase{"AlreadyIn", Road::LoginReply, "", LoginOutcome::AlreadyLoggedIn, "",
                    "You are already logged in!"},
        FailureCase{"ErrorCode", Road::LoginReply, "", LoginOutcome::ErrorCode, "x", "12"},
        FailureCase{"RefusedPort", Road::Refused, "", {}, "", kNetworkError},
        FailureCase{"SilentServer", Road::SilentRegistry, "", {}, "", kNetworkError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoginSignIn, AFailureTextDoesNotOutliveItsAttempt)
{
    ShortWaits();
    // Kept in a unique_ptr so it can be destroyed partway through the test.
    auto registry = std::make_unique<TestServer>(RegistryDialogue{.versionTag = kTag, .failure = "11"}.Build());
    LoginApp fx(WithDetails(ViaRegistry(registry->Port())));
    AppHarness& app = fx.app;
    Enter(app);
    ASSERT_TRUE(WaitForFailure(app));
    EXPECT_EQ(TextOf(app, "ErrorMessage"), "Failed\nInvalid Username/password");
    ClickOn(app, "ErrOk");

    registry.reset();  // the port now refuses
    // The second attempt must show its own network error, not the invalid-password text left by
    // the first.
    Enter(app);
    ASSERT_TRUE(WaitForFailure(app));
    EXPECT_EQ(TextOf(app, "ErrorMessage"), kNetworkError);
}

TEST(LoginAttempts, CancelledSuccessIsDroppedAndNothingIsSent)
{
    ShortWaits();
    // The script is cut short so the login is read and no reply goes out until the test pushes
    // one.
    TestServer server(LoginDialogue{.password = "a|b"}.Build().Truncate(6));
    LoginApp fx(WithDetails(Direct(server.Port())));
    AppHarness& app = fx.app;
    CancelOnceLoggingIn(app, server);
    EXPECT_FALSE(Shown(app, "ConnectPopUp"));

    // The success comes after the cancel; the client must close the connection instead of going
    // home.
    server.Push("CONNECT OK");
    ASSERT_TRUE(StepUntil(app, [&] { return server.PeerClosed(0); }));
    // A few more steps give any late screen change or error a chance to show.
    app.Step(5);
    EXPECT_EQ(app.CurrentScreen(), "LoginScr");
    EXPECT_FALSE(Shown(app, "ErrorPopUp"));
    EXPECT_EQ(server.Lines().back().rfind("PASS", 0), 0u);  // nothing after the login
}

TEST(LoginAttempts, ANewerAttemptConnectsOnlyAfterTheOlderIsClosed)
{
    ShortWaits();
    TestServer server(LoginDialogue{.password = "a|b"}.Build().Truncate(6));
    LoginApp fx(WithDetails(Direct(server.Port())));
    AppHarness& app = fx.app;
    CancelOnceLoggingIn(app, server);
    Enter(app);
    app.Step(20);
    // The cancelled attempt's connection is still open, so the newer attempt has not connected
    // yet.
    EXPECT_EQ(server.Connections(), 1u);  // the newer attempt waits for the older one

    server.Push("CONNECT OK");  // the older one succeeds after all
    // Once the older connection is dropped, the newer one connects as index 1 and runs its
    // cut-short script.
    ASSERT_TRUE(StepUntil(app, [&] { return server.Connections() == 2 && server.ScriptFinished(1); }));
    EXPECT_TRUE(server.WaitForPeerClose(0));
    // Only lines after this push count, so the GETTIME wait is met by the newer attempt's own
    // request.
    const size_t mark = server.Mark();
    server.Push("CONNECT OK");
    ASSERT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() == "HomeScr"; }));
    ASSERT_TRUE(server.WaitForLineAfter(mark, "GETTIME"));
    // Only the newer connection identified; the older one's late success sent nothing.
    for (const std::string& line : server.LinesOf(0)) EXPECT_NE(line, "IAM|MID=Fred");
    const auto second = server.LinesOf(1);
    EXPECT_NE(std::find(second.begin(), second.end(), "IAM|MID=Fred"), second.end());
}

TEST(LoginAttempts, EnterNeedsAUserName)
{
    ShortWaits();
    TestServer server(LoginDialogue{}.Build());
    // The stored user "username" and password "x" load as empty boxes, as the next two checks
    // show, so the attempt has no user.
    LoginApp fx(WithDetails(DetailsFile("1", "x", "username", "127.0.0.1", std::to_string(server.Port()))));
    AppHarness& app = fx.app;
    EXPECT_EQ(TextOf(app, "username"), "");
    EXPECT_EQ(TextOf(app, "password"), "");
    Enter(app);
    app.Step(20);
    EXPECT_TRUE(Shown(app, "OptionsPopUp"));
    EXPECT_FALSE(Shown(app, "ConnectPopUp"));
    // Not one connection: the panel stays open and nothing is dialled.
    EXPECT_EQ(server.Connections(), 0u);
}

TEST(LoginAttempts, ReturnSubmitsOnlyFromThePasswordBox)
{
    ShortWaits();
    TestServer server(LoginDialogue{.user = "fred", .password = "a|b"}.Build().Expect("GETTIME"));
    LoginApp fx(WithDetails(DetailsFile("0", "x", "username", "127.0.0.1", std::to_string(server.Port()))));
    AppHarness& app = fx.app;
    ClickOn(app, "LoginBut");
    // Return in the user box must not start an attempt.
    TypeInto(app, "username", "Fred", VK_RETURN);
    EXPECT_TRUE(Shown(app, "OptionsPopUp"));
    EXPECT_FALSE(Shown(app, "ConnectPopUp"));

    ClickOn(app, "password");
    app.TypeText("a|b");
    // Return from the password box submits as the enter button does.
    app.PressKey(VK_RETURN);
    EXPECT_TRUE(Shown(app, "ConnectPopUp"));
    ASSERT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() == "HomeScr"; }));
    EXPECT_TRUE(server.WaitForScriptEnd(0));
}

TEST(LoginAttempts, CancelOnThePanelPutsTheSavedDetailsBack)
{
    // No server listens: this test only edits the boxes and cancels, and never connects.
    LoginApp fx(WithDetails(Direct(RefusedPort(), "old|pw", "Fred")));
    AppHarness& app = fx.app;
    ClickOn(app, "LoginBut");
    TypeInto(app, "username", "Other");
    ClickOn(app, "OpCancelBut");
    EXPECT_FALSE(Shown(app, "OptionsPopUp"));
    EXPECT_EQ(TextOf(app, "username"), "Fred");
    EXPECT_EQ(TextOf(app, "password"), "old|pw");
}

TEST(LoginAttempts, QuittingMidAttemptEndsCleanly)
{
    ShortWaits();
    TestServer server(LoginDialogue{.password = "a|b"}.Build().Truncate(6));
    LoginApp fx(WithDetails(Direct(server.Port())));
    AppHarness& app = fx.app;
    Enter(app);
    ASSERT_TRUE(StepUntil(app, [&] { return server.ScriptFinished(0); }));
    // Quit is pressed while the attempt is still waiting for its reply.
    CScreenObject* quit = Widget(app, "QuitBut");
    app.LeftClick(quit->GetX() + quit->GetWidth() / 2, quit->GetY() + quit->GetHeight() / 2);
    EXPECT_TRUE(app.Step());  // the main loop ends
    app.Stop();               // shut-down waits for the attempt and closes its connection
    // No connect thread is left running after shut-down.
    EXPECT_EQ(g_ConnectThreadRunning, 0);
    EXPECT_TRUE(server.WaitForPeerClose(0));
}
