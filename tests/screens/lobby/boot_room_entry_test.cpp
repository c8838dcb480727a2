// Entering the lobby: the introduction, the manager info, the message of the day, the look of
// PLAY THE GAME, the manager-status box and the bounded wait for the manager info.
#include "lobby_fixture.h"

#include "ui/video_object.h"

#include <cstdlib>
#include <functional>
#include <tuple>
#include <ctime>

namespace {

// Lets one test enter the lobby several times, each time with a different manager info, on a
// single connection.
class LobbyEntry : public LobbyTest {
protected:
    // Signs in once and enters the lobby once per manager info, each time up to the main
    // panel, where check(i) looks; it then leaves for the login screen.
    void EnterWithEach(const std::vector<std::string>& infos, const std::function<void(size_t)>& check)
    {
        // For each entry the script expects IAM, sends that entry's info, expects MOTD and answers
        // it. The exchanges follow one another in the order of infos.
        TestScript script = LobbyScript();
        for (const std::string& info : infos) script.Expect("IAM|MID=Fred").Send(info).Expect("MOTD").Send("MOTD|MSG=Hi");
        TestServer lobby(script);
        SignInToLobby(lobby);
        for (size_t i = 0; i < infos.size(); ++i) {
            SCOPED_TRACE(infos[i]);
            // The first pass is already on the lobby after sign-in. Later passes switch back to
            // it. State 0 means the main panel has been reached.
            if (m_App->CurrentScreen() != "BootRoomScr") SwitchScreen("BootRoomScr", "", "");
            ASSERT_TRUE(StepUntil([&] { return Screen()->GetState() == 0; }));
            check(i);
            // Leaving for the login screen makes the next pass enter again and send IAM once more.
            SwitchScreen("LoginScr", "", "");
        }
    }
};

TEST_F(LobbyEntry, IntroducesTheManagerAndShowsTheMessageOfTheDayOnTheMainPanel)
{
    // The first entry's info is not scripted; the thread below pushes it. "^^" splits the message
    // of the day into two lines.
    TestServer lobby(LobbyScript()
                         .Expect("IAM|MID=Fred")
                         .Expect("MOTD")
                         .Send("MOTD|MSG=Hello^^World")
                         // A second entry: the old lines go before the new message comes.
                         .Expect("IAM|MID=Fred")
                         .Send(kBossInfo)
                         .Expect("MOTD"));
    // The manager info comes only when the lobby has seen what the client asked until then.
    std::vector<std::string> beforeInfo;
    // The thread waits for IAM, takes a snapshot of the requests so far, and only then pushes the
    // info. This shows the client sent nothing but IAM before the info arrived.
    std::thread server([&] {
        if (!lobby.WaitForLine("IAM|MID=Fred")) return;
        beforeInfo = Requests(lobby);
        lobby.Push(kBossInfo);
    });
    EnterLobby(lobby);
    // The join comes after EnterLobby, so beforeInfo is complete before it is read.
    server.join();

    EXPECT_EQ(beforeInfo, std::vector<std::string>{"IAM|MID=Fred"});
    // MOTD is asked only after the info, and no unscripted line arrived.
    EXPECT_EQ(Requests(lobby), (std::vector<std::string>{"IAM|MID=Fred", "MOTD"}));
    EXPECT_TRUE(lobby.Unexpected().empty());
    EXPECT_EQ(Text("CManH"), "Boss");
    EXPECT_EQ(Text("MotdBoxName"), "Message of the Day");
    // "Hello^^World" is split at "^^" into two lines.
    EXPECT_EQ(MessageLines(), (std::vector<std::string>{"Hello", "World"}));
    EXPECT_TRUE(Visible("MotD"));
    EXPECT_TRUE(Visible("MotDOkBut"));
    EXPECT_TRUE(Visible("PlayBut"));
    EXPECT_TRUE(Visible("FindBut"));
    EXPECT_FALSE(Visible("SearchPopUp"));
    EXPECT_FALSE(Visible("BackBut"));
    EXPECT_FALSE(Visible("Help"));

    Click("MotDOkBut");
    EXPECT_FALSE(Visible("MotD"));

    const size_t mark = lobby.Mark();
    SwitchScreen("LoginScr", "", "");
    SwitchScreen("BootRoomScr", "", "");
    // Right after the switch the state is -1, and the old lines are already gone before the new
    // MOTD is asked.
    EXPECT_EQ(Screen()->GetState(), -1);
    EXPECT_TRUE(MessageLines().empty());
    EXPECT_TRUE(lobby.WaitForLineAfter(mark, "MOTD"));
}

TEST_F(LobbyEntry, TheMoviePlaysOnTheMainPanelOnly)
{
    TestServer lobby(EnteredLobbyScript().Expect("GAL"));
    EnterLobby(lobby);
    auto* movie = dynamic_cast<CVideoObject*>(Widget("FirstVid"));
    EXPECT_EQ(movie->GetMovieFile(), "movies\\tawd-cutup.bik");
    EXPECT_TRUE(movie->IsOpen());
    // Leaving the main panel for the find panel closes the movie.
    Click("MotDOkBut");
    Click("FindBut");
    EXPECT_FALSE(movie->IsOpen());
}

class LobbyEntryWithoutSound : public LobbyTest {
protected:
    AppOptions Options() const override
    {
        AppOptions options = LobbyAppOptions();
        // Only the model is changed from the usual lobby options.
        options.model = "Dld";
        return options;
    }
};

TEST_F(LobbyEntryWithoutSound, TheEditionWithoutSoundPlaysTheSmallMovie)
{
    // This model takes the movie from "lomovies" instead of "movies".
    EXPECT_EQ(dynamic_cast<CVideoObject*>(Widget("FirstVid"))->GetMovieFile(), "lomovies\\tawd-cutup.bik");
}

TEST_F(LobbyEntry, UserNameCannotAddFieldsToTheIntroduction)
{
    TestServer lobby(LobbyScript().Expect("IAM|MID=Fred").Send(kBossInfo).Expect("MOTD"));
    // The bar in "Fr|ed" is dropped, so the request is still "IAM|MID=Fred" and gains no extra
    // field.
    SignInToLobby(lobby, "Fr|ed");
    EXPECT_TRUE(lobby.WaitForLine("MOTD"));
    EXPECT_EQ(Requests(lobby), (std::vector<std::string>{"IAM|MID=Fred", "MOTD"}));
}

TEST_F(LobbyEntry, PlayButtonLooksFollowTheWorldAndTheManagerStatus)
{
    // Of these three infos, only NORM with WDST=UP gives the open look. FindBut stays enabled in
    // every case.
    const PlayCase cases[] = {
        {"MGIN|ID=7|NAME=Boss|STAT=UNEM|WDST=DOWN|CLPR=0", kPlayClosed},
        {"MGIN|ID=7|NAME=Boss|STAT=NORM|WDST=DOWN|CLPR=0", kPlayClosed},
        {"MGIN|ID=7|NAME=Boss|STAT=NORM|WDST=UP|CLPR=0", kPlayOpen},
    };
    std::vector<std::string> infos;
    for (const PlayCase& c : cases) infos.push_back(c.info);
    EnterWithEach(infos, [&](size_t i) {
        const PlayLook& look = cases[i].look;
        EXPECT_EQ(PlayColour(0), look.normal);
        EXPECT_EQ(PlayColour(1), look.over);
        EXPECT_EQ(PlayColour(2), look.pressed);
        EXPECT_EQ(PlayDisabled(), look.disabled);
        EXPECT_FALSE(dynamic_cast<CSelectButton*>(Widget("FindBut"))->IsDisabled());
    });
}

TEST_F(LobbyEntry, ClosingTheMessageOfTheDayShowsTheManagerStatus)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    struct Case {
        const char* info;
        std::string line;
    };
    const Case cases[] = {
        {"MGIN|ID=7|NAME=Boss|STAT=UNEM|WDST=UP|CLPR=0",
         "You are currently unemployed, please find a new club to continue."},
        {"MGIN|ID=7|NAME=Boss|STAT=GELG|WDST=UP|CLPR=0|EXDT=1016733900",
         "Congratulations! You are eligible for promotion to The Gold World! Please find a new club to advance "
         "to The Gold World. Alternatively, you can continue playing your current game within your current "
         "level by staying with your existing club. You have until 18:05  21st March to make your decision."},
        // A deadline the clock cannot convert leaves the time out rather than inventing one.
        {"MGIN|ID=7|NAME=Boss|STAT=GELG|WDST=UP|CLPR=0|EXDT=99999999999999999",
         "Congratulations! You are eligible for promotion to The Gold World! Please find a new club to advance "
         "to The Gold World. Alternatively, you can continue playing your current game within your current "
         "level by staying with your existing club. You have until  to make your decision."},
        {"MGIN|ID=7|NAME=Boss|STAT=SACK|WDST=UP|CLPR=0",
         "Due to consistent poor performance you have been sacked, please find a new club to continue."},
        {"MGIN|ID=7|NAME=Boss|STAT=NORM|WDST=UP|CLPR=0", ""},
    };
    std::vector<std::string> infos;
    for (const Case& c : cases) infos.push_back(c.info);
    // The first OK click closes the message of the day and then shows the manager status, if there
    // is one.
    EnterWithEach(infos, [&](size_t i) {
        const Case& c = cases[i];
        Click("MotDOkBut");
        // NORM has no status line, so the box simply closes.
        if (c.line.empty()) {
            EXPECT_FALSE(Visible("MotD"));
        } else {
            EXPECT_TRUE(Visible("MotD"));
            EXPECT_EQ(Text("MotdBoxName"), "Manager Status");
            EXPECT_EQ(MessageLines(), std::vector<std::string>{c.line});
            // Shown once: OK now just closes it.
            Click("MotDOkBut");
            EXPECT_FALSE(Visible("MotD"));
        }
    });
}

TEST_F(LobbyEntry, NoManagerInfoWithinTheLimitLeavesForTheLoginScreen)
{
    // The short limit with a stalled server makes the wait for the info run out quickly.
    SetWaitLimitForTests(500);
    TestServer lobby(LobbyScript().Expect("IAM|MID=Fred").Stall());
    SignInToLobby(lobby);
    EXPECT_TRUE(StepUntil([&] { return m_App->CurrentScreen() == "LoginScr"; }));
    // The connection went with the lobby; nothing more was asked.
    EXPECT_TRUE(lobby.WaitForPeerClose(0));
    EXPECT_EQ(Requests(lobby), std::vector<std::string>{"IAM|MID=Fred"});
    // The wait limit is a global, so it is restored for later tests.
    SetWaitLimitForTests(30000);
}

TEST_F(LobbyEntry, ALostConnectionEndsTheWaitForTheManagerInfo)
{
    // The limit is long: only the closed connection can end the wait in time.
    TestServer lobby(LobbyScript().Expect("IAM|MID=Fred").Close());
    // Timing starts before sign-in, so the whole wait must end within the wait limit.
    const auto start = std::chrono::steady_clock::now();
    SignInToLobby(lobby);
    EXPECT_TRUE(StepUntil([&] { return m_App->CurrentScreen() == "LoginScr"; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(GetWaitLimit()));
}

} // namespace

namespace {

TEST_F(LobbyEntry, ButtonsAndBoxesCarryTheirWordsAndLimits)
{
    TestServer lobby(EnteredLobbyScript().Expect("GAL"));
    EnterLobby(lobby);
    // Each entry is the name, the caption and the help text. An empty caption is not checked.
    const std::vector<std::tuple<std::string, std::string, std::string>> widgets = {
        {"PlayBut", "PLAY THE GAME", ""},
        {"FindBut", "FIND A NEW CLUB", ""},
        {"AccountBut", "MY ACCOUNT", "View your account details"},
        {"SearchBut", "SEARCH", "Begin search"},
        {"BackBut", "BACK", "Return to the previous screen "},
        {"QuitBut", "QUIT", "Leave the game"},
        {"SLbut", "", "Select game level (Default is Bronze III)"},
        {"STbut", "", "Select a time period for your fixtures to be played"},
        {"SDbut", "", "Select a division to search within"},
        {"WorldTxt", "", "Enter the name of the world you want to join (if known)"},
        {"STeamTxt", "", "Enter the name of the club you want to manage"},
    };
    for (const auto& [name, caption, help] : widgets) {
        if (!caption.empty()) {
            EXPECT_EQ(Text(name), caption);
        }
        EXPECT_EQ(Widget(name)->GetHelpText(), help) << name;
    }
    EXPECT_EQ(Text("Welcome"), "Welcome");

    Click("MotDOkBut");
    Click("FindBut");
    // WorldTxt keeps 20 of the 25 characters typed, and STeamTxt keeps 32 of 40.
    TypeInto("WorldTxt", std::string(25, 'w'));
    EXPECT_EQ(Text("WorldTxt"), std::string(20, 'w'));
    TypeInto("STeamTxt", std::string(40, 'z'));
    EXPECT_EQ(Text("STeamTxt").size(), 32u);
}

} // namespace
