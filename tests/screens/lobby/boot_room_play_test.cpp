// PLAY THE GAME: the lobby's answer, the redirect, the move to the game server and its hello;
// also the help bubble and the account and quit buttons of the main panel.
#include "lobby_fixture.h"

#include "ui/popup.h"

namespace {

using LobbyPlay = LobbyTest;

// The game server: the login dialogue, the token, the hello, then the client's first requests.
TestScript GameScript()
{
    LoginDialogue login;
    login.password = kLobbyPassword;
    return login.Build()
        .Respond(KeepAlive(), {})
        .Expect("IAM|MID=Fred|PASS=tok")
        .Send("HELLO")
        .Expect("READY")
        .Expect("GETTIME")
        .Expect("GETSTADIUM|ID="); // the home screen's own first request
}

TEST_F(LobbyPlay, RedirectMovesTheClientToTheGameServerAndHome)
{
    SetWaitLimitForTests(200); // the scripted world sends no club, so the home screen's waits run out
    TestServer game(GameScript());
    const std::string redirect = "CLGO|IP=127.0.0.1|PORT=" + std::to_string(game.Port()) + "|PASS=tok";
    TestServer lobby(EnteredLobbyScript()
                         .Expect("ENGM")
                         .Send("ERR|OP=ENGM|MSG=World full")
                         .Expect("ENGM")
                         .Send("ACK|OP=ENGM"));
    EnterLobby(lobby);
    Click("MotDOkBut");

    Click("PlayBut");
    ASSERT_TRUE(StepUntil([&] { return Visible("MotD"); }));
    EXPECT_EQ(Text("MotdBoxName"), "Play Game Result");
    EXPECT_EQ(MessageLines(), std::vector<std::string>{"Connect to game failed  World full"});
    EXPECT_TRUE(Visible("MotDOkBut"));
    Click("MotDOkBut");

    Click("PlayBut");
    ASSERT_TRUE(StepUntil([&] { return Visible("MotD"); }));
    EXPECT_EQ(MessageLines(), std::vector<std::string>{"Connecting to game "});
    EXPECT_FALSE(Visible("MotDOkBut"));
    EXPECT_EQ(Requests(lobby), (std::vector<std::string>{"IAM|MID=Fred", "MOTD", "ENGM", "ENGM"}));

    lobby.Push(redirect);
    ASSERT_TRUE(StepUntil([&] { return m_App->CurrentScreen() == "HomeScr"; }));
    EXPECT_EQ(g_GameServerHost, "127.0.0.1");
    EXPECT_EQ(g_GameServerPort, std::to_string(game.Port()));
    EXPECT_EQ(g_GameServerPass, "tok");
    EXPECT_TRUE(lobby.WaitForPeerClose(0));
    EXPECT_TRUE(game.WaitForScriptEnd());
    EXPECT_EQ(Requests(game), (std::vector<std::string>{"IAM|MID=Fred|PASS=tok", "READY", "GETTIME", "GETSTADIUM|ID="}));
    EXPECT_TRUE(game.Unexpected().empty());
}

TEST_F(LobbyPlay, ARefusedGameServerLeadsBackToTheLoginScreen)
{
    LoginDialogue refusing;
    refusing.password = kLobbyPassword;
    refusing.outcome = testnet::LoginOutcome::Refuse;
    TestServer game(refusing.Build());
    TestServer lobby(EnteredLobbyScript()
                         .Expect("ENGM")
                         .Send({"ACK|OP=ENGM", "CLGO|IP=127.0.0.1|PORT=" + std::to_string(game.Port()) + "|PASS=tok"}));
    EnterLobby(lobby);
    Click("MotDOkBut");
    Click("PlayBut");
    ASSERT_TRUE(StepUntil([&] { return m_App->CurrentScreen() == "LoginScr"; }));
    EXPECT_TRUE(lobby.WaitForPeerClose(0));
    EXPECT_TRUE(Requests(game).empty());
}

// The lobby's ACK and then no redirect: the box that says it is connecting, without OK, must
// not stay for ever. When the redirect has not come within the wait limit the box says the
// server did not answer, and the lobby still takes a second try; when the connection is lost
// first, the box says so at once.
struct NoRedirectCase {
    const char* name;
    bool lost;           // the lobby closes the connection after its ACK
    unsigned waitLimit;  // ms
    const char* told;    // the box's line afterwards
};

inline std::ostream& operator<<(std::ostream& out, const NoRedirectCase& c)
{
    return out << c.name;
}

class LobbyNoRedirect : public LobbyTest, public ::testing::WithParamInterface<NoRedirectCase> {};

TEST_P(LobbyNoRedirect, TheConnectingBoxSaysWhyAndCanBeClosed)
{
    const NoRedirectCase& c = GetParam();
    TestScript script = EnteredLobbyScript().Expect("ENGM").Send("ACK|OP=ENGM");
    if (c.lost) script.Close();
    else script.Expect("ENGM").Send("ERR|OP=ENGM|MSG=World full");
    TestServer lobby(script);
    EnterLobby(lobby);
    Click("MotDOkBut");
    // A lost connection must be told long before the wait limit could end the wait.
    SetWaitLimitForTests(c.waitLimit);

    Click("PlayBut");
    ASSERT_TRUE(StepUntil([&] { return Visible("MotD") && MessageLines() == std::vector<std::string>{"Connecting to game "}; }));
    EXPECT_FALSE(Visible("MotDOkBut"));

    ASSERT_TRUE(StepUntil([&] { return Visible("MotDOkBut"); })) << MessageLines().front();
    EXPECT_EQ(MessageLines(), std::vector<std::string>{c.told});
    EXPECT_EQ(Text("MotdBoxName"), "Play Game Result");
    EXPECT_EQ(m_App->CurrentScreen(), "BootRoomScr");
    Click("MotDOkBut");
    EXPECT_FALSE(Visible("MotD"));
    EXPECT_TRUE(Visible("PlayBut"));
    if (c.lost) {
        EXPECT_TRUE(lobby.WaitForScriptEnd());
        return;
    }
    // Still in the lobby: a second PLAY reaches it and its answer shows.
    Click("PlayBut");
    ASSERT_TRUE(StepUntil([&] { return Visible("MotD") && Visible("MotDOkBut"); }));
    EXPECT_EQ(MessageLines(), std::vector<std::string>{"Connect to game failed  World full"});
    EXPECT_EQ(Requests(lobby), (std::vector<std::string>{"IAM|MID=Fred", "MOTD", "ENGM", "ENGM"}));
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyNoRedirect,
    ::testing::Values(NoRedirectCase{"Silent", false, 300, "Connect to game failed  The server did not answer"},
                      NoRedirectCase{"ConnectionLost", true, 600000, "Connect to game failed  The connection was lost"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyPlay, HelpBubbleFollowsThePointer)
{
    TestServer lobby(EnteredLobbyScript());
    EnterLobby(lobby);
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{450, 350}, {100, 150}},
        {{120, 280}, {20, 180}},
        {{399, 299}, {299, 199}},
        {{400, 300}, {50, 100}},
    };
    for (const auto& [pointer, place] : cases) {
        m_App->MouseMove(pointer.first, pointer.second);
        SendEvent("OpenHelp", "Begin search");
        EXPECT_TRUE(Visible("Help"));
        EXPECT_EQ(Widget("Help")->GetX(), place.first) << pointer.first;
        EXPECT_EQ(Widget("Help")->GetY(), place.second) << pointer.second;
    }
    EXPECT_EQ(Cells("Text"), std::vector<std::string>{"Begin search"});
    // The bubble's text keeps its place inside the bubble.
    EXPECT_EQ(Widget("Text")->GetX() - Widget("Help")->GetX(), 12);

    SendEvent("CloseHelp", "Begin search");
    EXPECT_FALSE(Visible("Help"));
    SendEvent("OpenHelp", "");
    EXPECT_FALSE(Visible("Help"));
}

TEST_F(LobbyPlay, QuitEndsTheProgram)
{
    TestServer lobby(EnteredLobbyScript());
    EnterLobby(lobby);
    Click("MotDOkBut");
    Click("QuitBut");
    EXPECT_TRUE(m_App->Step());
}

} // namespace
