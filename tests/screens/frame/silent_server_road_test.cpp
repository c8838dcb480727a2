// The road through every screen of the frame's menu against a server that signs the user in and
// then answers no request: no action holds the window longer than one wait limit, and once a
// record has failed to come, visiting again and pressing every button again never waits.
#include "data/accessors.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/offline.h"
#include "screens/login/login_globals.h"
#include "support/app_harness.h"
#include "support/game_world.h"
#include "support/test_server.h"
#include "support/wait_until.h"
#include "ui/menu_button.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr unsigned kBound = 400;                       // the test's wait limit (ms)
constexpr uint32_t kOneBound = kBound + kBound / 10;   // one bound and 10 %
constexpr uint32_t kNoWait = 100;                      // an action that waits for nothing

// The menu's entries and the screens they open.
const char* const kMenu[][2] = {
    {"Menu1stTeam", "FirstTeamScr"}, {"MenuTactics", "TacticsScr"}, {"MenuSquad", "SquadScr"},
    {"MenuDiary", "DiaryScr"},       {"MenuTraining", "TrainingScr"}, {"MenuFPlyr", "FPlyrScr"},
    {"MenuFixtures", "FixtureScr"},  {"MenuTables", "TablesScr"},     {"MenuNews", "NewsScr"},
    {"MenuTOTW", "TeamOfWeekScr"},
};

// Buttons a user would not press on this road: they leave the program or open a browser.
bool Skipped(const std::string& name)
{
    static const std::set<std::string> skipped = {"WebBut", "QuitBut", "QuitToWinBut", "QuitToBootBut"};
    return skipped.count(name) != 0;
}

// The visible, enabled buttons of the screen's own tree (not the frame's), by name, once each.
void CollectButtons(CScreenObject* object, std::vector<std::string>& names)
{
    for (int i = 0; i < object->GetChildCount(); ++i) {
        CScreenObject* child = object->GetChild(i);
        if (child == nullptr || !child->IsVisible()) continue;
        auto* button = dynamic_cast<CSelectButton*>(child);
        if (button != nullptr && !button->IsDisabled() && !child->GetName().empty() &&
            !Skipped(child->GetName()) &&
            std::find(names.begin(), names.end(), child->GetName()) == names.end())
            names.push_back(child->GetName());
        CollectButtons(child, names);
    }
}

class SilentRoad {
public:
    SilentRoad()
        : m_App(gameworld::WorldOptions()),
          m_Server(testnet::LoginDialogue{.user = gameworld::kUser, .password = gameworld::kPassword}
                       .Build()
                       .Send("INIT|MANAGER=12|TEAM=10|WORLD=Kelvor Vale|TIME=5000|VERSION=3"))
    {
        g_OfflineMode = 0;
        g_UserName = gameworld::kUser;
        InitServerComms();
        m_Connected = ConnectToServer(testnet::TestServer::kHost, m_Server.Port(), gameworld::kUser,
                                      gameworld::kPassword);
        SetWaitLimitForTests(kBound);
    }
    ~SilentRoad()
    {
        DisconnectFromServer();
        SetWaitLimitForTests(30000);
    }

    bool Connected() const { return m_Connected; }

    // Milliseconds the pass that delivers `act`'s input took.
    uint32_t TimedPass(const std::function<void()>& act)
    {
        act();
        const uint32_t start = GetTime();
        m_App.Step();
        return GetTime() - start;
    }
    uint32_t Enter(const std::string& screen)
    {
        return TimedPass([&] { SwitchScreen(screen, "", ""); });
    }
    uint32_t Click(const std::string& name)
    {
        CScreenObject* object = m_App.Object(name);
        if (object == nullptr) return 0;
        const int x = object->GetX() + object->GetWidth() / 2;
        const int y = object->GetY() + object->GetHeight() / 2;
        m_App.MouseMove(x, y);
        m_App.LeftDown();
        m_App.Step();
        return TimedPass([&] { m_App.LeftUp(); });
    }
    // Opens the menu on the home screen and picks the entry; the time of the pick.
    uint32_t Pick(const char* entry)
    {
        auto* menu = dynamic_cast<CMenuBut*>(m_App.Object("MenuButton"));
        if (menu == nullptr) return 0;
        Click("MenuButton");
        WaitUntil([&] {
            m_App.Step();
            return menu->GetMenuState() == CMenuBut::Open;
        });
        return Click(entry);
    }

    AppHarness& App() { return m_App; }
    uint32_t TimedStop()
    {
        const uint32_t start = GetTime();
        m_App.Stop();
        return GetTime() - start;
    }

private:
    AppHarness m_App;
    testnet::TestServer m_Server;
    bool m_Connected = false;
};

struct Measure {
    uint32_t first = 0;   // longest action of the first visit
    uint32_t later = 0;   // longest action of the second visit
};

// One visit: enter through the menu, then press every button of the screen, entering it again
// whenever a button led elsewhere. The longest action.
uint32_t Visit(SilentRoad& road, const char* entry, const char* screen)
{
    uint32_t longest = road.Enter("HomeScr");
    longest = std::max(longest, road.Pick(entry));
    EXPECT_EQ(road.App().CurrentScreen(), screen) << entry;
    if (road.App().CurrentScreen() != screen) return longest;
    std::vector<std::string> buttons;
    CollectButtons(GetCurrentScreen(), buttons);
    for (const std::string& button : buttons) {
        if (road.App().CurrentScreen() != screen) longest = std::max(longest, road.Enter(screen));
        const uint32_t spent = road.Click(button);
        EXPECT_LE(spent, kOneBound) << screen << " " << button;
        longest = std::max(longest, spent);
    }
    return longest;
}

} // namespace

TEST(SilentServerRoad, NoActionWaitsLongerThanOneBoundAndNothingIsWaitedForTwice)
{
    SilentRoad road;
    ASSERT_TRUE(road.Connected());
    std::map<std::string, Measure> measures;

    // The first time round each action may wait, but one bound at most.
    const uint32_t home = road.Enter("HomeScr");
    EXPECT_LE(home, kOneBound);
    for (const auto& entry : kMenu) {
        SCOPED_TRACE(entry[1]);
        measures[entry[1]].first = Visit(road, entry[0], entry[1]);
        EXPECT_LE(measures[entry[1]].first, kOneBound);
    }
    // The second time round every record that failed is known to be missing.
    for (const auto& entry : kMenu) {
        SCOPED_TRACE(entry[1]);
        measures[entry[1]].later = Visit(road, entry[0], entry[1]);
        EXPECT_LT(measures[entry[1]].later, kNoWait);
    }

    std::printf("longest block per screen (bound %u ms): home %u ms\n", kBound, home);
    for (const auto& [screen, measure] : measures)
        std::printf("  %-14s first visit %4u ms, second visit %4u ms\n", screen.c_str(), measure.first,
                    measure.later);
}

namespace {

// How the user ends the program while a screen waits: the window's close button, or SIGTERM
// (which SDL turns into a quit event).
struct QuitWay {
    const char* name;
    void (*push)();
};

void PushClose()
{
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
}

void PushQuit()
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

class QuitDuringAWait : public ::testing::TestWithParam<QuitWay> {};

} // namespace

TEST_P(QuitDuringAWait, EndsTheWaitAndTheProgramWithinOneFrame)
{
    SilentRoad road;
    ASSERT_TRUE(road.Connected());
    SetWaitLimitForTests(60000);  // only the quit can end this wait soon
    std::thread user([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        GetParam().push();
    });
    bool quit = false;
    const uint32_t start = GetTime();
    // The home screen waits for the own manager, whom this server never sends.
    SwitchScreen("HomeScr", "", "");
    quit = road.App().Step();
    const uint32_t spent = GetTime() - start;
    user.join();
    EXPECT_TRUE(quit) << "the pass that waited did not end the program";
    EXPECT_LT(spent, 300u + 1000u / 60u + kNoWait);
    // Shutting down waits for nothing either.
    EXPECT_LT(road.TimedStop(), 2000u);
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitDuringAWait,
                         ::testing::Values(QuitWay{"CloseButton", PushClose}, QuitWay{"QuitEvent", PushQuit}),
                         [](const ::testing::TestParamInfo<QuitWay>& info) { return std::string(info.param.name); });
