// WORK OFFLINE on the game directory as the build assembles it, as a new user takes it: from the
// login screen to every screen that the menu and the frame offer, each showing the sample club
// of the shipped copies; afterwards every shipped file in Data is as it was. Run once headless
// and once under Xvfb, where each screen is saved as a picture for people to look at.
#include "data/accessors.h"
#include "data/offline_copies.h"
#include "platform/keys.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "screens/club/squad_screen.h"
#include "screens/competition/diary_screen.h"
#include "screens/competition/mail_screen.h"
#include "screens/competition/news_box.h"
#include "screens/competition/news_screen.h"
#include "support/app_harness.h"
#include "support/file_bytes.h"
#include "support/wait_until.h"
#include "ui/list_box.h"
#include "ui/menu_button.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Last: Xlib's macros would collide with gtest's names.
#include "x11_shot.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const char* const kShotVariable = "TARNWICK_OFFLINE_ROAD_SHOTS";

fs::path GameDir()
{
    return fs::path(TARNWICK_BINARY_DIR) / "game";
}

// The sample club as the copy's own readers make it, kept apart from the client's records.
struct SampleClub {
    CManagerData manager;
    CTeamData team;
    std::vector<std::unique_ptr<CPlayerData>> players;  // in the order of PLAYERS

    SampleClub()
    {
        ReadMyManagerText(ReadFileBytes(GameDir() / "Data" / "MYMANAGER.TXT"), manager);
        int32_t time = 0;
        ReadMyTeamText(ReadFileBytes(GameDir() / "Data" / "MYTEAM.TXT"), team, time, [&](const std::string& id) {
            players.push_back(std::make_unique<CPlayerData>(id));
            return players.back().get();
        });
    }
    Lines Names(size_t from, size_t to) const
    {
        Lines names;
        for (size_t i = from; i < to && i < players.size(); ++i) names.push_back(players[i]->NAME);
        return names;
    }
};

class OfflineRoad {
public:
    explicit OfflineRoad(const char* shots) : m_App(Options()), m_Shots(shots != nullptr ? shots : "") {}

    static AppOptions Options()
    {
        AppOptions options;
        options.gameDir = GameDir();
        return options;
    }

    AppHarness& App() { return m_App; }

    bool StepUntil(const std::function<bool()>& done)
    {
        return WaitUntil([&] {
            m_App.Step();
            return done();
        });
    }
    // An object of the screen showing, else any (the frame's are registered once).
    CScreenObject* Find(const std::string& name) const
    {
        CScreenObject* screen = GetCurrentScreen();
        CScreenObject* found = screen != nullptr ? screen->FindChild(name) : nullptr;
        return found != nullptr ? found : m_App.Object(name);
    }
    std::string Text(const std::string& name) const
    {
        CScreenObject* o = Find(name);
        return o != nullptr && o->GetText() != nullptr ? *o->GetText() : "<no text " + name + ">";
    }
    bool Visible(const std::string& name) const
    {
        CScreenObject* o = Find(name);
        return o != nullptr && o->IsVisible();
    }
    void Click(const std::string& name)
    {
        CScreenObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        m_App.LeftClick(o->GetX() + o->GetWidth() / 2, o->GetY() + o->GetHeight() / 2);
        m_App.Step();
    }
    // Up to the screen, waiting as a user would for the wait box to go.
    void Arrive(const std::string& screen)
    {
        ASSERT_TRUE(StepUntil([&] { return m_App.CurrentScreen() == screen; })) << screen;
        StepUntil([&] { return !Visible("Wait"); });
        m_App.Step(2);
    }
    // The frame's menu, unrolled, and one of its entries.
    void MenuTo(const std::string& entry, const std::string& screen)
    {
        auto* menu = dynamic_cast<CMenuBut*>(m_App.Object("MenuButton"));
        ASSERT_NE(menu, nullptr);
        Click("MenuButton");
        ASSERT_TRUE(StepUntil([&] { return menu->GetMenuState() == CMenuBut::Open; }));
        Click(entry);
        Arrive(screen);
    }
    bool MenuEntryGreyed(const std::string& entry)
    {
        auto* button = dynamic_cast<CSelectButton*>(m_App.Object(entry));
        return button != nullptr && button->IsDisabled();
    }
    // The picture of the window, when this run takes them.
    void Shot(const std::string& name)
    {
        if (m_Shots.empty()) return;
        x11shot::ShootAndProbe(m_App, {}, m_Shots + "/offline_road_" + name + ".bmp");
    }

    // Column `col` of every row of a list of `columns` cells a row.
    Lines Column(const std::string& list, int columns, int col) const
    {
        Lines texts;
        CScreenObject* box = Find(list);
        if (box == nullptr) return {"<no list " + list + ">"};
        for (int i = col; i < box->GetChildCount(); i += columns)
            if (std::string* text = box->GetChild(i)->GetText()) texts.push_back(*text);
        return texts;
    }

private:
    AppHarness m_App;
    std::string m_Shots;
};

void ExpectDataAsShipped(const fs::path& installData)
{
    const fs::path shipped = fs::path(TARNWICK_SOURCE_DIR) / "assets" / "Data";
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const std::string leaf = entry.path().filename().string();
        if (leaf[0] == '.') continue;
        ++files;
        EXPECT_EQ(ReadFileBytes(installData / leaf), ReadFileBytes(entry.path())) << leaf;
    }
    EXPECT_GE(files, 10u);
    for (const auto& entry : fs::directory_iterator(installData))
        EXPECT_NE(entry.path().extension(), ".new") << entry.path().filename() << " left behind";
}

void RunRoad(const char* shots)
{
    setenv("TZ", "UTC", 1);
    tzset();
    const SampleClub sample;
    ASSERT_EQ(sample.players.size(), 17u);
    ASSERT_EQ(sample.manager.ID, sample.team.MANAGER);

    OfflineRoad road(shots);
    AppHarness& app = road.App();
    app.PressKey(VK_ESCAPE);
    ASSERT_TRUE(road.StepUntil([&] { return app.CurrentScreen() == "LoginScr"; }));
    app.Step(2);
    road.Click("offlineBut");
    road.Arrive("HomeScr");
    ASSERT_EQ(g_OfflineMode, 1);

    // Home: the club's record and the manager's.
    EXPECT_EQ(road.Text("Chr"), sample.team.CHAIRMAN);
    EXPECT_EQ(road.Text("Grp"), "No Local Data");
    EXPECT_EQ(road.Text("Plyd"), sample.manager.PLAYED);
    EXPECT_EQ(road.Text("Won"), sample.manager.WON);
    road.Shot("home");

    // What the menu leaves out offline: the screens that only the server can fill.
    for (const char* entry : {"MenuFPlyr", "MenuFixtures", "MenuTables", "MenuTOTW"})
        EXPECT_TRUE(road.MenuEntryGreyed(entry)) << entry;
    for (const char* entry : {"Menu1stTeam", "MenuTactics", "MenuSquad", "MenuDiary", "MenuTraining", "MenuNews"})
        EXPECT_FALSE(road.MenuEntryGreyed(entry)) << entry;

    // First team: the eleven, the five substitutes and the reserve in rows, the eleven as
    // shirts on the pitch.
    road.MenuTo("Menu1stTeam", "FirstTeamScr");
    EXPECT_EQ(road.Column("TeamList", 7, 2), sample.Names(0, 11));
    EXPECT_EQ(road.Column("SubsList", 7, 2), sample.Names(11, 16));
    EXPECT_EQ(road.Column("ReplaceList", 7, 2), sample.Names(16, 17));
    {
        CScreenObject* pitch = road.Find("Pitch");
        ASSERT_EQ(pitch->GetChildCount(), 11);
        for (int k = 0; k < 11; ++k) {
            auto* shirt = dynamic_cast<CGraphicText*>(pitch->GetChild(k));
            ASSERT_NE(shirt, nullptr);
            EXPECT_EQ(*shirt->GetText(), sample.players[static_cast<size_t>(k)]->SQUAD_NUMBER) << k;
            EXPECT_EQ(shirt->GetGraphicName(), "shirts\\EN\\Tarnwick Rovers_Home") << k;
        }
    }
    road.Shot("first_team");

    // Tactics: the same eleven on its pitch.
    road.MenuTo("MenuTactics", "TacticsScr");
    {
        CScreenObject* pitch = road.Find("Pitch");
        ASSERT_EQ(pitch->GetChildCount(), 11);
        for (int k = 0; k < 11; ++k)
            EXPECT_EQ(*pitch->GetChild(k)->GetText(), sample.players[static_cast<size_t>(k)]->SQUAD_NUMBER) << k;
    }
    road.Shot("tactics");

    // Squad: a row for every player of the copy, sorted by name, each with his own number.
    road.MenuTo("MenuSquad", "SquadScr");
    {
        Lines expected;
        for (const auto& player : sample.players) expected.push_back(player->SQUAD_NUMBER + "  " + player->NAME);
        std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
            return a.substr(a.find("  ")) < b.substr(b.find("  "));
        });
        const Lines numbers = road.Column("Players", CSquadScreen::kColumns, 0);
        const Lines names = road.Column("Players", CSquadScreen::kColumns, 1);
        ASSERT_EQ(numbers.size(), names.size());
        Lines shown;
        for (size_t i = 0; i < names.size(); ++i) shown.push_back(numbers[i] + names[i]);
        EXPECT_EQ(shown, expected);
    }
    road.Shot("squad");

    // Diary: the month of the diary copy, whatever month it is now (days only are compared).
    road.MenuTo("MenuDiary", "DiaryScr");
    EXPECT_FALSE(road.Visible("Un2pop")) << "the copy is there";
    {
        auto* diary = dynamic_cast<CShowDiary*>(GetCurrentScreen());
        ASSERT_NE(diary, nullptr);
        EXPECT_EQ(diary->GetEvents().size(), 9u);
        const Lines opponents = road.Column("Fixtures", 4, 2);
        for (const char* opponent : {"Hollin Bridge United (h)", "Marrowgate Athletic (h)", "Fellmoor City (a)"})
            EXPECT_NE(std::find(opponents.begin(), opponents.end(), opponent), opponents.end()) << opponent;
    }
    road.Shot("diary");

    // Training: the squad in its groups.
    road.MenuTo("MenuTraining", "TrainingScr");
    {
        std::set<std::string> shown;
        for (int g = 0; g < 8; ++g)
            for (const std::string& name : road.Column("GroupLB" + std::to_string(g), 7, 1)) shown.insert(name);
        for (const auto& player : sample.players) EXPECT_EQ(shown.count(player->NAME), 1u) << player->NAME;
    }
    road.Shot("training");

    // News: the own division's page, from the news copy.
    road.MenuTo("MenuNews", "NewsScr");
    {
        auto* news = dynamic_cast<CNewsScreen*>(GetCurrentScreen());
        ASSERT_NE(news, nullptr);
        app.Step(2);
        EXPECT_EQ(news->GetShownPage(), 2);
        Lines headlines;
        CScreenObject* page = news->GetPageList(2);
        for (int i = 0; CScreenObject* child = page->GetChild(i); ++i)
            if (CScreenObject* header = child->FindChild(child->GetName() + "HDR")) headlines.push_back(*header->GetText());
        std::sort(headlines.begin(), headlines.end());
        EXPECT_EQ(headlines, (Lines {"Oswin Park clear out", "Rovers turn it round against Brackley",
                                     "Stand closure at Tarnwick"}));
    }
    road.Shot("news");

    // The frame: mail lists the manager's folders, then home again.
    road.Click("MailBut");
    road.Arrive("EmailScr");
    EXPECT_EQ(road.Column("Messages", 4, 3),
              (Lines {"Board confidence", "Offer for Harry Brennan", "Fixture reminder", "Injury report"}));
    road.Shot("mail_inbox");
    road.Click("FilesButt");
    app.Step(2);
    EXPECT_EQ(road.Column("Messages", 4, 3), (Lines {"Welcome to Tarnwick Rovers"}));
    road.Shot("mail_files");

    // The stadium and chat need the server: both are greyed.
    for (const char* button : {"StadiumBut", "ChatBut"})
        EXPECT_TRUE(dynamic_cast<CSelectButton*>(app.Object(button))->IsDisabled()) << button;

    road.Click("HomeBut");
    road.Arrive("HomeScr");
    EXPECT_EQ(road.Text("Chr"), sample.team.CHAIRMAN);

    ExpectDataAsShipped(app.InstallDir() / "Data");
}

} // namespace

TEST(OfflineRoadE2E, EveryScreenShowsTheSampleClubAndTheFilesStayAsShipped)
{
    if (x11shot::ShotFolder(kShotVariable) != nullptr) GTEST_SKIP() << "the pictures' run takes the other test";
    RunRoad(nullptr);
}

TEST(OfflineRoadE2E, PicturesOfEveryScreen)
{
    if (const char* dir = x11shot::ShotFolder(kShotVariable)) return RunRoad(dir);
    x11shot::RunShotsUnderXvfb(kShotVariable, "OfflineRoadE2E.PicturesOfEveryScreen", "offline_road.log");
}
