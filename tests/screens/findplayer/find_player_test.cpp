// The find-player screen against the scripted game world: the name search and its cleaning,
// the scout line built from the criteria, replies turned into result rows (prices, clubs,
// links, the no-match row, players that never come), the column sort, and the credits.
#include "data/accessors.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/keys.h"
#include "platform/offline.h"
#include "platform/tokenizer.h"
#include "screens/club/find_player_screen.h"
#include "support/game_world.h"
#include "support/recording_object.h"
#include "support/wait_until.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using gameworld::GameWorld;

namespace {

using Lines = std::vector<std::string>;

// Looks the screen up by name on every call, so each helper sees the live object; the dynamic_cast
// yields null if "FPlyrScr" is some other type.
CFindPScreen* Screen()
{
    return dynamic_cast<CFindPScreen*>(FindObject("FPlyrScr"));
}

// A child of the find-player screen by name; the arrows, the search and scout buttons and the
// column headings "But0" to "But7" are all reached this way.
CScreenObject* Own(const std::string& name)
{
    return Screen()->FindChild(name);
}

// One column of the result list, top to bottom.
Lines Column(int column)
{
    // The result list keeps its cells in one flat child list, row after row, kColumns cells to a
    // row.
    Lines texts;
    CListBox* results = Screen()->GetResults();
    // Starting at the column's own index and stepping a whole row each time visits that column
    // once per row.
    for (int i = column; i < results->GetChildCount(); i += CFindPScreen::kColumns)
        texts.push_back(*results->GetChild(i)->GetText());
    return texts;
}

// Row r, column c is child r * kColumns + c; row 2, column 5 is child 2 * kColumns + 5.
CScreenObject* Cell(int row, int column)
{
    return Screen()->GetResults()->GetChild(row * CFindPScreen::kColumns + column);
}

// Four players with prices, clubs and EU states, as one PLAYER reply.
const char* const kPlayerRows[] = {
    "301|20|Tam Ives|ST CF|24|250|9|Y|71",
    "302|99|Ugo Prell|GK|31|1500|10|N|40",
    "303|20|Vic Ashe|CM|19|25000|100|Y|55",
    "304|10|Wes Orme|LB|27|1000000|65|Y|88",
};

// Each test starts logged in, with players 301 to 304 already in the store, on the find-player
// screen, and with nothing sent since then.
struct FindOnline : ::testing::Test {
    void SetUp() override
    {
        // The stand-in frame is a bare full-picture screen that would take every click.
        FindObject("CommonScr")->SetWidth(0);
        ASSERT_TRUE(world.LogIn());
        // One PLAYER reply: a field line, one line per player in that field order, and "." to end
        // it.
        world.Server().Push("PLAYER");
        world.Server().Push("ID|TEAM|NAME|POSITION|AGE|PRICE|SKILL|EU_STATUS|HEADING");
        for (const char* row : kPlayerRows) world.Server().Push(row);
        world.Server().Push(".");
        // The network thread stores the rows, so the test steps until the last one is there before
        // relying on any of them.
        ASSERT_TRUE(world.StepUntil([] { return FindPlayer("304") != nullptr; }));
        SwitchScreen("FPlyrScr", "", "");
        ASSERT_TRUE(world.StepUntil([] { return GetCurrentScreenName() == "FPlyrScr"; }));
        // Taken after the screen is entered, so Sent() reports only what the test itself causes.
        mark = world.Mark();
    }

    // Lines sent since the mark, up to a marker sent now, without the keep-alive pings.
    Lines Sent()
    {
        // MARK goes out through the client after everything sent before it, so once the server has
        // it, the log since the mark is complete.
        SendToServer("MARK");
        EXPECT_TRUE(world.Server().WaitForLineAfter(mark, "MARK"));
        Lines lines = world.LinesSince(mark);
        // rfind with position 0 is a prefix test: any line that starts with "@PING" is dropped,
        // along with the marker itself.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l == "MARK" || l.rfind("@PING", 0) == 0; }),
                    lines.end());
        mark = world.Mark();
        return lines;
    }

    // Sends the release event straight to the named object, without the pointer's hit test, and
    // gives the screen one pass to act on it.
    void Press(const std::string& target, int times = 1)
    {
        for (int i = 0; i < times; ++i) SendEvent(target, "LUp");
        world.App().Step();
    }

    // The server's reply; true once the list holds the given number of cells.
    bool Reply(const std::string& line, int rows)
    {
        world.Server().Push(line);
        return world.StepUntil(
            [&] { return Screen()->GetResults()->GetChildCount() == rows * CFindPScreen::kColumns; });
    }

    // Return starts a name search with the typed text; the two passes let the screen send it.
    void Type(const std::string& text)
    {
        world.App().TypeText(text);
        world.App().PressKey(VK_RETURN);
        world.App().Step(2);
    }

    // One scripted world per test, holding the client and its server.
    GameWorld world;
    size_t mark = 0;
};

} // namespace

// Bars are taken out of the name, so "a|b" is sent as NAME=ab; a name that is all bars becomes
// empty, and then nothing is sent at all.
TEST_F(FindOnline, ANameSearchSendsTheNameWithoutBarsAndNothingForNoName)
{
    Type("a|b");
    EXPECT_EQ(Sent(), (Lines{"SEARCH|NAME=ab"}));
    Press("SearchBut");
    EXPECT_EQ(Sent(), (Lines{"SEARCH|NAME=ab"})) << "the search button sends the name typed before";

    SwitchScreen("HomeScr", "", "");
    world.App().Step(2);
    SwitchScreen("FPlyrScr", "", "");
    world.App().Step(2);
    // Leaving and re-entering the screen makes other screens send lines; this call drops them so
    // only the search is checked.
    Sent();  // what the home screen asked for
    Type("|");
    Press("SearchBut");
    EXPECT_EQ(Sent(), Lines{});
}

// Ids of 0 get no row. The unknown 112 gets a "Player 112" row linked to PLYR=112, and its record
// is asked for with the id list exactly as it arrived.
TEST_F(FindOnline, ReplyRowsSkipPlayerZeroAndNoIdsGiveTheNoMatchRow)
{
    Type("Ives");
    ASSERT_TRUE(Reply("SEARCHRESULT|PLAYERS=0 112 0", 1));
    EXPECT_EQ(Column(0), (Lines{"Player 112"}));
    EXPECT_EQ(Cell(0, 0)->GetCommandId(), "PLYR=112");
    EXPECT_EQ(Sent(), (Lines{"SEARCH|NAME=Ives", "GETPLAYER|ID=0 112 0 "}));

    Press("ScoutBut");
    ASSERT_TRUE(Reply("SCOUTRESULT|PLAYERS=", 1));
    EXPECT_EQ(Column(0), (Lines{"No Matching Data"}));
    EXPECT_EQ(Cell(0, 0)->GetName(), "None");
    const Lines sent = Sent();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& l) { return l.rfind("GETPLAYER", 0) == 0; }),
              0);

    // A player whose record never comes gets no row; the others still do.
    SetWaitLimitForTests(200);
    Press("ScoutBut");
    ASSERT_TRUE(Reply("SCOUTRESULT|PLAYERS=301  9999 302", 2));
    EXPECT_EQ(Column(0), (Lines{"Tam Ives", "Ugo Prell"}));
}

// Criteria left at their defaults go into the line with keys in alphabetical order.
TEST_F(FindOnline, TheScoutLineCarriesTheCriteriaAsChosen)
{
    Press("ScoutBut");
    EXPECT_EQ(Sent(), (Lines{"SCOUT|AGE_MAX=35|AGE_MIN=16|NATIONALITY=EU|SKILL_MAX=100|SKILL_MIN=0|STATUS=OOC|"
                             "VALUE_MAX=50000|VALUE_MIN=0"}));
    EXPECT_EQ(*Own("But5")->GetText(), "ATTRIBUTE");

    // all / any / st / heading above 70 / age 21 to 30 / skill 50 to 90 / 1M to 10M
    struct Step {
        const char* arrow;
        int times;
    } steps[] = {{"NatButRht", 1},      {"PosButLft", 1},        {"AttrButRht", 6},
                 {"AttrAboveButRht", 7}, {"AgeAboveButRht", 2}, {"AgeBelowButLft", 2},   {"SkillAboveButRht", 5},
                 {"SkillBelowButLft", 1}, {"ValueAboveButRht", 2}, {"ValueBelowButLft", 3}};
    for (const Step& s : steps) Press(s.arrow, s.times);
    // The status's arrows sit outside its field: the pointer reaches them.
    CScreenObject* arrow = Own("StaButLft");
    world.App().LeftClick(arrow->GetX() + arrow->GetWidth() / 2, arrow->GetY() + arrow->GetHeight() / 2);
    world.App().Step(2);
    EXPECT_EQ(Screen()->GetCriterionValue(10), "ANY");
    Press("ScoutBut");
    // Nationality "all" and status "ANY" are left out of the line altogether, where the defaults
    // EU and OOC were sent.
    EXPECT_EQ(Sent(), (Lines{"SCOUT|AGE_MAX=30|AGE_MIN=21|ATT_MAX=100|ATT_MIN=70|ATT_NAME=HEADING|POSITION=ST|"
                             "SKILL_MAX=90|SKILL_MIN=50|VALUE_MAX=10000|VALUE_MIN=1000"}));
    // The attribute column's heading takes the name of the chosen attribute only once the scout is
    // sent.
    EXPECT_EQ(*Own("But5")->GetText(), "HEADING");

    // The rows show the chosen attribute; a new visit resets only the column's caption.
    ASSERT_TRUE(Reply("SCOUTRESULT|PLAYERS=301 304", 2));
    EXPECT_EQ(Column(5), (Lines{"71", "88"}));
    SwitchScreen("HomeScr", "", "");
    world.App().Step(2);
    SwitchScreen("FPlyrScr", "", "");
    world.App().Step(2);
    EXPECT_EQ(*Own("But5")->GetText(), "ATTRIBUTE");
    EXPECT_EQ(Screen()->GetCriterionValue(2), "HEADING");
    EXPECT_EQ(Column(0).size(), 2u) << "the rows stay";
}

TEST_F(FindOnline, EveryChosenAttributeFitsItsColumnHeading)
{
    // The order AttrButRht steps through, starting from the default.
    const Lines codes{"STRENGTH",     "STAMINA",     "COMMITMENT", "PASSING", "TACKLING", "HEADING",
                      "SHOOTING",     "DRIBBLING",   "SHOTSTOPPING", "POSITIONING", "CROSSES", "SETPLAYS"};
    auto* heading = dynamic_cast<CSelectButton*>(Own("But5"));
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->CaptionFits()) << "ATTRIBUTE";
    for (const std::string& code : codes) {
        Press("AttrButRht");
        ASSERT_EQ(Screen()->GetCriterionValue(2), code);
        Press("ScoutBut");
        ASSERT_EQ(*heading->GetText(), code);
        EXPECT_TRUE(heading->CaptionFits()) << code << " is wider than its column of " << heading->GetWidth();
    }
    // The column's cells are as wide as its heading.
    Sent();
    ASSERT_TRUE(Reply("SCOUTRESULT|PLAYERS=301", 1));
    EXPECT_EQ(Cell(0, 5)->GetX(), heading->GetX());
    EXPECT_EQ(Cell(0, 5)->GetWidth(), heading->GetWidth());
}

// Prices arrive in thousands (250 is shown as £250,000). Team 99 has no name, so its cell reads
// "Unknown" and carries no link.
TEST_F(FindOnline, RowsShowPricesClubsAndLinksAndTheColumnsSort)
{
    Press("ScoutBut");
    ASSERT_TRUE(Reply("SCOUTRESULT|PLAYERS=301 302 303 304", 4));
    struct Row {
        const char* name;
        const char* eu;
        const char* euPicture;
        const char* position;
        const char* club;
        const char* clubLink;
        const char* price;
    } rows[] = {
        {"Tam Ives", " ", "findplayer\\bar2_tick", "ST", "Hollin Bridge United", "TEAM=20", "\xA3" "250,000"},
        {"Ugo Prell", " \x01", "findplayer\\bar2", "GK", "Unknown", "", "\xA3" "1,500,000"},
        {"Vic Ashe", " ", "findplayer\\bar2_tick", "CM", "Hollin Bridge United", "TEAM=20", "\xA3" "25,000,000"},
        {"Wes Orme", " ", "findplayer\\bar2_tick", "LB", "Tarnwick Rovers", "TEAM=10", "\xA3" "1000,000,000"},
    };
    for (int r = 0; r < 4; ++r) {
        const Row& want = rows[r];
        EXPECT_EQ(*Cell(r, 0)->GetText(), want.name);
        EXPECT_EQ(*Cell(r, 1)->GetText(), want.eu) << want.name;
        EXPECT_EQ(dynamic_cast<CStaticGraphic*>(Cell(r, 1))->GetGraphicName(), want.euPicture) << want.name;
        EXPECT_EQ(*Cell(r, 2)->GetText(), want.position) << want.name;
        EXPECT_EQ(*Cell(r, 6)->GetText(), want.club) << want.name;
        EXPECT_EQ(Cell(r, 6)->GetCommandId(), want.clubLink) << want.name;
        EXPECT_EQ(*Cell(r, 7)->GetText(), want.price) << want.name;
        EXPECT_EQ(Cell(r, 4)->GetName(), "Data7");
        EXPECT_EQ(Cell(r, 5)->GetName(), "Data8");
    }

    // The first press on a column sorts it largest first, and a second press on it reverses the
    // order.
    Press("But7");
    EXPECT_EQ(Column(0), (Lines{"Wes Orme", "Vic Ashe", "Ugo Prell", "Tam Ives"})) << "largest price first";
    Press("But7");
    EXPECT_EQ(Column(0), (Lines{"Tam Ives", "Ugo Prell", "Vic Ashe", "Wes Orme"}));
    Press("But3");
    // Read as numbers, 100 comes before 65, 10 and 9; read as text, "9" would come first.
    EXPECT_EQ(Column(3), (Lines{"100", "65", "10", "9"})) << "skills compared as numbers";
    // Switching to another column starts it descending again.
    Press("But0");
    EXPECT_EQ(Column(0), (Lines{"Wes Orme", "Vic Ashe", "Ugo Prell", "Tam Ives"})) << "names, descending";

    // Only the eight column buttons sort.
    for (const char* other : {"ButX", "But8", "But70", "ButOk"}) {
        Press(other);
        EXPECT_EQ(Column(0), (Lines{"Wes Orme", "Vic Ashe", "Ugo Prell", "Tam Ives"})) << other;
        EXPECT_EQ(Screen()->GetSortColumn(), 0) << other;
        EXPECT_TRUE(Screen()->IsSortDescending()) << other;
    }
}

// Both lists are filled before the frame that reads them. That frame shows only the scout rows and
// sends TEAM=9999999 once, because the searched name was "Marlow Quintet".
TEST_F(FindOnline, ScoutRowsWinInOneFrameAndTheCreditsNameOpensThem)
{
    // Both replies wait in their lists before the frame that takes them.
    Type("Marlow Quintet");
    world.Server().Push("SEARCHRESULT|PLAYERS=301");
    world.Server().Push("SCOUTRESULT|PLAYERS=303 304");
    ASSERT_TRUE(WaitUntil([] {
        CUserData* store = GetUserData();
        CRecordLock hold(store->Search);  // the scout list shares its lock
        return !store->Search.Rows.empty() && !store->Scout.Rows.empty();
    }));
    // Hung under the frame so it logs, in EventLog, the commands sent there as "FindRecorder:…".
    auto* recorder = new RecordingObject("FindRecorder");
    FindObject("CommonScr")->AddChild(recorder);
    EventLog().clear();
    world.App().Step();
    EXPECT_EQ(Column(0), (Lines{"Vic Ashe", "Wes Orme"}));
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), "FindRecorder:CMDID=TEAM=9999999"), 1);

    // The credits come with the rows of a reply to that name alone, too.
    Press("SearchBut");
    EventLog().clear();
    ASSERT_TRUE(Reply("SEARCHRESULT|PLAYERS=302", 1));
    EXPECT_EQ(Column(0), (Lines{"Ugo Prell"}));
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), "FindRecorder:CMDID=TEAM=9999999"), 1);
}

// Offline, Return and the scout button both do nothing: no wait box, no change of screen, no rows.
// The flag is reset at the end because it is a global.
TEST(FindOffline, ASearchGoesNowhereAndOpensNoWaitBox)
{
    GameWorld world;
    FindObject("CommonScr")->SetWidth(0);
    g_OfflineMode = 1;
    SwitchScreen("FPlyrScr", "", "");
    world.App().Step(2);
    world.App().TypeText("Ives");
    world.App().PressKey(VK_RETURN);
    SendEvent("ScoutBut", "LUp");
    world.App().Step(5);
    EXPECT_EQ(GetCurrentScreenName(), "FPlyrScr");
    EXPECT_FALSE(FindObject("Wait")->IsVisible());
    EXPECT_EQ(Screen()->GetResults()->GetChildCount(), 0);
    g_OfflineMode = 0;
}
