// The offline copies that the home screen writes when it is left online, and the page that
// working offline shows from them; the team file's player blocks; a failed write.
#include "data/accessors.h"
#include "data/offline_copies.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/tokenizer.h"
#include "screens/club/home_screen.h"
#include "screens/frame/frame_globals.h"
#include "screens/login/login_globals.h"
#include "support/file_bytes.h"
#include "support/game_world.h"
#include "ui/screen_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string HomeText(const std::string& name)
{
    return *FindObject(name)->GetText();
}

const char* const kPanels[] = {"Name", "Plyd", "Won", "Lst", "Drwn", "For", "Agnst",
                               "Chr",  "Div",  "CBud", "SBud", "HIn", "HOut"};

// Records that a test puts into the offline copy of the own club.
struct HomeSquad {
    std::deque<CPlayerData> players;

    CPlayerData& Add(const std::string& id, const std::string& name)
    {
        CPlayerData& player = players.emplace_back(id);
        player.ID = id;
        player.NAME = name;
        player.POSITION = player.POSITION2 = "CM";
        player.CONDITION = player.CONDITION2 = "90";
        player.VALUE = "250";
        player.Flag.assign(1, '\1');
        return player;
    }
};

} // namespace

TEST(HomeOfflineCopies, LeavingOnlineWritesBothAndWorkingOfflineShowsTheSamePage)
{
    gameworld::GameWorld world;
    ASSERT_TRUE(world.LogIn());
    g_TimeReply = 5000;
    SwitchScreen("HomeScr", "", "");
    ASSERT_TRUE(world.StepUntil([] { return HomeText("Stad") == "Kelvor Park"; }));
    std::vector<std::string> online;
    for (const char* panel : kPanels) online.push_back(HomeText(panel));

    const fs::path data = world.App().InstallDir() / "Data";
    SwitchScreen("SquadScr", "", "");
    world.App().Step();
    EXPECT_EQ(ReadFileBytes(data / "MYMANAGER.TXT"), "Mara Tolvey~3~0~1~5~12~0~1~~4~7~50~10~2~");
    const std::string team = ReadFileBytes(data / "MYTEAM.TXT");
    const std::vector<std::string> fields = SplitOfflineFields(team);
    ASSERT_EQ(fields.size(), 26u + 17u * 48u);
    EXPECT_EQ(fields[0], "5000");
    EXPECT_EQ(fields[1], "10");
    EXPECT_EQ(fields[20], gameworld::OwnSquad());
    EXPECT_EQ(fields[25], "0") << "the saved number";
    EXPECT_EQ(fields[26 + 14], "101") << "the first block's ID";
    EXPECT_EQ(fields[26 + 19], "Player 101");
    EXPECT_EQ(fields[26 + 47], "1") << "the flag of a player from the server";
    EXPECT_EQ(team.find('\n'), std::string::npos);

    // Working offline: the same page from the copies, nothing sent, nothing written.
    DisconnectFromServer();
    // Once the server has seen the close, every line sent before it has arrived.
    ASSERT_TRUE(world.Server().WaitForPeerClose(0));
    const size_t received = world.Server().Lines().size();
    g_OfflineMode = 1;
    g_MyManager.ID = "-1";
    g_MyTeam.ID = "-1";
    g_TimeReply = 0;
    SwitchScreen("HomeScr", "", "");
    world.App().Step(2);
    EXPECT_EQ(HomeText("Grp"), "No Local Data");
    for (size_t i = 0; i < std::size(kPanels); ++i) EXPECT_EQ(HomeText(kPanels[i]), online[i]) << kPanels[i];
    EXPECT_EQ(g_TimeReply, 5000);
    EXPECT_EQ(FindObject("OnlineList")->GetChildCount(), 0);

    WriteText(data / "MYMANAGER.TXT", "kept~");
    SwitchScreen("SquadScr", "", "");
    world.App().Step();
    EXPECT_EQ(ReadFileBytes(data / "MYMANAGER.TXT"), "kept~");
    EXPECT_EQ(ReadFileBytes(data / "MYTEAM.TXT"), team);
    EXPECT_EQ(world.Server().Lines().size(), received);
    g_OfflineMode = 0;
}

TEST(HomeOfflineCopies, TheTeamFileHoldsOneBlockPerListedPlayer)
{
    AppHarness app;
    auto* home = dynamic_cast<CHomeScreen*>(FindObject("HomeScr"));
    ASSERT_NE(home, nullptr);
    fs::create_directories(app.InstallDir() / "Data");
    const fs::path file = app.InstallDir() / "Data" / "MYTEAM.TXT";

    g_OfflineMode = 1;
    HomeSquad squad;
    CPlayerData& first = squad.Add("7", "Ann 50% Cole");
    CPlayerData& third = squad.Add("9", "Bo~Lee\nJr");
    struct Case {
        const char* what;
        std::string players;
        std::vector<CPlayerData*> records;
        size_t fields;
        bool kept;  // a club without a squad leaves the copy before it
    } cases[] = {
        {"a player without a record", "7 8 9", {&first, nullptr, &third}, 170, false},
        {"three players", "7 8 9", {&first, &squad.Add("8", "Cy Moss"), &third}, 170, false},
        {"no players", "", {}, 170, true},
    };
    for (const Case& c : cases) {
        const std::string before = fs::exists(file) ? ReadFileBytes(file) : "";
        g_MyTeam = CTeamData();
        g_MyTeam.ID = "10";
        g_MyTeam.NAME = "Tarnwick Rovers";
        g_MyTeam.PLAYERS = c.players;
        g_MyTeam.SavedNumber = -3;
        for (CPlayerData* player : c.records)
            if (player != nullptr) g_MyTeam.Players[StringToInt(player->ID)] = player;
        g_TimeReply = 4321;
        home->SaveMyTeamFile();

        const std::string text = ReadFileBytes(file);
        ASSERT_EQ(SplitOfflineFields(text).size(), c.fields) << c.what;
        if (c.kept) {
            EXPECT_EQ(text, before) << c.what;
            continue;
        }
        CTeamData back;
        int32_t time = 0;
        std::deque<CPlayerData> made;
        ReadMyTeamText(text, back, time, [&](const std::string& id) { return &made.emplace_back(id); });
        EXPECT_EQ(time, 4321) << c.what;
        EXPECT_EQ(back.NAME, "Tarnwick Rovers") << c.what;
        EXPECT_EQ(back.SavedNumber, -3) << c.what;
        ASSERT_EQ(back.Players.size(), c.records.size()) << c.what;
        for (size_t i = 0; i < c.records.size(); ++i) {
            const CPlayerData& read = *back.Players.at(StringToInt(made[i].ID));
            if (c.records[i] == nullptr) {
                EXPECT_EQ(read.ID, "8") << c.what;
                EXPECT_EQ(read.NAME, "") << c.what;
                continue;
            }
            // As written: a "~" or line break inside a value became a blank.
            const std::string written = JoinOfflineFields(MyTeamPlayerFields(*c.records[i]));
            EXPECT_EQ(MyTeamPlayerFields(read), SplitOfflineFields(written)) << c.what;
        }
    }
    EXPECT_EQ(squad.players[0].NAME, "Ann 50% Cole");
    const std::string text = ReadFileBytes(file);
    EXPECT_NE(text.find("Ann 50% Cole~"), std::string::npos);
    EXPECT_NE(text.find("Bo Lee Jr~"), std::string::npos) << "a ~ or line break inside a value is a blank";

    // A write that fails keeps the old copy.
    fs::create_directory(app.InstallDir() / "Data" / "MYTEAM.TXT.new");
    g_MyTeam.NAME = "Changed";
    home->SaveMyTeamFile();
    EXPECT_EQ(ReadFileBytes(file), text);
    g_OfflineMode = 0;
}

// A server that signs in and then answers nothing: the waits for the own manager and club run
// out, and leaving the home screen must not put their placeholders over the copies on disk.
TEST(HomeOfflineCopies, ASilentServerLeavesTheCopiesOnDisk)
{
    AppOptions options;
    options.gameDir = TARNWICK_BINARY_DIR "/game";
    AppHarness app(options);
    const fs::path data = app.InstallDir() / "Data";
    const std::string manager = ReadFileBytes(data / "MYMANAGER.TXT");
    const std::string team = ReadFileBytes(data / "MYTEAM.TXT");
    ASSERT_FALSE(manager.empty());
    ASSERT_FALSE(team.empty());

    testnet::TestServer server(testnet::LoginDialogue{.user = "fred", .password = "pw"}
                                   .Build()
                                   .Send("INIT|MANAGER=5001|TEAM=101|WORLD=Kelvor Vale|TIME=5000|VERSION=3")
                                   .Respond(testnet::Pattern(".*"), {}));
    g_OfflineMode = 0;
    ASSERT_TRUE(ConnectToServer(testnet::TestServer::kHost, server.Port(), "fred", "pw"));
    SetWaitLimitForTests(200);
    SwitchScreen("HomeScr", "", "");
    app.Step(2);
    ASSERT_EQ(GetMyTeam(), PlaceholderTeam()) << "the club never came";
    SwitchScreen("SquadScr", "", "");
    app.Step(2);
    EXPECT_EQ(ReadFileBytes(data / "MYMANAGER.TXT"), manager);
    EXPECT_EQ(ReadFileBytes(data / "MYTEAM.TXT"), team);
    EXPECT_FALSE(fs::exists(data / "MYTEAM.TXT.new"));
    DisconnectFromServer();
    SetWaitLimitForTests(30000);
}

// A squad player whose record has not come keeps the block the copy on disk has for him.
TEST(HomeOfflineCopies, APlayerWhoseRecordIsMissingKeepsHisBlockFromTheCopy)
{
    AppHarness app;
    auto* home = dynamic_cast<CHomeScreen*>(FindObject("HomeScr"));
    ASSERT_NE(home, nullptr);
    fs::create_directories(app.InstallDir() / "Data");
    const fs::path file = app.InstallDir() / "Data" / "MYTEAM.TXT";
    g_OfflineMode = 1;
    HomeSquad squad;
    CPlayerData& first = squad.Add("7", "Ann Cole");
    CPlayerData& second = squad.Add("8", "Cy Moss");
    CPlayerData& third = squad.Add("9", "Bo Lee");
    g_MyTeam = CTeamData();
    g_MyTeam.ID = "10";
    g_MyTeam.NAME = "Tarnwick Rovers";
    g_MyTeam.PLAYERS = "7 8 9";
    for (CPlayerData* player : {&first, &second, &third}) g_MyTeam.Players[StringToInt(player->ID)] = player;
    home->SaveMyTeamFile();
    const std::vector<std::string> before = SplitOfflineFields(ReadFileBytes(file));
    ASSERT_EQ(before.size(), 170u);

    struct Case {
        const char* what;
        std::string players;
        std::vector<std::string> block;  // what the file then holds for player 8
    } cases[] = {
        {"listed in the same place", "7 8 9", std::vector<std::string>(before.begin() + 26 + 48, before.begin() + 26 + 96)},
        {"listed in another place", "8 9 7", std::vector<std::string>(before.begin() + 26 + 48, before.begin() + 26 + 96)},
        {"a new player the copy never had", "7 6 9", MyTeamMissingPlayerFields("6")},
    };
    for (const Case& c : cases) {
        // Back to the copy with all three, then save without the record of the second listed.
        WriteText(file, JoinOfflineFields(before));
        g_MyTeam.Players.erase(8);
        g_MyTeam.PLAYERS = c.players;
        home->SaveMyTeamFile();
        const std::vector<std::string> after = SplitOfflineFields(ReadFileBytes(file));
        ASSERT_EQ(after.size(), 170u) << c.what;
        const size_t at = c.players.rfind("8 ", 0) == 0 ? 26 : 26 + 48;
        EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(at), after.begin() + static_cast<long>(at + 48)),
                  c.block)
            << c.what;
        g_MyTeam.Players[8] = &second;
    }
    g_OfflineMode = 0;
}

// A record that lacks what a copy exists for (the manager's name, the club's name and squad)
// leaves the copy that a whole record wrote: an unasked stub, or a club line that a field
// without "=" cuts short before its squad.
TEST(HomeOfflineCopies, AStubRecordLeavesTheCopyOfTheWholeOne)
{
    gameworld::GameWorld world;
    ASSERT_TRUE(world.LogIn());
    SwitchScreen("HomeScr", "", "");
    ASSERT_TRUE(world.StepUntil([] { return HomeText("Stad") == "Kelvor Park"; }));
    const fs::path data = world.App().InstallDir() / "Data";
    SwitchScreen("SquadScr", "", "");
    const std::string manager = ReadFileBytes(data / "MYMANAGER.TXT");
    const std::string team = ReadFileBytes(data / "MYTEAM.TXT");
    ASSERT_EQ(manager.rfind("Mara Tolvey~", 0), 0u) << manager;
    ASSERT_EQ(SplitOfflineFields(team).size(), 26u + 17u * 48u);

    CManagerData* own = GetMyManager();
    CTeamData* club = GetMyTeam();
    auto managerName = [&] {
        CRecordLock hold(*own);
        return own->NAME;
    };
    auto clubNameAndSquad = [&] {
        CRecordLock hold(*club);
        return club->NAME + "|" + club->PLAYERS;
    };
    std::string cut = gameworld::TeamLine("10");
    cut.insert(cut.find("|NAME="), "|BROKEN");
    const struct {
        const char* what;
        std::string line;
        std::function<bool()> applied;
    } cases[] = {
        {"a manager with only its ID", "MANAGER|ID=12", [&] { return managerName().empty(); }},
        {"a club with only its ID", "TEAM|ID=10", [&] { return clubNameAndSquad() == "|"; }},
        {"a club line cut by a field without =", cut, [&] { return clubNameAndSquad() == "|"; }},
    };
    for (const auto& c : cases) {
        SwitchScreen("HomeScr", "", "");
        // The home screen's own requests are answered first, so no reply of theirs comes
        // after the stub.
        ASSERT_TRUE(world.WaitForReplies()) << c.what;
        world.Server().Push(c.line);
        ASSERT_TRUE(world.StepUntil(c.applied)) << c.what;
        SwitchScreen("SquadScr", "", "");
        EXPECT_EQ(ReadFileBytes(data / "MYMANAGER.TXT"), manager) << c.what;
        EXPECT_EQ(ReadFileBytes(data / "MYTEAM.TXT"), team) << c.what;
        EXPECT_FALSE(fs::exists(data / "MYTEAM.TXT.new")) << c.what;

        // The whole records again, for the next case.
        world.Server().Push(gameworld::ManagerLine("12"));
        world.Server().Push(gameworld::TeamLine("10"));
        ASSERT_TRUE(world.StepUntil([&] {
            return managerName() == "Mara Tolvey" && clubNameAndSquad() == "Tarnwick Rovers|" + gameworld::OwnSquad();
        })) << c.what;
    }
}
