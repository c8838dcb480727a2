#pragma once
// The headless client on the league tables screen, logged in on the scripted game world as
// manager 12 of club 10, which plays in division one here. The server answers GETPLAYER of
// the players the discipline tests name; the rest comes from what a test pushes.
#include "screens/competition/tables_screen.h"
#include "screens/frame/frame_app.h"
#include "support/game_world.h"
#include "support/temp_dir.h"
#include "platform/wad_archive.h"
#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/static_graphic.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const char* const kLeagueHeader = "DIVISION|POS|ID|PLAYED|WON|DRAW|LOST|FOR|AGAINST|POINTS|FORM|LEAGUESTATUS";

// Players of the discipline tests: id, club, name, goals, cup goals, yellow and red cards.
struct TestPlayer {
    const char *id, *team, *name, *goals, *cupGoals, *yellow, *red;
};
const TestPlayer kTestPlayers[] = {
    {"501", "20", "Rory Vance", "2", "0", "7", "2"},
    {"502", "30", "Ned Corbett", "1", "1", "5", "1"},
    {"601", "20", "Cal Whitmore", "12", "3", "1", "0"},
    {"602", "10", "Jory Tamsin", "8", "0", "0", "0"},
    // Counts at the ends of int and not numbers, for the goal arithmetic.
    {"603", "20", "Max Goals", "2147483647", "-5", "0", "0"},
    {"604", "30", "Min Goals", "-2147483648", "1", "0", "0"},
    {"605", "10", "Odd Goals", "many", "2x", "0", "0"},
};

std::string PlayerRow(const TestPlayer& p)
{
    return std::string(p.id) + "|" + p.team + "|" + p.name + "|" + p.goals + "|" + p.cupGoals + "|" + p.yellow + "|" +
           p.red;
}

testnet::TestScript TablesScript()
{
    using namespace testnet;
    std::string team = gameworld::TeamLine("10");
    team.replace(team.find("DIVISION=DP"), 11, "DIVISION=D1");
    TestScript script = LoginDialogue{.user = "", .password = "pw"}.Build().Send(
        std::string("INIT|MANAGER=12|TEAM=10|WORLD=") + gameworld::kWorld + "|TIME=5000|VERSION=" +
        gameworld::kVersion);
    script.Respond(Exact("GETTEAM|ID=10"), {team});
    for (const TestPlayer& p : kTestPlayers) script.Respond(Exact(std::string("GETPLAYER|ID=") + p.id),
                       {"PLAYER", "ID|TEAM|NAME|GOALS|TGOALS|YCARDS|RCARDS", PlayerRow(p), "."});
    // The world's other answers, for the home screen that the login ends on.
    testnet::TestScript world = gameworld::WorldScript();
    world.Truncate(0);
    return script.Append(world);
}

// The world with the made-up local copy and lookup tables that ship with the client.
inline AppOptions SampleOptions()
{
    const std::string game = std::string(TARNWICK_BINARY_DIR) + "/game/";
    AppOptions options = gameworld::WorldOptions();
    for (const char* file : {"Data/MYTABLES.TXT", "Data/TEAMID.TXT", "Data/shortteam.TXT"})
        options.files[file] = ReadFileBytes(game + file);
    return options;
}

class TablesApp : public FrameApp {
public:
    explicit TablesApp(const AppOptions& options = gameworld::WorldOptions()) : FrameApp(options) {}

    void OnlineInD1() { Online(TablesScript()); }
    // Enters the screen online and lets it take the frame that follows its ten requests.
    void EnterOnline()
    {
        const size_t mark = Server().Mark();
        Enter("TablesScr");
        ASSERT_TRUE(Server().WaitForLineAfter(mark, "GETDISCIPLINE|DIVISION=DC"));
        App().Step();
    }
    // Offline on the sample club, whose local copy puts it in the division given.
    void OfflineIn(const std::string& division)
    {
        Offline();
        ASSERT_EQ(GetMyTeam()->DIVISION, division) << "the division of the club's local copy";
    }

    CTablesScreen* Screen() const { return dynamic_cast<CTablesScreen*>(FindObject("TablesScr")); }
    CScreenObject* Shown(const std::string& name) const { return Screen()->FindChild(name); }
    // A click without a main-loop pass after it.
    void ClickOnly(const std::string& name)
    {
        CScreenObject* object = Shown(name);
        ASSERT_NE(object, nullptr) << name;
        App().LeftClick(object->GetX() + object->GetWidth() / 2, object->GetY() + object->GetHeight() / 2);
    }
    bool Click(const std::string& name)
    {
        CScreenObject* object = Shown(name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) return false;
        App().LeftClick(object->GetX() + object->GetWidth() / 2, object->GetY() + object->GetHeight() / 2);
        return App().Step();
    }
    std::string Text(const std::string& name) const
    {
        CScreenObject* object = Shown(name);
        std::string* text = object != nullptr ? object->GetText() : nullptr;
        return text != nullptr ? *text : "<no text " + name + ">";
    }

    // Lines the client sent from index `from` on, without keep-alives and the home screen's.
    Lines TablesLinesFrom(size_t from)
    {
        const Lines all = Server().Lines();
        Lines lines;
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].rfind("GETLEAGUETABLE", 0) == 0 || all[i].rfind("GETDISCIPLINE", 0) == 0 ||
                all[i].rfind("GETPLAYER", 0) == 0)
                lines.push_back(all[i]);
        return lines;
    }
    size_t LineCount() { return Server().Lines().size(); }

    // The row cells of a division's list, each row as its ten texts.
    std::vector<Lines> Rows(int division) const
    {
        std::vector<Lines> rows;
        CListBox* list = Screen()->GetDivisionList(division);
        for (int i = 0; CScreenObject* cell = list->GetChild(i); ++i) {
            if (i % 10 == 0) rows.emplace_back();
            rows.back().push_back(*cell->GetText());
        }
        return rows;
    }
    CGraphicText* Cell(int division, int row, int column) const
    {
        return dynamic_cast<CGraphicText*>(Screen()->GetDivisionList(division)->GetChild(row * 10 + column));
    }
    bool StepUntilRows(int division, size_t count)
    {
        return StepUntil([&] { return Rows(division).size() >= count; });
    }

    void PushTableRows(const std::vector<std::string>& rows)
    {
        Server().Push("LEAGUETABLE");
        Server().Push(kLeagueHeader);
        for (const std::string& row : rows) Server().Push(row);
        Server().Push(".");
    }

    // The local copy in the client's installation folder.
    std::filesystem::path CopyPath() const { return std::filesystem::path(g_BaseDir) / "Data" / "MYTABLES.TXT"; }
    std::string CopyText() const { return ReadFileBytes(CopyPath().string()); }
};

} // namespace
