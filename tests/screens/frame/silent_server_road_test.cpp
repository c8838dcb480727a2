// The road through every screen of the frame's menu against a server that signs the user in and
// then answers no request: no action holds the window longer than one wait limit, and once a
// record has failed to come, visiting again and pressing every button again never waits.
#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/offline.h"
#include "screens/competition/team_of_week_screen.h"
#include "screens/login/login_attempt.h"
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
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <ostream>
#include <thread>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr unsigned kBound = 400;                       // the test's wait limit (ms)
// One bound and a quarter: a wait ends at its bound to within a look and a sleep, which a
// machine loaded to the full stretches; two bounds never fit.
constexpr uint32_t kOneBound = kBound + kBound / 4;
constexpr uint32_t kNoWait = 100;                      // an action that waits for nothing
constexpr int kSettlePasses = 20;                      // passes an action may take to settle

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

// Every name in an object's tree.
void CollectNames(CScreenObject* object, std::set<std::string>& names)
{
    for (int i = 0; i < object->GetChildCount(); ++i)
        if (CScreenObject* child = object->GetChild(i)) {
            names.insert(child->GetName());
            CollectNames(child, names);
        }
}

// The visible, enabled buttons of the screen's own tree (not the frame's), by name, once each.
void CollectButtons(CScreenObject* object, std::vector<std::string>& names)
{
    static std::set<std::string> frame;
    if (frame.empty()) CollectNames(FindObject("CommonScr"), frame);
    for (int i = 0; i < object->GetChildCount(); ++i) {
        CScreenObject* child = object->GetChild(i);
        if (child == nullptr || !child->IsVisible()) continue;
        auto* button = dynamic_cast<CSelectButton*>(child);
        if (button != nullptr && !button->IsDisabled() && !child->GetName().empty() &&
            !Skipped(child->GetName()) && frame.count(child->GetName()) == 0 &&
            std::find(names.begin(), names.end(), child->GetName()) == names.end())
            names.push_back(child->GetName());
        CollectButtons(child, names);
    }
}

// How long an action held the interface thread: in waits for the server, and in all.
struct Cost {
    uint32_t waited = 0;
    uint32_t pass = 0;
    void Merge(const Cost& other)
    {
        waited = std::max(waited, other.waited);
        pass = std::max(pass, other.pass);
    }
};

class SilentRoad {
public:
    // The world, with login details naming a game server (not a registry), as the user signs
    // in straight to the game.
    static AppOptions Options()
    {
        AppOptions options = gameworld::WorldOptions();
        options.files["password.txt"] = std::string("0\n-\n") + gameworld::kUser + "\n" + testnet::TestServer::kHost + "\n1\n";
        return options;
    }
    // The road's server signs the user in and answers no request.
    static testnet::TestScript Silent()
    {
        return testnet::LoginDialogue{.user = gameworld::kUser, .password = gameworld::kPassword}.Build().Send(
            "INIT|MANAGER=12|TEAM=10|WORLD=Kelvor Vale|TIME=5000|VERSION=3");
    }
    explicit SilentRoad(const testnet::TestScript& script = Silent())
        : m_App(Options()), m_Server(script)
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

    // What an action held the interface thread: the pass that hands its input over and the
    // passes that carry out what it set off (a screen change runs in the pass after the click),
    // until a pass waits for nothing and leaves the screen as it found it. `waited` is the time
    // of all of them in waits for the server, `pass` the longest of them in all.
    Cost Timed(const std::function<void()>& act)
    {
        Cost cost;
        auto measure = [&](const std::function<void()>& step) {
            const std::string screen = m_App.CurrentScreen();
            const uint32_t start = GetTime();
            const uint32_t waitedBefore = WaitedMsOnThisThread();
            step();
            const uint32_t waited = WaitedMsOnThisThread() - waitedBefore;
            cost.waited += waited;
            cost.pass = std::max(cost.pass, GetTime() - start);
            return waited == 0 && m_App.CurrentScreen() == screen;
        };
        measure(act);
        // An action that keeps waiting in pass after pass has long passed any bound by then.
        for (int pass = 0; pass < kSettlePasses && !measure([&] { m_App.Step(); }); ++pass) {
        }
        return cost;
    }
    // The first screen after the sign-in: the login screen, once its attempt has connected,
    // switches home in its own pass, as the program does.
    Cost Start()
    {
        SwitchScreen("LoginScr", "", "");
        g_ConnectThreadRunning = 0;
        g_ConnectResult = 1;
        g_LoginInProgress = 1;
        return Timed([&] { m_App.Step(); });
    }
    // Home through the frame's button; a screen with changes not sent asks first, and the
    // user leaves them.
    Cost Home()
    {
        Cost cost = Click("HomeBut");
        CScreenObject* cancel = m_App.Object("ButCancel");
        if (m_App.CurrentScreen() != "HomeScr" && cancel != nullptr && cancel->IsVisible())
            cost.Merge(Click("ButCancel"));
        return cost;
    }
    Cost Click(const std::string& name)
    {
        CScreenObject* object = m_App.Object(name);
        if (object == nullptr) return {};
        const int x = object->GetX() + object->GetWidth() / 2;
        const int y = object->GetY() + object->GetHeight() / 2;
        m_App.MouseMove(x, y);
        Cost cost = Timed([&] { m_App.LeftDown(); });
        cost.Merge(Timed([&] { m_App.LeftUp(); }));
        return cost;
    }
    // Opens the frame's menu and picks the entry.
    Cost Pick(const char* entry)
    {
        auto* menu = dynamic_cast<CMenuBut*>(m_App.Object("MenuButton"));
        if (menu == nullptr) return {};
        Cost cost = Click("MenuButton");
        WaitUntil([&] {
            m_App.Step();
            return menu->GetMenuState() == CMenuBut::Open;
        });
        cost.Merge(Click(entry));
        return cost;
    }

    AppHarness& App() { return m_App; }
    testnet::TestServer& Server() { return m_Server; }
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
    Cost first;   // the longest action of the first visit
    Cost later;   // of the second visit
};

// One visit: home, the screen through the frame's menu, then every button of the screen,
// entering it again whenever a button led elsewhere. Each action may wait for one bound at
// most (`limit`).
Cost Visit(SilentRoad& road, const char* entry, const char* screen, uint32_t limit)
{
    Cost longest = road.Home();
    longest.Merge(road.Pick(entry));
    EXPECT_LE(longest.waited, limit) << "entering " << screen;
    EXPECT_EQ(road.App().CurrentScreen(), screen) << entry;
    if (road.App().CurrentScreen() != screen) return longest;
    std::vector<std::string> buttons;
    CollectButtons(GetCurrentScreen(), buttons);
    for (const std::string& button : buttons) {
        if (road.App().CurrentScreen() != screen) {
            Cost back = road.Home();
            back.Merge(road.Pick(entry));
            EXPECT_LE(back.waited, limit) << "entering " << screen << " again";
            longest.Merge(back);
        }
        const Cost cost = road.Click(button);
        EXPECT_LE(cost.waited, limit) << screen << " " << button;
        longest.Merge(cost);
    }
    return longest;
}

} // namespace

// The time in waits is asserted; the whole pass, which also holds the drawing of a sanitizer
// build on a busy machine, is reported.
TEST(SilentServerRoad, NoActionWaitsLongerThanOneBoundAndNothingIsWaitedForTwice)
{
    SilentRoad road;
    ASSERT_TRUE(road.Connected());
    std::map<std::string, Measure> measures;

    // The first time round each action may wait, but one bound at most.
    const Cost home = road.Start();
    EXPECT_LE(home.waited, kOneBound);
    EXPECT_EQ(road.App().CurrentScreen(), "HomeScr");
    for (const auto& entry : kMenu) {
        SCOPED_TRACE(entry[1]);
        measures[entry[1]].first = Visit(road, entry[0], entry[1], kOneBound);
    }
    // The second time round every record that failed is known to be missing.
    for (const auto& entry : kMenu) {
        SCOPED_TRACE(entry[1]);
        measures[entry[1]].later = Visit(road, entry[0], entry[1], kNoWait);
    }

    std::printf("longest block per screen, waiting for the server / whole pass (bound %u ms):\n", kBound);
    std::printf("  %-14s first visit %4u / %4u ms\n", "HomeScr", home.waited, home.pass);
    for (const auto& [screen, measure] : measures)
        std::printf("  %-14s first visit %4u / %4u ms, second visit %4u / %4u ms\n", screen.c_str(),
                    measure.first.waited, measure.first.pass, measure.later.waited, measure.later.pass);
}
// The first screen entered from home: its change waits for the own club and then for the game's
// information, in one pass. Later screens find them missing already, so the road's order alone would
// not show that they share the pass's bound.
TEST(SilentServerRoad, AScreenChangeThatWaitsForTwoRecordsWaitsOneBound)
{
    SilentRoad road;
    ASSERT_TRUE(road.Connected());
    road.Start();
    ASSERT_EQ(road.App().CurrentScreen(), "HomeScr");
    const Cost cost = road.Pick("MenuDiary");
    EXPECT_EQ(road.App().CurrentScreen(), "DiaryScr");
    EXPECT_LE(cost.waited, kOneBound);
    std::printf("entering the diary from home: %u / %u ms\n", cost.waited, cost.pass);
}

namespace {

// A server that answers one request late the first time and every request at once after: what
// came late shows on the next visit.
struct LateCase {
    const char* name;
    const char* request;                         // answered late the first time
    const char* entry;                           // the screen's menu entry; home when null
    std::string (*late)();                       // the late answer
    testnet::TestScript (*world)();              // the sign-in and what is answered at once
    bool (*taken)();                             // the client holds the late answer
    bool (*shown)();                             // the screen shows it
};

inline std::ostream& operator<<(std::ostream& out, const LateCase& c)
{
    return out << c.name;
}

const char* const kLateDP = "TOW|DIVISION=DP|PLAYERS=101|TEAMS=10";

const LateCase kLate[] = {
    // The own manager comes only late; the club whenever it is asked for.
    {"OwnManager", "GETMANAGER|ID=12", nullptr, [] { return gameworld::ManagerLine("12"); },
     [] {
         return SilentRoad::Silent().Respond(testnet::Exact("GETTEAM|ID=10"), {gameworld::TeamLine("10")});
     },
     [] {
         CGeneralData& general = GetUserData()->General;
         CRecordLock hold(general);
         return general.MyManager != nullptr;
     },
     [] {
         CScreenObject* header = FindObject("CManH");
         return header != nullptr && *header->GetText() == "Manager: Mara Tolvey";
     }},
    // The premier division's row comes only late; every other row, the own manager and the club
    // at once, so that the screen's own wait is the one that runs out.
    {"TeamOfTheWeek", "GETTOW|DIVISION=DP", "MenuTOTW", [] { return std::string(kLateDP); },
     [] {
         testnet::TestScript script = SilentRoad::Silent();
         script.Respond(testnet::Exact("GETTOW|DIVISION=DP"), {kLateDP});
         for (const char* division : {"D1", "D2", "D3", "DC"})
             script.Respond(testnet::Exact(std::string("GETTOW|DIVISION=") + division),
                            {std::string("TOW|DIVISION=") + division + "|PLAYERS=|TEAMS="});
         script.Respond(testnet::Exact("GETMANAGER|ID=12"), {gameworld::ManagerLine("12")});
         return script.Respond(testnet::Exact("GETTEAM|ID=10"), {gameworld::TeamLine("10")});
     },
     [] {
         CTOWData& list = GetUserData()->TOW;
         CRecordLock hold(list);
         return std::any_of(list.Rows.begin(), list.Rows.end(),
                            [](const CTowEntry& row) { return row.DIVISION == "DP"; });
     },
     [] { return g_TowSlotFilled[0][0] == 1; }},
};

class LateOnce : public ::testing::TestWithParam<LateCase> {};

} // namespace

TEST_P(LateOnce, WhatCameLateShowsOnTheNextVisit)
{
    const LateCase& c = GetParam();
    // The world's answers wait behind the late request's step, which takes it and says nothing.
    testnet::TestScript script = c.world();
    script.Expect(c.request);
    SilentRoad road(script);
    ASSERT_TRUE(road.Connected());

    Cost first = road.Start();
    if (c.entry != nullptr) first = road.Pick(c.entry);
    ASSERT_TRUE(road.Server().WaitForLine(c.request));
    EXPECT_LE(first.waited, kOneBound);
    ASSERT_FALSE(c.shown()) << "the first visit had the answer: nothing came late";

    road.Server().Push(c.late());
    ASSERT_TRUE(WaitUntil([&] {
        road.App().Step();
        return c.taken();
    }));
    // Away and back: the screen asks again, and this time the answer comes at once.
    road.Pick("MenuNews");
    if (c.entry != nullptr) road.Pick(c.entry);
    else road.Home();
    EXPECT_TRUE(c.shown());
}

INSTANTIATE_TEST_SUITE_P(Answers, LateOnce, ::testing::ValuesIn(kLate),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// How the user ends the program while a screen waits: the window's close button, SIGTERM
// (which SDL turns into a quit event), or the client's own QUIT and then "exit to windows" in
// the box it opens.
struct QuitPlaces {
    int quitX, quitY;  // the frame's QUIT
    int exitX, exitY;  // "exit to windows"
};

struct QuitWay {
    const char* name;
    void (*push)(const QuitPlaces&);
};

// The printed parameter is part of CTest's test name: the name, never the bytes.
inline std::ostream& operator<<(std::ostream& out, const QuitWay& way)
{
    return out << way.name;
}

void PushClose(const QuitPlaces&)
{
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
}

void PushQuit(const QuitPlaces&)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

void ClickQuitThenExit(const QuitPlaces& at)
{
    QueueLeftClick(at.quitX, at.quitY);
    QueueLeftClick(at.exitX, at.exitY);
}

// The middle of an object of the frame.
std::pair<int, int> Middle(AppHarness& app, const char* name)
{
    CScreenObject* object = app.Object(name);
    EXPECT_NE(object, nullptr) << name;
    if (object == nullptr) return {0, 0};
    return {object->GetX() + object->GetWidth() / 2, object->GetY() + object->GetHeight() / 2};
}

class QuitDuringAWait : public ::testing::TestWithParam<QuitWay> {};

} // namespace

TEST_P(QuitDuringAWait, EndsTheWaitAndTheProgramWithinOneFrame)
{
    SilentRoad road;
    ASSERT_TRUE(road.Connected());
    const auto quit = Middle(road.App(), "QuitBut");
    const auto exit = Middle(road.App(), "QuitToWinBut");
    const QuitPlaces places{quit.first, quit.second, exit.first, exit.second};
    SetWaitLimitForTests(60000);  // only the quit can end this wait soon
    const uint32_t start = GetTime();
    const uint32_t waitedBefore = WaitedMsOnThisThread();
    std::atomic<uint32_t> pushed{0};
    std::thread user([&] {
        // The login chain has asked for the own manager, whom this server never sends; the
        // user acts while the home screen waits for him (or just before: the wait finds the
        // input held for it at its first look).
        road.Server().WaitForLine(testnet::Pattern("GETMANAGER\\|ID=12.*"), testnet::Millis(60000));
        pushed = GetTime();
        GetParam().push(places);
    });
    SwitchScreen("HomeScr", "", "");
    const bool ended = road.App().Step();
    const uint32_t waited = WaitedMsOnThisThread() - waitedBefore;
    user.join();
    // The pass that was waiting is the one that ends the program. What is left of it after the
    // wait is drawing, which a loaded machine stretches, so only the time in waits is judged:
    // the waits before the push fit between the start and the push, so whatever exceeds that
    // was waited after it.
    EXPECT_TRUE(ended) << "the pass that waited did not end the program";
    const uint32_t beforePush = pushed.load() - start;
    EXPECT_LT(waited, beforePush + 250u) << "waited " << waited << " ms, the push came after " << beforePush;
    // Shutting down waits for nothing either.
    EXPECT_LT(road.TimedStop(), 2000u);
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitDuringAWait,
                         ::testing::Values(QuitWay{"CloseButton", PushClose}, QuitWay{"QuitEvent", PushQuit},
                                           QuitWay{"QuitButton", ClickQuitThenExit}),
                         [](const ::testing::TestParamInfo<QuitWay>& info) { return std::string(info.param.name); });
