#pragma once
// The headless client on the diary, logged in on the scripted game world as the manager of
// club 10 in division one, at noon on 5 March 2002 in the time zone of the test's choice. The
// world answers the game-info and cup requests with a March that holds a season end and start
// and cup rounds.
#include "data/accessors.h"
#include "data/offline_copies.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/keys.h"
#include "screens/competition/diary_screen.h"
#include "screens/competition/local_time.h"
#include "screens/login/login_globals.h"
#include "support/file_bytes.h"
#include "support/game_world.h"
#include "support/wait_until.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long long S = 1014940800; // 1 March 2002, 00:00 UTC
constexpr long long D = 2678400;    // 31 days
constexpr long long kDay = 86400;
constexpr long long kNoon5March = S + 4 * kDay + 12 * 3600;

constexpr unsigned kBlack = 0xFF000000u;
constexpr unsigned kWhite = 0xFFFFFFFFu;
constexpr unsigned kNavy = 0xFF000080u;
constexpr unsigned kMaroon = 0xFF800000u;
constexpr unsigned kGreen = 0xFF008000u;
constexpr unsigned kGrey = 0xFF808080u;
constexpr unsigned kRed = 0xFFFF0000u;

inline std::string At(long long seconds)
{
    return std::to_string(seconds);
}

// Day d of March 2002 (UTC) at h:m.
inline std::string March(int d, int h, int m = 0)
{
    return At(S + (d - 1) * kDay + h * 3600 + m * 60);
}

// Season 1 closes at S + 60 (its end a minute before, at S: inside), season 2 begins on the
// 1st at 10:00 and would close at S + 59 (its end a second before March: outside).
const std::string kGameInfo = "GAMEINFO|NSEASONS=2|SEASON_TIMES=|PRE_SEASON_TIMES=1000000000 " + March(1, 10) +
                              "|CLOSE_SEASON_TIMES=" + At(S + 60) + " " + At(S + 59) + "|LEVEL=1|SPEED=1";

// The four cups: the English cup's third round on the 9th, the League Cup's drawn fourth round
// on the 21st, two two-legged UEFA rounds, and no Champions League round this month.
std::map<std::string, std::string> DefaultCups()
{
    return {
        {"CL", "TOURNAMENT|ID=CL|NAME=Champions League|NROUNDS=0|ROUNDS=|ROUND_NAMES=|ROUND_TIMES=|ROUND_TIMES2="},
        {"EU", "TOURNAMENT|ID=EU|NAME=UEFA Cup|NROUNDS=2|ROUNDS=2 2D|ROUND_NAMES=Second Round$Third Round|ROUND_TIMES=" +
                   March(2, 19) + " " + March(12, 19) + "|ROUND_TIMES2=" + March(23, 19) + " " + March(26, 19)},
        {"LC", "TOURNAMENT|ID=LC|NAME=League Cup|NROUNDS=1|ROUNDS=4D|ROUND_NAMES=Fourth Round|ROUND_TIMES=" +
                   March(21, 12) + "|ROUND_TIMES2=0"},
        {"EN", "TOURNAMENT|ID=EN|NAME=English Cup|NROUNDS=1|ROUNDS=3|ROUND_NAMES=Third Round|ROUND_TIMES=" +
                   March(9, 12) + "|ROUND_TIMES2=0"},
    };
}

// Tabular replies: the opening line, the header, the rows and the closing ".".
inline std::vector<std::string> Table(const std::string& opening, const std::string& header,
                               const std::vector<std::string>& rows)
{
    std::vector<std::string> lines {opening, header};
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.push_back(".");
    return lines;
}

inline std::vector<std::string> Fixtures(const std::vector<std::string>& rows)
{
    return Table("FIXTURES", "ID|DIVISION|ROUND|TIME|TEAM1|TEAM2|STATUS|MSG", rows);
}

inline std::vector<std::string> Results(const std::vector<std::string>& rows)
{
    return Table("RESULTS", "ID|DIVISION|ROUND|TIME|TEAM1|TEAM2|STATUS|SCORE1|SCORE2", rows);
}

inline std::string Fixture(const std::string& id, const std::string& division, const std::string& round,
                    const std::string& time, const std::string& home, const std::string& away,
                    const std::string& status = "OK", const std::string& msg = "")
{
    return id + "|" + division + "|" + round + "|" + time + "|" + home + "|" + away + "|" + status + "|" + msg;
}

inline std::string Result(const std::string& division, const std::string& round, const std::string& time,
                   const std::string& home, const std::string& away, const std::string& score1,
                   const std::string& score2)
{
    return "9" + time.substr(6) + "|" + division + "|" + round + "|" + time + "|" + home + "|" + away + "|NORMAL|" +
           score1 + "|" + score2;
}

// The world's game folder with the local copies that ship with the client: manager 5001 of
// club 101 "Tarnwick Rovers".
inline AppOptions WithSampleClub(AppOptions options)
{
    const std::string game = std::string(TARNWICK_BINARY_DIR) + "/game/Data/";
    for (const char* file : {"MYMANAGER.TXT", "MYTEAM.TXT"})
        options.files[std::string("Data/") + file] = ReadFileBytes(game + file);
    return options;
}

// One cell of the event list.
struct CellView {
    std::string text;
    unsigned colour = 0;
    std::string link;
};

class DiaryWorld {
public:
    explicit DiaryWorld(const char* zone = "UTC", long long now = kNoon5March,
                        const AppOptions& options = gameworld::WorldOptions())
        : m_World(options)
    {
        SetZone(zone);
        SetNow(now);
        g_TimeReply = 0;
    }
    ~DiaryWorld()
    {
        SetCurrentTimeSource(nullptr);
        g_OfflineMode = 0;
    }

    static void SetZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    static void SetNow(long long now)
    {
        SetCurrentTimeSource([now] { return static_cast<time_t>(now); });
    }

    // Logs in with the game-info reply and the cup records given (an empty text: no reply).
    bool LogIn(const std::string& gameInfo = kGameInfo, const std::map<std::string, std::string>& cups = DefaultCups())
    {
        const bool in = m_World.LogIn([&](testnet::TestScript& script) {
            if (!gameInfo.empty()) script.Respond(testnet::Exact("GETGAMEINFO"), {gameInfo});
            for (const auto& [id, line] : cups) script.Respond(testnet::Exact("GETTOURNAMENT|ID=" + id), {line});
        });
        if (!in) return false;
        return SetDivision("D1", "1ST DIVISION");
    }

    // The server moves the own club to another division.
    bool SetDivision(const std::string& code, const std::string& longName)
    {
        std::string line = gameworld::TeamLine("10");
        line.replace(line.find("DIVISION=DP"), 11, "DIVISION=" + code);
        Server().Push(line);
        CTeamData* club = GetMyTeam();
        return WaitUntil([&] {
            CRecordLock hold(*club);
            return club->DIVISION == longName;
        });
    }

    // Works offline as a user does, with WORK OFFLINE on the login screen: the own manager
    // and club are then read from the local copies in the game folder, which the home screen
    // writes when it is left online (or the shipped sample's, see WithSampleClub). Ends on
    // the home screen.
    void GoOffline()
    {
        // Back at the login screen as after a quit that no lobby answered.
        DisconnectFromServer();
        if (App().CurrentScreen() == "IntroScr") {
            App().PressKey(VK_ESCAPE);
            ASSERT_TRUE(StepUntil([&] { return App().CurrentScreen() != "IntroScr"; }));
        } else {
            Enter("LoginScr");
        }
        ASSERT_EQ(App().CurrentScreen(), "LoginScr");
        Click("offlineBut");
        ASSERT_TRUE(StepUntil([&] { return App().CurrentScreen() == "HomeScr"; }));
        ASSERT_EQ(g_OfflineMode, 1);
    }

    void Enter(const std::string& screen = "DiaryScr")
    {
        SwitchScreen(screen, "", "");
        App().Step();
    }

    // Enters the diary offline and closes the frame's working-offline notice, if it shows.
    void EnterOffline()
    {
        Enter();
        App().Step(2);
        if (CScreenObject* notice = Shown("Unpop"); notice != nullptr && notice->IsVisible()) Click("UNOK");
    }

    // Enters the diary and steps until the month's requests have gone out.
    bool EnterAndWaitForMonth()
    {
        const size_t mark = m_World.Mark();
        Enter();
        return StepUntil([&] { return CountSince(mark, "GETRESULTS|") == 29; });
    }

    bool StepUntil(const std::function<bool()>& done) { return m_World.StepUntil(done); }

    // Pushes reply lines and steps until done holds.
    bool PushUntil(const std::vector<std::vector<std::string>>& replies, const std::function<bool()>& done)
    {
        for (const std::vector<std::string>& reply : replies)
            for (const std::string& line : reply) Server().Push(line);
        return StepUntil(done);
    }
    size_t EventCount() const { return Screen()->GetEvents().size(); }

    std::vector<std::string> LinesSince(size_t mark) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_World.LinesSince(mark))
            if (line.rfind("@PING", 0) != 0) lines.push_back(line);
        return lines;
    }
    size_t CountSince(size_t mark, const std::string& prefix) const { return CountOf(LinesSince(mark), prefix); }
    static size_t CountOf(const std::vector<std::string>& lines, const std::string& prefix)
    {
        size_t n = 0;
        for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    // The lines since the mark that begin with one of the diary's request words.
    std::vector<std::string> DiaryLinesSince(size_t mark) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : LinesSince(mark))
            for (const char* word : {"GETGAMEINFO", "GETNEXTMATCH", "GETTOURNAMENT|", "GETFIXTURES|", "GETRESULTS|"})
                if (line.rfind(word, 0) == 0) lines.push_back(line);
        return lines;
    }

    CShowDiary* Screen() const { return dynamic_cast<CShowDiary*>(GetCurrentScreen()); }
    CScreenObject* Shown(const std::string& name) const
    {
        CScreenObject* screen = GetCurrentScreen();
        return screen != nullptr ? screen->FindChild(name) : nullptr;
    }
    std::string Text(const std::string& name) const
    {
        CScreenObject* object = Shown(name);
        std::string* text = object != nullptr ? object->GetText() : nullptr;
        return text != nullptr ? *text : "<no text " + name + ">";
    }
    bool Click(const std::string& name)
    {
        CScreenObject* object = Shown(name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) return false;
        App().LeftClick(object->GetX() + object->GetWidth() / 2, object->GetY() + object->GetHeight() / 2);
        return App().Step();
    }

    // Rows of the event list: four cells each.
    int Rows() const { return Screen()->GetEventList()->GetChildCount() / 4; }
    CellView Cell(int row, int column) const
    {
        auto* cell = dynamic_cast<CGraphicText*>(Screen()->GetEventList()->GetChild(row * 4 + column));
        if (cell == nullptr) return {"<no cell>", 0, ""};
        return {*cell->GetText(), cell->GetTextColour().m_Value, cell->GetCommandId()};
    }
    std::vector<std::string> RowTexts(int row) const
    {
        return {Cell(row, 0).text, Cell(row, 1).text, Cell(row, 2).text, Cell(row, 3).text};
    }
    // The rows of day d (1..31) of the shown month.
    std::vector<int> RowsOfDay(int d) const
    {
        const int* first = Screen()->GetDayFirstRow();
        const int days = CShowDiary::MonthDays(Screen()->GetShownMonth(), Screen()->GetShownYear());
        const int end = d < days ? first[d] : Rows();
        std::vector<int> rows;
        for (int r = first[d - 1]; r < end; ++r) rows.push_back(r);
        return rows;
    }
    // Grid cell c (0..41, after the seven headings).
    CTextObject* GridCell(int c) const
    {
        return dynamic_cast<CTextObject*>(Screen()->GetDayGrid()->GetChild(7 + c));
    }

    fs::path DiaryCopy() { return App().InstallDir() / "Data" / "MYDIARY.TXT"; }

    AppHarness& App() { return m_World.App(); }
    testnet::TestServer& Server() { return m_World.Server(); }
    gameworld::GameWorld& World() { return m_World; }

private:
    gameworld::GameWorld m_World;
};

} // namespace
