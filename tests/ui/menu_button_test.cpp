// The main menu on the headless application: unrolling, greying rules, switching, help texts.
#include <gtest/gtest.h>

#include "data/user_data.h"
#include "platform/offline.h"
#include "shell/screen_table.h"
#include "ui/menu_button.h"
#include "support/widget_files.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Help texts in entry order; the help test expects entry i's bubble to equal kHelp[i], so this
// table, the entries and the targets in EachEntryLeadsToItsScreen must keep one order. More
// strings than kItemCount fail to compile.
const char* const kHelp[CMenuBut::kItemCount] = {
    "Make changes to your teams starting line up",
    "Change the way your team plays",
    "Take an in depth look at your players",
    "Plan your season and arrange friendly matches",
    "Realise your players full potential",
    "Search for new players by name, value, or ability",
    "View the current season and check the latest league results and match stats",
    "View the updated league tables for your world",
    "Read up on the latest happenings in your league",
    "Find the on form players from today's games",
};

// The button at (10, 40) and entry i at (10, 70 + 25 i), all 20 x 20; like the common frame,
// the one menu is a child of every screen.
class MenuTest : public ::testing::Test {
protected:
    // Builds a fresh application for each test and places the button and entries on the fixed grid
    // that ClickMenu and ClickItem aim at; entry 3, for example, sits at (10, 145).
    void SetUp() override
    {
        m_W = std::make_unique<WidgetApp>(MoreWidgetOptions());
        // The menu is handed to AddChild below; the fixture never deletes m_Menu and only keeps
        // this pointer to it.
        m_Menu = new CMenuBut();
        m_Menu->SetPosition(10, 40);
        for (int i = 0; i < CMenuBut::kItemCount; ++i) m_Menu->GetItem(i)->SetPosition(10, 70 + 25 * i);
        // Not under the common frame too: the frame hangs under the in-game screens, so the
        // menu would be reached twice through them.
        for (const char* name : kScreenNames)
            if (std::string(name) != "CommonScr") FindObject(name)->AddChild(m_Menu);
        // Offline mode is a global shared by all tests, so it is cleared here and again in
        // TearDown; otherwise an offline case would change the greying in later tests.
        g_OfflineMode = 0;
    }
    // Resets every global the tests touch while user data and the application still exist, which
    // is why m_W is released last.
    void TearDown() override
    {
        g_OfflineMode = 0;
        g_HelpActive = false;
        SetMatchInProgress(false);
        m_W.reset();
    }

    // Switching to the screen already shown does nothing, so a detour through IntroScr makes the
    // target's Show run again and recompute the greying.
    void GoTo(const std::string& screen)
    {
        if (GetCurrentScreenName() == screen) SwitchScreen("IntroScr", "", "");
        SwitchScreen(screen, "", "");
        ASSERT_EQ(GetCurrentScreenName(), screen);
    }

    // Clicks land 10 pixels inside each 20 x 20 box: the button at (20, 50), and entry i at (20,
    // 80 + 25 i), e.g. entry 2 at (20, 130).
    void ClickMenu() { m_W->App().LeftClick(20, 50); }
    void ClickItem(int i) { m_W->App().LeftClick(20, 80 + 25 * i); }
    // Each frame reveals one entry, so kItemCount frames after the click reach Open; the assert
    // stops a test from clicking into a half-unrolled menu.
    void OpenMenu()
    {
        ClickMenu();
        for (int i = 0; i < CMenuBut::kItemCount; ++i) Frame();
        ASSERT_EQ(m_Menu->GetMenuState(), CMenuBut::Open);
    }

    // Writes InProgress between Lock and Unlock; the menu only picks the change up on a later
    // Frame, which is why the tests call Frame after it.
    static void SetMatchInProgress(bool on)
    {
        CMatchDayData& matchDay = GetUserData()->MatchDay;
        matchDay.Lock();
        matchDay.InProgress = on ? 1 : 0;
        matchDay.Unlock();
    }

    // Collects the entries the menu reports as disabled and, for each one, also checks the item's
    // disabled flag and grey colour 0xFF808080 in colour slot 0, so one set comparison covers all
    // three.
    std::set<int> Greyed() const
    {
        std::set<int> out;
        for (int i = 0; i < CMenuBut::kItemCount; ++i)
            if (!m_Menu->IsItemEnabled(i)) {
                out.insert(i);
                EXPECT_TRUE(m_Menu->GetItem(i)->IsDisabled()) << i;
                EXPECT_EQ(m_Menu->GetItem(i)->GetColour(0), CColour(0xFF808080u)) << i;
            }
        return out;
    }

    // Counts the entries currently shown; used to follow the unrolling one entry per frame.
    int VisibleItems() const
    {
        int n = 0;
        for (int i = 0; i < CMenuBut::kItemCount; ++i) n += m_Menu->GetItem(i)->IsVisible() ? 1 : 0;
        return n;
    }

    std::unique_ptr<WidgetApp> m_W;
    CMenuBut* m_Menu = nullptr;
};

} // namespace

// The ten entries must be the button's only children, in entry order.
TEST_F(MenuTest, TheButtonAndItsTenEntries)
{
    EXPECT_EQ(m_Menu->GetName(), "MenuButton");
    EXPECT_EQ(*m_Menu->GetText(), "MENU");
    EXPECT_EQ(m_Menu->GetHelpText(), "Select a screen in the game and move to it");
    ASSERT_EQ(m_Menu->GetChildCount(), CMenuBut::kItemCount);
    for (int i = 0; i < CMenuBut::kItemCount; ++i) EXPECT_EQ(m_Menu->GetChild(i), m_Menu->GetItem(i));
}

TEST_F(MenuTest, EachEntryLeadsToItsScreen)
{
    const char* targets[] = {"FirstTeamScr", "TacticsScr", "SquadScr", "DiaryScr",  "TrainingScr",
                             "FPlyrScr",     "FixtureScr", "TablesScr", "NewsScr", "TeamOfWeekScr"};
    static_assert(std::size(targets) == CMenuBut::kItemCount);
    for (int i = 0; i < CMenuBut::kItemCount; ++i) {
        // HomeScr greys no entry, so every entry can be clicked from there.
        GoTo("HomeScr");
        OpenMenu();
        ClickItem(i);
        EXPECT_EQ(GetCurrentScreenName(), targets[i]) << i;
    }
}

TEST_F(MenuTest, AClickUnrollsOneEntryPerFrameAndAnEntrySwitchesTheScreen)
{
    GoTo("FirstTeamScr");
    EXPECT_EQ(VisibleItems(), 0);
    // The current screen's own entry is greyed: entry 0 on FirstTeamScr.
    EXPECT_EQ(Greyed(), std::set<int>{0});

    ClickMenu();
    EXPECT_EQ(m_Menu->GetMenuState(), CMenuBut::Opening);
    // After frame k exactly k entries are visible; the state becomes Open only after the last one.
    for (int frame = 1; frame <= CMenuBut::kItemCount; ++frame) {
        Frame();
        EXPECT_EQ(VisibleItems(), frame);
    }
    EXPECT_EQ(m_Menu->GetMenuState(), CMenuBut::Open);

    ClickItem(0); // greyed: the current screen
    EXPECT_EQ(GetCurrentScreenName(), "FirstTeamScr");
    ClickItem(2);
    EXPECT_EQ(GetCurrentScreenName(), "SquadScr");
    // The new screen's Show closed the menu and greys the new current entry.
    EXPECT_EQ(m_Menu->GetMenuState(), CMenuBut::Closed);
    EXPECT_EQ(VisibleItems(), 0);
    EXPECT_EQ(Greyed(), std::set<int>{2});
    EXPECT_EQ(m_Menu->GetItem(2)->GetLook(), 0);
}

// Clicks on the button count only when the menu is fully Open or Closed; rolling up hides entries
// from the last one, so after one frame entry 9 is hidden and entry 8 is still shown.
TEST_F(MenuTest, ClicksWhileRollingAreIgnoredAndASecondClickRollsUpFromTheLastEntry)
{
    GoTo("SquadScr");
    ClickMenu();
    for (int i = 0; i < 3; ++i) Frame();
    ClickMenu(); // during opening: ignored
    EXPECT_EQ(m_Menu->GetMenuState(), CMenuBut::Opening);
    for (int i = 3; i < CMenuBut::kItemCount; ++i) Frame();
    EXPECT_EQ(m_Menu->GetMenuState(), CMenuBut::Open);

    ClickMenu();
    EXPECT_EQ(m_Menu->GetMenuState(), CMenuBut::Closing);
    Frame();
    EXPECT_FALSE(m_Menu->GetItem(9)->IsVisible());
    EXPECT_TRUE(m_Menu->GetItem(8)->IsVisible());
    ClickMenu(); // during closing: ignored
    // Nine more frames hide the other nine entries, ten frames in all.
    for (int i = 1; i < CMenuBut::kItemCount; ++i) Frame();
    EXPECT_EQ(m_Menu->GetMenuState(), CMenuBut::Closed);
    EXPECT_EQ(VisibleItems(), 0);
}

// The entry acts on the release alone: the press at (400, 500) is outside the menu and the release
// over entry 3 at (20, 155) still opens DiaryScr.
TEST_F(MenuTest, ReleasingOverAnEntryAfterPressingElsewhereSwitches)
{
    GoTo("SquadScr");
    OpenMenu();
    m_W->App().MouseMove(400, 500);
    m_W->App().LeftDown();
    m_W->App().MouseMove(20, 80 + 25 * 3);
    m_W->App().LeftUp();
    EXPECT_EQ(GetCurrentScreenName(), "DiaryScr");
}

TEST_F(MenuTest, GreyingRulesByScreenAndOfflineCopies)
{
    std::filesystem::path news = m_W->App().InstallDir() / "Data" / "MYNEWS.TXT";
    struct Case {
        const char* screen;
        bool offline, newsCopy;
        std::set<int> greyed;
    } cases[] = {
        {"FirstTeamScr", false, false, {0}},
        {"TeamOfWeekScr", false, false, {9}},
        {"CupEuroScr", false, false, {6}},
        {"CharityScr", false, false, {6}},
        {"FixtureScr", false, false, {6}},
        {"HomeScr", false, false, {}},
        {"HalfTimeScr", false, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"SquadScr", true, false, {2, 5, 6, 7, 8, 9}},
        {"SquadScr", true, true, {2, 5, 6, 7, 9}},
        {"HomeScr", true, true, {5, 6, 7, 9}},
    };
    // Offline mode and the news copy must be in place before GoTo, since greying is worked out
    // when the screen is shown; the file is removed first so one case's copy cannot carry into the
    // next. SquadScr offline greys 2, 5, 6, 7, 8, 9, and with MYNEWS.TXT present entry 8 is
    // enabled again.
    for (const Case& c : cases) {
        g_OfflineMode = c.offline ? 1 : 0;
        std::filesystem::remove(news);
        if (c.newsCopy) {
            std::filesystem::create_directories(news.parent_path());
            std::ofstream(news) << "news\n";
        }
        GoTo(c.screen);
        EXPECT_EQ(Greyed(), c.greyed) << c.screen << (c.offline ? " offline" : "") << (c.newsCopy ? " with news" : "");
    }
}

TEST_F(MenuTest, AtHalfTimeNoEntrySwitchesEvenWhenEnabled)
{
    GoTo("HalfTimeScr");
    // Enabling entry 3 by hand does not help: the half-time screen stops every switch.
    m_Menu->EnableItem(3);
    OpenMenu();
    ClickItem(3);
    EXPECT_EQ(GetCurrentScreenName(), "HalfTimeScr");
}

TEST_F(MenuTest, DuringAMatchFirstTeamAndTacticsAreGreyedOnEveryScreen)
{
    GoTo("SquadScr");
    // A match in progress greys entries 0 and 1 on top of the current screen's entry; the Frame
    // lets the menu see the new flag.
    SetMatchInProgress(true);
    Frame();
    EXPECT_EQ(Greyed(), (std::set<int>{0, 1, 2}));
    OpenMenu();
    ClickItem(1);
    EXPECT_EQ(GetCurrentScreenName(), "SquadScr");
    SetMatchInProgress(false);
    Frame();
    EXPECT_EQ(Greyed(), std::set<int>{2});

    GoTo("TacticsScr");
    // On TacticsScr entry 1 is greyed both by the match and by the screen; ending the match must
    // not enable it again.
    SetMatchInProgress(true);
    Frame();
    SetMatchInProgress(false);
    Frame();
    EXPECT_EQ(Greyed(), std::set<int>{1}); // the current screen's entry stays greyed
}

TEST_F(MenuTest, AnEntryGreyedWhileThePointerRestsOnItDoesNotSwitch)
{
    GoTo("SquadScr");
    OpenMenu();
    // The pointer stays on entry 0 while it becomes greyed; the hover state survives, but the
    // click still does nothing.
    m_W->App().MouseMove(20, 80); // over the first-team entry
    ASSERT_TRUE(m_Menu->GetItem(0)->IsMouseOver());
    SetMatchInProgress(true);
    Frame();
    EXPECT_TRUE(m_Menu->GetItem(0)->IsMouseOver()); // still counts as hovered
    ClickItem(0);
    EXPECT_EQ(GetCurrentScreenName(), "SquadScr");
}

TEST_F(MenuTest, HelpBubblesShowTheirTextsAfterOneSecondOfRest)
{
    // The bubbles are opened by events to the screen; record what reaches it.
    FindObject("HomeScr")->AddChild(new RecordingObject("HomeLog", 0, 0, 0, 0));
    GoTo("HomeScr");
    g_HelpActive = true;
    // Keeps only the texts of the OpenHelp events seen by HomeLog, cutting the 17-character prefix
    // "HomeLog:OpenHelp=", and clears the log so each call sees only new events.
    auto bubbles = [] {
        Events out;
        for (const std::string& e : EventLog())
            if (e.rfind("HomeLog:OpenHelp=", 0) == 0) out.push_back(e.substr(17));
        EventLog().clear();
        return out;
    };
    // Two frames right after the move must not open a bubble; moving g_HelpTimer 1001 ms back
    // makes the third frame see more than one second of rest.
    auto restOn = [&](int x, int y) {
        m_W->App().MouseMove(x, y);
        EventLog().clear();
        Frame(); // the wait starts
        Frame();
        EXPECT_TRUE(bubbles().empty()) << "a bubble before the second passed";
        g_HelpTimer -= 1001;
        Frame();
        return bubbles();
    };
    EXPECT_EQ(restOn(20, 50), Events{"Select a screen in the game and move to it"});
    ClickMenu();
    // Unrolls the menu so every entry is visible and can be hovered in turn.
    for (int i = 0; i < CMenuBut::kItemCount; ++i) Frame();
    for (int i = 0; i < CMenuBut::kItemCount; ++i) EXPECT_EQ(restOn(20, 80 + 25 * i), Events{kHelp[i]}) << i;
}
