#pragma once
// The headless client on a cups and fixtures screen, logged in on the scripted server as the
// manager of club 101 "Tarnwick Rovers", with the clock and the time zone of the test's choice.
#include "screens/competition/cups_screen.h"
#include "screens/competition/local_time.h"
#include "screens/frame/frame_app.h"
#include "ui/list_box.h"
#include "ui/static_graphic.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The texts of the cells whose names start with one of the prefixes, in list order.
inline std::vector<std::string> Named(const std::vector<std::string>& cells,
                                      std::initializer_list<const char*> prefixes)
{
    std::vector<std::string> out;
    for (const std::string& cell : cells)
        for (const char* prefix : prefixes)
            if (cell.rfind(prefix, 0) == 0) out.push_back(cell);
    return out;
}

inline bool Has(const std::vector<std::string>& cells, const std::string& cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Header lines of the tabular replies the tests push.
const char* const kResultHeader =
    "ID|DIVISION|ROUND|TIME|TEAM1|TEAM2|STATUS|SCORERS1|SCORERS2|SCORETIME1|SCORETIME2|SCORETYPE1|SCORETYPE2|"
    "SCORE1|SCORE2|PEN1|PEN2|AGG1|AGG2";
const char* const kFixtureHeader = "ID|DIVISION|ROUND|TIME|TEAM1|TEAM2|STATUS";
const char* const kTableHeader = "ROUND|GROUP|POS|ID|PLAYED|WON|DRAW|LOST|FOR|AGAINST|POINTS";

AppOptions CupsAppOptions(bool movies)
{
    AppOptions options = FrameAppOptions();
    const std::string game = std::string(TARNWICK_BINARY_DIR) + "/game/";
    for (const char* screen : {"CupEnglishScr", "CupEuroScr", "CupLeagueScr", "CupChampionScr", "FixtureScr",
                               "FriendlyScr", "CharityScr"})
        options.files[std::string("Layout/") + screen + ".TXT"] = ReadFileBytes(game + "Layout/" + screen + ".TXT");
    options.files["Data/PLAYERID.TXT"] = ReadFileBytes(game + "Data/PLAYERID.TXT");
    options.files["Data/TeamNationalityId.txt"] = ReadFileBytes(game + "Data/TeamNationalityId.txt");
    options.files["Data/NationailtyCodes.txt"] = ReadFileBytes(game + "Data/NationailtyCodes.txt");
    if (movies)
        for (const char* movie : {"champ-cup", "english-cup", "euro-cup", "league-cup"})
            options.files[std::string("movies/") + movie + ".bik"] = ReadFileBytes(game + "movies/" + movie + ".bik");
    return options;
}

testnet::TestScript CupsLoginChain(const std::string& division = "D1")
{
    return testnet::LoginDialogue{.user = "", .password = "pw"}
        .Build()
        .Send("INIT|MANAGER=14|TEAM=101|WORLD=Tarn|TIME=5000|VERSION=3")
        .Expect("GETMANAGER|ID=14")
        .Send("MANAGER|ID=14|TEAM=101|NAME=Alan Pryce")
        .Expect("GETTEAM|ID=101")
        .Send("TEAM|ID=101|MANAGER=14|NAME=Tarnwick Rovers|NATIONALITY=EN|DIVISION=" + division + "|PLAYERS=");
}

class CupsApp : public FrameApp {
public:
    CupsApp(const char* zone = "UTC", time_t now = 1015340400, bool movies = false)
        : FrameApp(CupsAppOptions(movies))
    {
        setenv("TZ", zone, 1);
        tzset();
        SetCurrentTimeSource([now] { return now; });
    }
    ~CupsApp() { SetCurrentTimeSource(nullptr); }

    // Lines the client sent from index `from` on, without the keep-alive pings.
    std::vector<std::string> LinesFrom(size_t from) const
    {
        const std::vector<std::string> all = const_cast<CupsApp*>(this)->Server().Lines();
        std::vector<std::string> lines;
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].rfind("@PING", 0) != 0) lines.push_back(all[i]);
        return lines;
    }

    // Several screens carry objects of one name: these look in the current screen only.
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
    size_t LineCount() { return Server().Lines().size(); }
    // A point in the received lines behind everything the client has sent so far: a marker
    // goes out after those lines on the one connection, and the point is just past it.
    size_t Settled()
    {
        const size_t before = LineCount();
        SendToServer("SETTLED");
        EXPECT_TRUE(Server().WaitForLineAfter(before, "SETTLED"));
        const std::vector<std::string> all = Server().Lines();
        for (size_t i = all.size(); i > before; --i)
            if (all[i - 1] == "SETTLED") return i;
        return all.size();
    }

    // Waits until `last` has arrived after `from` and returns the lines from `from` on.
    std::vector<std::string> SentUntil(size_t from, const std::string& last)
    {
        EXPECT_TRUE(Server().WaitForLineAfter(from, last)) << last;
        return LinesFrom(from);
    }

    CCupsScreen* Screen() const { return dynamic_cast<CCupsScreen*>(GetCurrentScreen()); }
    CScreenObject* Shown(const std::string& name) const
    {
        CScreenObject* screen = GetCurrentScreen();
        return screen != nullptr ? screen->FindChild(name) : nullptr;
    }

    // The cells of a round list of the current screen, as "name=text".
    std::vector<std::string> Cells(int tab) const
    {
        std::vector<std::string> cells;
        CListBox* list = Screen()->GetRoundList(tab);
        for (int i = 0; CScreenObject* cell = list->GetChild(i); ++i) {
            std::string* text = cell->GetText();
            cells.push_back(cell->GetName() + "=" + (text != nullptr ? *text : ""));
        }
        return cells;
    }
    // The texts of a round list that are not empty, in order.
    std::vector<std::string> Texts(int tab) const
    {
        std::vector<std::string> texts;
        CListBox* list = Screen()->GetRoundList(tab);
        for (int i = 0; CScreenObject* cell = list->GetChild(i); ++i)
            if (std::string* text = cell->GetText(); text != nullptr && !text->empty()) texts.push_back(*text);
        return texts;
    }
    CScreenObject* Cell(int tab, const std::string& name) const { return Screen()->GetRoundList(tab)->FindChild(name); }

    // Pushes a tabular reply: the opening line, the header, the rows and the closing ".".
    void PushTable(const std::string& opening, const std::string& header, std::initializer_list<std::string> rows)
    {
        Server().Push(opening);
        Server().Push(header);
        for (const std::string& row : rows) Server().Push(row);
        Server().Push(".");
    }

    // Steps until the shown list holds a cell with this text.
    bool StepUntilText(int tab, const std::string& text)
    {
        return StepUntil([&] {
            for (const std::string& t : Texts(tab))
                if (t == text) return true;
            return false;
        });
    }
};

} // namespace
