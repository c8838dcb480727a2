/*
 * Tests the frame clock and the screen manager: ticks counted at sixty per second with the
 * remainder carried between frames, switching between registered screens and the events each
 * switch sends, the global handler passing input to the current screen only, redraw suppression,
 * and reading the current screen's name from another thread. Screens come from NewScreen, which
 * registers each under a unique name, so tests sharing the one registry never collide. A test can
 * leave a screen current; every test switches to its own screens before it checks anything.
 */
#include "support/recording_object.h"

#include "platform/clock.h"
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Appended to every screen name, so a stem used by several tests still gives a new name each time.
int g_Counter = 0;

RecordingScreen* NewScreen(const std::string& stem)
{
    auto* screen = new RecordingScreen(stem + std::to_string(++g_Counter));
    RegisterScreen(screen);
    return screen;
}

} // namespace

// Each step adds milliseconds times 60 to the carried remainder, gives the thousands as ticks and
// keeps the rest: ten steps of 10 ms give 600, 1200, 800, 1400, 1000, ..., hence ticks 0, 1, 0, 1,
// 1. Likewise 16 ms leaves 960, and 17 ms more makes 1980, one tick with 980 carried.
TEST(Ticks, SixtyTicksASecondWithTheRemainderCarried)
{
    g_TickRemainder = 0;
    std::vector<int> ticks;
    for (int i = 0; i < 10; ++i) {
        AdvanceTicks(10);
        ticks.push_back(GetFrameTicks());
    }
    EXPECT_EQ(ticks, (std::vector<int>{0, 1, 0, 1, 1, 0, 1, 0, 1, 1}));

    g_TickRemainder = 0;
    AdvanceTicks(1000);
    EXPECT_EQ(GetFrameTicks(), 60);
    EXPECT_EQ(g_TickRemainder, 0);

    g_TickRemainder = 0;
    AdvanceTicks(16);
    EXPECT_EQ(GetFrameTicks(), 0);
    EXPECT_EQ(g_TickRemainder, 960);
    AdvanceTicks(17);
    EXPECT_EQ(GetFrameTicks(), 1);
    EXPECT_EQ(g_TickRemainder, 980);
    EXPECT_EQ(GetTickAccumulator(), 1980);

    // A jump of the whole 32-bit range must still give a positive tick count.
    AdvanceTicks(0xFFFFFFFFu); // a clock jump neither overflows nor goes negative
    EXPECT_GT(GetFrameTicks(), 0);
}

// The last tick is set 1000 s back, worth 60000 ticks; staying under 30000 shows that the switch
// restarted the count instead of carrying that gap.
TEST(Ticks, TheFirstTickAfterASwitchCountsOnlyTheTimeSinceTheSwitch)
{
    RecordingScreen* screen = NewScreen("TickScr");
    // The last tick lies 1000 s back (60000 ticks); only a pass of that long could reach
    // the half of it after the switch.
    g_LastTickTime = GetTime() - 1000000u;
    g_TickRemainder = 0;
    SwitchScreen(screen->GetName(), "", "");
    Tick();
    EXPECT_LT(GetFrameTicks(), 30000);
}

// The old screen gets ChangeScreen and then ScreenChanging, and only then does the new screen get
// the one name=value event passed to SwitchScreen; the new screen is prepared once, shown with
// presenting off, then drawn whole once.
TEST(Screens, SwitchTellsTheOldScreenThenPassesOneEventToTheNewOne)
{
    RecordingScreen* home = NewScreen("HomeS");
    RecordingScreen* match = NewScreen("MatchS");
    SwitchScreen(home->GetName(), "", "");
    EXPECT_EQ(GetCurrentScreen(), home);
    EXPECT_EQ(GetCurrentScreenName(), home->GetName());
    EXPECT_EQ(home->m_Prepares, 1);
    EXPECT_FALSE(home->m_PresentDuringShow); // presenting is off while a screen is shown
    EXPECT_TRUE(g_PresentEnabled);
    EXPECT_EQ(home->m_Draws, 1);             // then drawn once, whole

    EventLog().clear();
    SwitchScreen(match->GetName(), "MATCHID", "1234");
    std::vector<std::string> expected = {
        home->GetName() + ":ChangeScreen=" + match->GetName(),
        home->GetName() + ":ScreenChanging=" + match->GetName(),
        match->GetName() + ":MATCHID=1234",
    };
    EXPECT_EQ(EventLog(), expected);
    EXPECT_EQ(GetCurrentScreen(), match);
    EXPECT_FALSE(home->IsVisible());
    EXPECT_TRUE(match->IsVisible());

    // Switching to the current screen does nothing at all.
    EventLog().clear();
    int draws = match->m_Draws;
    // Switching to the current screen sends no events, does not draw and does not prepare again.
    SwitchToScreen(match->GetName());
    EXPECT_TRUE(EventLog().empty());
    EXPECT_EQ(match->m_Draws, draws);
    EXPECT_EQ(match->m_Prepares, 1);
}

// An unknown name hides the old screen, tells it ScreenChanging, then shows it again; an empty
// name leaves no current screen, and SendEvent then reaches nobody.
TEST(Screens, AnUnknownNameKeepsTheOldScreenAndNoNameLeavesNone)
{
    RecordingScreen* home = NewScreen("KeepS");
    SwitchScreen(home->GetName(), "", "");
    EventLog().clear();
    SwitchScreen("NoSuchScr", "", "");
    EXPECT_EQ(GetCurrentScreen(), home);
    EXPECT_TRUE(home->IsVisible()); // hidden, then shown again
    EXPECT_EQ(EventLog().back(), home->GetName() + ":ScreenChanging=NoSuchScr");

    SwitchScreen("", "", "");
    EXPECT_EQ(GetCurrentScreen(), nullptr);
    EXPECT_EQ(GetCurrentScreenName(), "");
    EXPECT_FALSE(home->IsVisible());
    EventLog().clear();
    SendEvent("Anything", "Goes"); // no current screen: nothing
    EXPECT_TRUE(EventLog().empty());
}

TEST(Screens, ChangeScreenIsSeenByTheWholeTreeBeforeTheSwitch)
{
    RecordingScreen* from = NewScreen("FromS");
    RecordingScreen* to = NewScreen("ToS");
    auto* widget = new RecordingObject("Widget");
    from->AddChild(widget);
    SwitchScreen(from->GetName(), "", "");
    CScreenObject* currentWhenWidgetSawIt = nullptr;
    // Records the current screen at the moment the widget sees ChangeScreen, which shows the whole
    // old tree gets the event before the switch.
    widget->m_OnEvent = [&](const std::string& target, const std::string&) {
        if (target == "ChangeScreen") currentWhenWidgetSawIt = GetCurrentScreen();
    };
    SendEvent("ChangeScreen", to->GetName());
    EXPECT_EQ(currentWhenWidgetSawIt, from);
    EXPECT_EQ(GetCurrentScreen(), to);
}

TEST(Screens, PageUpAsksForPagingBeforeTheWidgetsSeeTheKey)
{
    RecordingScreen* screen = NewScreen("PageS");
    auto* widget = new RecordingObject("Widget");
    screen->AddChild(widget);
    SwitchScreen(screen->GetName(), "", "");
    size_t keysBefore = 0;
    // keysBefore keeps how many keys the widget had seen when PagingMode arrived; zero means
    // paging was asked for before PageUp (key 33) reached any widget.
    widget->m_OnEvent = [&](const std::string& target, const std::string&) {
        if (target == "PagingMode") keysBefore = widget->m_Keys.size();
    };
    EventLog().clear();
    g_ScreenEventHandler.OnKeyDown(VK_PRIOR);
    EXPECT_EQ(EventLog().front(), screen->GetName() + ":PagingMode=Go");
    EXPECT_EQ(keysBefore, 0u);
    EXPECT_EQ(widget->m_Keys, std::vector<std::string>{"down 33"});
}

TEST(Screens, RedrawsBetweenDisableAndEnableDrawNothing)
{
    RecordingScreen* screen = NewScreen("QuietS");
    SwitchScreen(screen->GetName(), "", "");
    int draws = screen->m_Draws;
    screen->DisableRedraw();
    screen->Redraw();
    // Neither Redraw nor a paint draws while redraw is disabled; after EnableRedraw a single
    // Redraw draws once.
    g_ScreenEventHandler.OnPaint();
    EXPECT_EQ(screen->m_Draws, draws);
    screen->EnableRedraw();
    screen->Redraw();
    EXPECT_EQ(screen->m_Draws, draws + 1);
}

TEST(Screens, TheHandlerPassesInputToTheCurrentScreenOnly)
{
    RecordingScreen* screen = NewScreen("InS");
    // The widget covers the whole 800 x 600 screen, so the pointer at (5, 6) is over it; 'X'
    // arrives as key code 88.
    auto* widget = new RecordingObject("Widget", 0, 0, 800, 600);
    screen->AddChild(widget);
    SwitchScreen(screen->GetName(), "", "");
    g_ScreenEventHandler.OnMouseMove(5, 6);
    g_ScreenEventHandler.OnMouseWheel(-240);
    g_ScreenEventHandler.OnChar('x');
    g_ScreenEventHandler.OnKeyUp('X');
    g_ScreenEventHandler.Update();
    EXPECT_EQ(widget->m_Moves, (std::vector<std::pair<int, int>>{{5, 6}}));
    EXPECT_EQ(widget->m_Wheel, std::vector<int>{-240});
    EXPECT_EQ(widget->m_Chars, "x");
    EXPECT_EQ(widget->m_Keys, std::vector<std::string>{"up 88"});
    EXPECT_EQ(widget->m_Updates, 1);

    // Without a current screen the handler drops input: the widget keeps only "x".
    SwitchScreen("", "", "");
    g_ScreenEventHandler.OnChar('y'); // no screen: dropped
    EXPECT_EQ(widget->m_Chars, "x");
}

TEST(Screens, TheCurrentNameCanBeReadFromAnotherThreadDuringSwitches)
{
    RecordingScreen* a = NewScreen("ThreadA");
    RecordingScreen* b = NewScreen("ThreadB");
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    // Spins while the main thread switches; any name other than the two screens or empty is
    // counted as bad.
    std::thread reader([&] {
        while (!stop) {
            std::string name = GetCurrentScreenName();
            if (name != a->GetName() && name != b->GetName() && !name.empty()) ++bad;
        }
    });
    for (int i = 0; i < 500; ++i) SwitchScreen(i % 2 ? a->GetName() : b->GetName(), "", "");
    stop = true;
    reader.join();
    EXPECT_EQ(bad, 0);
}
