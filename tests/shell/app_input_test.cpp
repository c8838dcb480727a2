// Window input through the headless application: SDL events in, event handler calls out.
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/movie_wait.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "support/app_harness.h"
#include "support/recording_object.h"
#include "ui/layout.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

// A plain screen of the test's own, current, with one recording widget over the middle of the
// picture (the client's own screens act on keys and move on by themselves).
class InputTest : public ::testing::Test {
protected:
    // Each test gets a fresh harness and a screen that has no behaviour of its own. The widget
    // covers 300..499 by 200..399, so 400,300 falls on it. The log is cleared so that events from
    // setup are not counted.
    void SetUp() override
    {
        m_App = std::make_unique<AppHarness>();
        m_Intro = new CScreen("InputTestScr");
        RegisterScreen(m_Intro);
        SwitchScreen("InputTestScr", "", "");
        m_Widget = new RecordingObject("Widget", 300, 200, 200, 200);
        m_Intro->AddChild(m_Widget);
        EventLog().clear();
    }

    // Pushes a motion event straight onto the SDL queue, so coordinates outside the window can be
    // sent. The caller must pump afterwards.
    void PushRawMotion(int x, int y)
    {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(GetRenderWindow());
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }

    // Keeps only the log entries that begin with "Widget:" and strips those 7 characters.
    std::vector<std::string> WidgetEvents() const
    {
        std::vector<std::string> out;
        for (const std::string& e : EventLog())
            if (e.rfind("Widget:", 0) == 0) out.push_back(e.substr(7));
        return out;
    }

    std::unique_ptr<AppHarness> m_App;
    CScreenObject* m_Intro = nullptr;
    RecordingObject* m_Widget = nullptr;
};

} // namespace

TEST_F(InputTest, ClicksReachTheObjectUnderThePointer)
{
    m_App->LeftClick(400, 300);
    m_App->RightClick(400, 300);
    m_App->LeftClick(10, 10); // outside the widget: the screen itself
    std::vector<std::string> expected = {"Widget=LDwn", "Widget=LUp",   "Widget=RDwn",
                                         "Widget=RUp",  "InputTestScr=LDwn", "InputTestScr=LUp"};
    EXPECT_EQ(WidgetEvents(), expected);
    int x, y;
    // A result of 0 means no button is held. The position is the last click's.
    EXPECT_EQ(GetMouseState(&x, &y), 0);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
}

TEST_F(InputTest, KeysArriveAsVirtualKeysAndSomeAlsoAsCharacters)
{
    m_App->PressKey(VK_RETURN);
    m_App->PressKey(VK_BACK);
    m_App->PressKey(VK_TAB);
    m_App->PressKey(VK_ESCAPE);
    // The letter gives only down and up 65. Only Return, Back, Tab and Escape also arrive as the
    // characters \r, \b, \t and \x1B.
    m_App->PressKey('A'); // a letter's character comes from text input
    std::vector<std::string> keys = {"down 13", "up 13", "down 8", "up 8", "down 9",
                                     "up 9",    "down 27", "up 27", "down 65", "up 65"};
    EXPECT_EQ(m_Widget->m_Keys, keys);
    EXPECT_EQ(m_Widget->m_Chars, std::string("\r\b\t\x1B"));

    m_Widget->m_Chars.clear();
    m_App->TypeText("a\xA3 z");
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(GetRenderWindow());
    std::strcpy(e.text.text, "\xE2\x82\xAC!"); // the euro sign has no Latin-1 byte
    SDL_PushEvent(&e);
    m_App->Pump();
    // The 0xA3 byte passes through as typed. From the pushed event, the euro sign is dropped and
    // the following "!" is kept.
    EXPECT_EQ(m_Widget->m_Chars, std::string("a\xA3 z!"));
}

TEST_F(InputTest, ModifierStateFollowsTheKeysAndAltReleaseClearsCtrl)
{
    m_App->KeyDown(VK_SHIFT);
    EXPECT_EQ(g_ShiftDown, 1);
    // While the key is held, the key state has its 0x8000 bit set.
    EXPECT_NE(GetAsyncKey(VK_SHIFT) & 0x8000, 0);
    m_App->KeyUp(VK_SHIFT);
    EXPECT_EQ(g_ShiftDown, 0);
    EXPECT_EQ(GetAsyncKey(VK_SHIFT), 0);

    m_App->KeyDown(VK_CONTROL);
    EXPECT_EQ(g_CtrlDown, 1);
    m_App->KeyDown(VK_MENU);
    m_App->KeyUp(VK_MENU); // Ctrl still held
    // Releasing Alt clears the Ctrl flag even though Ctrl is still down.
    EXPECT_EQ(g_CtrlDown, 0);
    m_App->KeyUp(VK_CONTROL);

    // With Alt alone held, keys are system keys and never reach the screens.
    m_Widget->m_Keys.clear();
    m_App->KeyDown(VK_MENU);
    m_App->PressKey('F');
    m_App->KeyUp(VK_MENU);
    EXPECT_TRUE(m_Widget->m_Keys.empty());
}

TEST_F(InputTest, WheelTurnsComeInStepsOf120AfterAMoveToTheLastPosition)
{
    m_App->MouseMove(350, 250);
    m_Widget->m_Moves.clear();
    m_App->Wheel(1);
    m_App->Wheel(-2);
    // Each wheel step counts 120 and keeps its sign, so -2 gives -240.
    EXPECT_EQ(m_Widget->m_Wheel, (std::vector<int>{120, -240}));
    // Each turn is delivered after a move to the last pointer position, 350,250.
    EXPECT_EQ(m_Widget->m_Moves, (std::vector<std::pair<int, int>>{{350, 250}, {350, 250}}));
}

TEST_F(InputTest, WhileCapturedThePointerPositionStaysSignedOutsideTheWindow)
{
    m_App->MouseMove(400, 300);
    m_App->LeftDown();
    PushRawMotion(-20, -30);
    m_App->Pump();
    int x, y;
    // 1 means the left button is held. Coordinates outside the window stay negative rather than
    // being clamped.
    EXPECT_EQ(GetMouseState(&x, &y), 1);
    EXPECT_EQ(x, -20);
    EXPECT_EQ(y, -30);
    EXPECT_EQ(m_Widget->m_Moves.back(), std::make_pair(-20, -30));
    m_App->LeftUp(); // the release outside still arrives
    EXPECT_EQ(GetMouseState(nullptr, nullptr), 0);
    // The widget's log shows the press only. The release outside is not recorded as LUp.
    EXPECT_EQ(WidgetEvents(), (std::vector<std::string>{"Widget=LDwn"}));
}

TEST_F(InputTest, TheSystemCursorIsHiddenOverTheWindowAndShownOutsideOnce)
{
    // The enter event is pumped three times, but the widget must see the cursor hidden only once.
    PushWindowEvent(SDL_WINDOWEVENT_ENTER);
    m_App->Pump();
    m_App->Pump();
    m_App->Pump();
    EXPECT_FALSE(IsSystemCursorShown());
    EXPECT_EQ(m_Widget->m_CursorHidden, 1);
    EXPECT_EQ(m_Widget->m_CursorShown, 0);
    PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    m_App->Pump();
    m_App->Pump();
    EXPECT_TRUE(IsSystemCursorShown());
    EXPECT_EQ(m_Widget->m_CursorShown, 1);
    m_App->MouseMove(100, 100); // a move inside counts as being over the window
    m_App->Pump();
    EXPECT_FALSE(IsSystemCursorShown());
    // Moving inside after the leave hides the cursor a second time.
    EXPECT_EQ(m_Widget->m_CursorHidden, 2);
}

TEST_F(InputTest, AltEnterTogglesFullScreenOncePerPress)
{
    ASSERT_EQ(g_FullScreen, 0);
    m_App->KeyDown(VK_MENU);
    m_App->KeyDown(VK_RETURN);
    EXPECT_EQ(g_FullScreen, 1);
    // The key's repeats while held do not toggle again.
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(GetRenderWindow());
    e.key.keysym.sym = SDLK_RETURN;
    // Events marked as repeats must not toggle full screen again or produce a Return character.
    e.key.repeat = 1;
    for (int i = 0; i < 3; ++i) SDL_PushEvent(&e);
    m_App->Step(3);
    EXPECT_EQ(g_FullScreen, 1);
    EXPECT_TRUE(m_Widget->m_Chars.empty()); // no Return character, no click
    m_App->KeyUp(VK_RETURN);
    m_App->KeyDown(VK_RETURN);
    // A fresh press after the release toggles back to windowed.
    EXPECT_EQ(g_FullScreen, 0);
    m_App->KeyUp(VK_RETURN);

    g_MovieWaiting = 1; // never in the middle of a movie frame wait
    m_App->KeyDown(VK_RETURN);
    EXPECT_EQ(g_FullScreen, 0);
    g_MovieWaiting = 0;
}

TEST_F(InputTest, FullScreenScalesThePictureAndMapsThePointerBack)
{
    ToggleFullScreen();
    m_App->Step(2);
    int vx, vy, vw, vh;
    GetPictureView(&vx, &vy, &vw, &vh);
    int ww, wh;
    SDL_GetWindowSize(GetRenderWindow(), &ww, &wh);
    // The view is centred, fills one dimension of the window and keeps 800:600. For example, a
    // 1920 by 1080 window gives a 1440 by 1080 view starting at x 240, since 240 + 720 = 960.
    EXPECT_EQ(vx + vw / 2, ww / 2); // centred
    EXPECT_EQ(vy + vh / 2, wh / 2);
    EXPECT_TRUE(vw == ww || vh == wh); // as large as fits
    EXPECT_EQ(vw * 600, vh * 800);

    m_App->MouseMove(400, 300); // picture position, sent as the matching window position
    // The widget receives picture coordinates, not the scaled window ones.
    EXPECT_EQ(m_Widget->m_Moves.back(), std::make_pair(400, 300));
    ToggleFullScreen();
    m_App->Step(2);
    SDL_GetWindowSize(GetRenderWindow(), &ww, &wh);
    // Leaving full screen restores the 800 by 600 window.
    EXPECT_EQ(ww, 800);
    EXPECT_EQ(wh, 600);
}

TEST_F(InputTest, TabMovesThePointerToTheNamedObjectsCentre)
{
    auto* other = new RecordingObject("Other", 600, 500, 100, 50);
    m_Intro->AddChild(other);
    // The widget's next-tab link names Other, whose centre is 600 + 50 = 650, 500 + 25 = 525. Its
    // previous-tab link names an object that is not on the screen.
    AddLayoutLine("Widget", "Name=Widget,NEXTTAB=Other,PREVTAB=Nowhere");
    m_Intro->ApplyLayout();
    m_App->MouseMove(400, 300);
    m_App->PressKey(VK_TAB);
    m_App->Pump();
    EXPECT_TRUE(other->IsMouseOver());
    int x, y;
    GetMouseState(&x, &y);
    EXPECT_EQ(x, 650);
    EXPECT_EQ(y, 525);

    m_App->MouseMove(400, 300); // Shift+Tab to a name that does not exist: stays
    m_App->KeyDown(VK_SHIFT);
    m_App->PressKey(VK_TAB);
    m_App->KeyUp(VK_SHIFT);
    m_App->Pump();
    EXPECT_TRUE(m_Widget->IsMouseOver());
}

TEST_F(InputTest, TheKeepAliveRunsOnTheInterfaceThreadInsideThePump)
{
    // The handler is a captureless lambda, so it records into statics.
    static std::thread::id ranOn;
    static int runs = 0;
    SetPingHandler([] {
        ranOn = std::this_thread::get_id();
        ++runs;
    });
    // The ping is posted from another thread that is joined at once. The handler must not run
    // until the pump.
    std::thread([] { PostPingEvent(); }).join();
    EXPECT_EQ(runs, 0);
    m_App->Pump();
    EXPECT_EQ(runs, 1);
    // The handler ran on the test's own thread, the one that pumps.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // Clearing the handler keeps it from firing in later tests.
    SetPingHandler(nullptr);
}

