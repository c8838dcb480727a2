// Entering another screen with the chat open: room chat closes, a call's chat stays as it was,
// and the wait box stays shut either way.
#include "popup_fixture.h"
#include "screens/frame/call_state.h"
#include "screens/frame/chat.h"
#include "screens/frame/frame_globals.h"
#include "screens/frame/wait_ball.h"
#include "ui/screen.h"

namespace {

const std::string kOtherScreen = "BareTestScr2";

// A second frame-only screen, so that the test can move between two in-game screens.
class CSecondBareScreen : public CScreen {
public:
    CSecondBareScreen() : CScreen(kOtherScreen)
    {
        if (CScreenObject* frame = FindObject("CommonScr")) AddChild(frame);
    }
    void Show() override
    {
        CScreen::Show();
        SendEvent("TimeChangeScreen", "");
    }
};

enum class ChatBefore { Closed, RoomSmall, CallSmall, CallLarge };

struct EntryCase {
    const char* name;
    ChatBefore before;
    bool waitBox;          // the screen change shows the wait box and turns the ball
    int stateAfter;        // the chat's state on the new screen
    bool closedOnServer;   // "CHATCLOSE" went out with the change
    const char* boxShown;  // the chat box visible on the new screen, or nullptr
};

// Names the case in test output.
inline std::ostream& operator<<(std::ostream& out, const EntryCase& c)
{
    return out << c.name;
}

class ChatScreenChange : public PopupTest, public ::testing::WithParamInterface<EntryCase> {
protected:
    void SetUp() override
    {
        LogIn();
        if (HasFatalFailure()) return;
        if (FindObject(kOtherScreen) == nullptr) RegisterScreen(new CSecondBareScreen);
        chat = dynamic_cast<CChat*>(app->Object("ComChat"));
        ASSERT_NE(chat, nullptr);
        Store("MANAGER|ID=456|TEAM=102|NAME=Bea Rival");
    }

    // A call to manager 456 placed as the home screen places it, and answered: the call
    // protocol opens the chat in its 1-2-1 mode.
    void InCallWith456()
    {
        SendToServer("PAGE|TO=456|MSG=calling");
        SendEvent("TELEPAGING", "IMcalling");
        SendEvent("Chat", "1-2-1");
        g_CallPartner = "456";
        ASSERT_TRUE(PushUntil({"PAGE|FROM=456|MSG=pickup"}, [&] {
            Pass(20000);
            return Count("PAGE|MSG=answering|TO=456") == 1;
        }));
        ASSERT_TRUE(chat->IsOpen());
        ASSERT_TRUE(server->WaitForLine("CHATOPEN"));
    }

    CChat* chat = nullptr;
};

class ChatScreenChangeInput : public ChatScreenChange {};

TEST_P(ChatScreenChange, TheWaitBoxAndTheChatBoxFollowWhatWasOpen)
{
    const EntryCase& c = GetParam();
    switch (c.before) {
    case ChatBefore::Closed: break;
    case ChatBefore::RoomSmall:
        // This fixture has no pictures to give the button a size: the press comes as its event.
        SendEvent("ChatBut", "LUp");
        ASSERT_TRUE(server->WaitForLine("CHATOPEN"));
        break;
    case ChatBefore::CallSmall: InCallWith456(); break;
    case ChatBefore::CallLarge:
        InCallWith456();
        SendEvent("MnMaxBut", "LUp");
        break;
    }
    if (HasFatalFailure()) return;
    if (chat->IsOpen())
        static_cast<CTextObject*>(app->Object(chat->GetState() == 1 ? "MxInput" : "MnInput"))->SetText("half typed");
    const size_t mark = Mark();
    StopWaitBall();

    // The frame sees the change begin before the new screen is prepared.
    SendEvent("ScreenChanging", kOtherScreen);
    EXPECT_EQ(Visible("Wait"), c.waitBox);
    EXPECT_EQ(WaitBallThreadStarted(), c.waitBox);
    EXPECT_EQ(g_WaitAnimRunning.load(), c.waitBox ? 1 : 0);
    SendEvent("CloseWait", "test");
    StopWaitBall();

    // The real change.
    SwitchScreen(kOtherScreen, "", "");
    app->Step();
    ASSERT_EQ(app->CurrentScreen(), kOtherScreen);
    EXPECT_EQ(WaitBallThreadStarted(), c.waitBox);
    EXPECT_FALSE(Visible("Wait"));
    EXPECT_EQ(chat->GetState(), c.stateAfter);
    EXPECT_EQ(Visible("MinChat"), c.boxShown != nullptr && std::string(c.boxShown) == "MinChat");
    EXPECT_EQ(Visible("MaxChat"), c.boxShown != nullptr && std::string(c.boxShown) == "MaxChat");
    if (c.boxShown != nullptr) {
        // A box shown again starts with an empty line.
        EXPECT_EQ(TextOf("MnInput"), "");
        EXPECT_EQ(TextOf("MxInput"), "");
    }

    const Lines sent = SentSince(mark);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "CHATCLOSE"), c.closedOnServer ? 1 : 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "CHATOPEN"), 0);
    const bool inCall = c.before == ChatBefore::CallSmall || c.before == ChatBefore::CallLarge;
    EXPECT_EQ(g_CallPartner, inCall ? "456" : "");
    EXPECT_EQ(TextOf("PausedmodeMin"), inCall ? "- 1-2-1        " : "- Multi        ");
}

INSTANTIATE_TEST_SUITE_P(
    Frame, ChatScreenChange,
    ::testing::Values(EntryCase{"ChatClosed", ChatBefore::Closed, true, 0, false, nullptr},
                      EntryCase{"RoomChatOpen", ChatBefore::RoomSmall, false, 0, true, nullptr},
                      EntryCase{"CallInTheSmallBox", ChatBefore::CallSmall, false, 2, false, "MinChat"},
                      EntryCase{"CallInTheLargeBox", ChatBefore::CallLarge, false, 1, false, "MaxChat"}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing the room chat empties both input lines, also when a screen change closes it, so that
// the next opening does not show a half-typed line from an earlier screen.
TEST_F(ChatScreenChangeInput, TheRoomChatsLineIsEmptiedWhenAScreenChangeClosesIt)
{
    SendEvent("ChatBut", "LUp");
    ASSERT_TRUE(server->WaitForLine("CHATOPEN"));
    static_cast<CTextObject*>(app->Object("MnInput"))->SetText("half typed");
    SwitchScreen(kOtherScreen, "", "");
    app->Step();
    ASSERT_FALSE(chat->IsOpen());
    EXPECT_EQ(TextOf("MnInput"), "");
    SendEvent("ChatBut", "LUp");
    EXPECT_EQ(TextOf("MnInput"), "");
}

} // namespace
