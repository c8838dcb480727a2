// The squad screen against the scripted game world: the table built on Show and sorted by
// name, the header buttons' sorts, arrows and highlighted columns, the player view from a
// name cell, and the table built from the offline copy.
#include "data/accessors.h"
#include "data/user_data.h"
#include "platform/tokenizer.h"
#include "screens/club/squad_screen.h"
#include "screens/login/login_globals.h"
#include "support/game_world.h"
#include "support/recording_object.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

using gameworld::GameWorld;

namespace {

using Lines = std::vector<std::string>;

// A row's cell for column c is child row * kColumns + c.
constexpr int kColumns = CSquadScreen::kColumns;

// Players 101 to 117 as this test's PLAYER table sends them: names out of ID order, skills
// where text order and number order differ, two-word positions.
struct SquadPlayer {
    int id;
    const char* name;
    const char* position;
    const char* skill;
    const char* form;
};
// Names are out of ID order, and skills "9", "10" and "100" sort differently as text than as
// numbers.
const SquadPlayer kPlayers[17] = {
    {101, "Orrin Vale", "GK", "9", "5"},         {102, "Bram Holt", "RB RWB", "10", "7"},
    {103, "Cass Weir", "CD", "100", "6"},        {104, "Abel Stone", "CD SW", "55", "9"},
    {105, "Dunn Marsh", "SW", "61", "8"},        {106, "Edric Fane", "LB", "62", "4"},
    {107, "Fenn Rook", "RM", "63", "3"},         {108, "Gale Moor", "CM AM", "64", "2"},
    {109, "Hale Brook", "CM", "65", "10"},       {110, "Ivo Crane", "ST", "66", "1"},
    {111, "Jory Hart", "ST", "67", "9"},         {112, "Kell Ashby", "GK", "68", "8"},
    {113, "Lorn Pike", "RB", "69", "7"},         {114, "Mott Greer", "CD", "70", "6"},
    {115, "Nash Tate", "AM", "71", "5"},         {116, "Pell Dray", "LM", "72", "4"},
    {117, "Quin Yarrow", "DM", "73", "3"},
};

CSquadScreen* Squad()
{
    // This returns null if "SquadScr" is not a CSquadScreen.
    return dynamic_cast<CSquadScreen*>(FindObject("SquadScr"));
}

// The text of one column of every row, top to bottom.
Lines Column(int column)
{
    Lines texts;
    CTableListBox* table = Squad()->GetTable();
    // Stepping by kColumns from the column index visits that column in every row.
    for (int i = column; i < table->GetChildCount(); i += kColumns)
        texts.push_back(*table->GetChild(i)->GetText());
    return texts;
}

// The distinct pictures of one column's cells.
Lines ColumnPictures(int column)
{
    Lines pictures;
    CTableListBox* table = Squad()->GetTable();
    for (int i = column; i < table->GetChildCount(); i += kColumns) {
        const std::string& name =
            dynamic_cast<CTextObject*>(table->GetChild(i))->GetBackgroundName();
        // Keeps each picture once, in first-seen order. A one-entry result means every cell of the
        // column shares that picture.
        if (std::find(pictures.begin(), pictures.end(), name) == pictures.end())
            pictures.push_back(name);
    }
    return pictures;
}

std::string ButtonPicture(int k)
{
    return dynamic_cast<CSelectButton*>(FindObject("Button" + IntToString(k)))->GetGraphicName();
}

// Gives the texts in the expected highest-first numeric order. The stable sort keeps equal values
// where they were, so comparing a column with Numbers(column) checks only the numeric order.
Lines Numbers(const Lines& texts)
{
    Lines sorted = texts;
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return StringToInt(a) > StringToInt(b);
    });
    return sorted;
}

struct SquadOnline : ::testing::Test {
    void SetUp() override
    {
        // The stand-in frame is a bare full-picture screen that would take every click.
        FindObject("CommonScr")->SetWidth(0);
        ASSERT_TRUE(world.LogIn());
        // The mark is taken before the switch, so the GETTEAM that Show sends falls after it.
        mark = world.Mark();
        SwitchScreen("SquadScr", "", "");
        ASSERT_TRUE(world.StepUntil([] { return GetCurrentScreenName() == "SquadScr"; }));
    }

    void Click(const std::string& name)
    {
        CScreenObject* object = FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        // Clicks the object's centre and steps twice so the click is handled before checks.
        world.App().LeftClick(object->GetX() + object->GetWidth() / 2,
                              object->GetY() + object->GetHeight() / 2);
        world.App().Step(2);
    }

    GameWorld world;
    size_t mark = 0;
};

// The squad of kPlayers in the offline copy of the club: values that the world's replies
// cannot change while a table is being built.
struct SquadValues : ::testing::Test {
    void SetUp() override
    {
        FindObject("CommonScr")->SetWidth(0);
        // Offline mode makes the squad table read g_MyTeam instead of the world's replies.
        g_OfflineMode = 1;
        g_MyTeam = CTeamData();
        g_MyTeam.ID = "10";
        for (const SquadPlayer& p : kPlayers) {
            const std::string id = IntToString(p.id);
            // Field values derive from n = id - 100. Player 102 gets squad number "2", condition
            // "82", passing "32" and crosses "12".
            const std::string n = IntToString(p.id - 100);
            g_MyTeam.PLAYERS += (g_MyTeam.PLAYERS.empty() ? "" : " ") + id;
            // A deque keeps earlier records at fixed addresses while more are added, so the
            // pointers stored in g_MyTeam.Players stay valid.
            CPlayerData& r = players.emplace_back(id);
            r.ID = id;
            r.NAME = p.name;
            r.POSITION = r.POSITION2 = p.position;
            r.SKILL = p.skill;
            r.CONDITION = r.CONDITION2 = "8" + n;
            r.FORM = p.form;
            r.SQUAD_NUMBER = n;
            r.PASSING = "3" + n;
            // The twelve remaining skills get fixed values 4 to 15, paired in order with the field
            // pointers.
            const char* rest[] = {"4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
            std::string* fields[] = {&r.SHOOTING,   &r.TACKLING,  &r.DRIBBLING, &r.HEADING,
                                     &r.SPEED,      &r.STAMINA,   &r.STRENGTH,  &r.COMMITMENT,
                                     &r.INFLUENCE,  &r.SETPLAYS,  &r.SHOTSTOPPING, &r.POSITIONING};
            for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = rest[i];
            r.CROSSES = "1" + n;
            g_MyTeam.Players[p.id] = &r;
        }
        SwitchScreen("SquadScr", "", "");
        app.Step(2);
    }
    void TearDown() override
    {
        g_OfflineMode = 0;
        // The offline flag and g_MyTeam are globals, so they are reset for the next test.
        g_MyTeam = CTeamData();
    }

    void Click(const std::string& name)
    {
        CScreenObject* object = FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        app.LeftClick(object->GetX() + object->GetWidth() / 2,
                      object->GetY() + object->GetHeight() / 2);
        app.Step(2);
    }

    AppHarness app{gameworld::WorldOptions()};
    std::deque<CPlayerData> players;
};

} // namespace

// The screen's children come in this order: five frame parts, Button0 to Button17, then the scroll
// bar before the "Players" table, with CommonScr last.
TEST(SquadWidgets, HeaderButtonsCarryTheirHelpAndTheScrollBarComesBeforeTheTable)
{
    GameWorld world;
    CSquadScreen* squad = Squad();
    ASSERT_NE(squad, nullptr);
    Lines names;
    for (int i = 0; i < squad->GetChildCount(); ++i) names.push_back(squad->GetChild(i)->GetName());
    Lines expected = {"Background", "TitleBox", "Title", "Box", "Bar"};
    for (int k = 0; k < 18; ++k) expected.push_back("Button" + IntToString(k));
    expected.insert(expected.end(), {"Scrl", "Players", "CommonScr"});
    EXPECT_EQ(names, expected);

    struct Case {
        int button;
        const char* help;
    } cases[] = {
        {0, "Sort your players in order by position"},
        {1, "Sort your players in order by their overall skill "},
        {5, "Place your players in order by their shooting ability"},
        {12, "Sort your players in order by their Commitment"},
        {15, "Sort your players in order by their shot stopping ability as a goalkeeper "},
        {17, "Sort your players in order by their handling of crosses as a keeper"},
    };
    for (const Case& c : cases) {
        auto* button = dynamic_cast<CSelectButton*>(FindObject("Button" + IntToString(c.button)));
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->GetHelpText(), c.help) << c.button;
    }
}

TEST_F(SquadOnline, ShowAsksForTheClubAndListsThePlayersByNameUnderPlainArrows)
{
    ASSERT_TRUE(world.Server().WaitForLineAfter(mark, "GETTEAM|ID=10"));
    const Lines sent = world.LinesSince(mark);
    // Show asks for the club exactly once.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "GETTEAM|ID=10"), 1);

    const Lines names = Column(1);
    ASSERT_EQ(names.size(), 17u);
    // Names carry two leading spaces and start sorted ascending by name.
    EXPECT_EQ(names.front(), "  Player 101");
    EXPECT_EQ(names.back(), "  Player 117");
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (int k = 0; k < 18; ++k) EXPECT_EQ(ButtonPicture(k), "squad\\arrow") << k;

    CTableListBox* table = Squad()->GetTable();
    const Lines second = {"2", "  Player 102", "RB", "61", "90"};
    // Row 1's cells start at child kColumns. Its position shows "RB", and its name cell is "Name1"
    // with command "PLYR=102".
    for (int c = 0; c < 5; ++c) EXPECT_EQ(*table->GetChild(kColumns + c)->GetText(), second[c]) << c;
    EXPECT_EQ(table->GetChild(kColumns + 1)->GetName(), "Name1");
    EXPECT_EQ(table->GetChild(kColumns + 1)->GetCommandId(), "PLYR=102");
}

TEST_F(SquadValues, EveryColumnShowsItsFieldAndNamesSortAsText)
{
    const Lines names = Column(1);
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names.front(), "  Abel Stone");
    EXPECT_EQ(names.back(), "  Quin Yarrow");
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    // The row of player 102, cell by cell: the position's first word, the squad list's place
    // in the cell names, the pictures of the columns.
    CTableListBox* table = Squad()->GetTable();
    // The row is found by name because the table is sorted by name, not by ID.
    const auto row = static_cast<int>(std::find(names.begin(), names.end(), "  Bram Holt") - names.begin());
    // Position "RB RWB" shows only "RB". The other values follow the n-based fields set up for
    // player 102.
    const Lines expected = {"2", "  Bram Holt", "RB", "10", "82", "7", "32", "4", "5", "6",
                            "7", "8", "9", "10", "11", "12", "13", "14", "15", "12"};
    const char* const prefixes[] = {"SquadNo", "Name", "ID", "Skill", "Cond", "Form", "Pass",
                                    "Shoot", "Tack", "Drib", "Head", "Speed", "Stam", "Stren",
                                    "Comm", "Inf", "Set", "Shot", "Pos", "Cross"};
    for (int c = 0; c < kColumns; ++c) {
        auto* cell = dynamic_cast<CTextObject*>(table->GetChild(row * kColumns + c));
        EXPECT_EQ(*cell->GetText(), expected[c]) << prefixes[c];
        // The suffix is the player's place in the squad list (102 is second, so 1), not the row's
        // place in the sorted table.
        EXPECT_EQ(cell->GetName(), std::string(prefixes[c]) + "1");
        EXPECT_EQ(cell->GetBackgroundName(), CSquadScreen::kColumnTable[c].picture);
    }
    EXPECT_EQ(table->GetChild(row * kColumns + 1)->GetCommandId(), "PLYR=102");
}

TEST_F(SquadValues, OneHeaderSortsHighestFirstThenLowestFirstAsNumbers)
{
    // Header button k sorts table column k + 2, so Button1 sorts the skill column 3.
    // GetSortedColumn reports the button index.
    Click("Button1");
    Lines skills = Column(3);
    EXPECT_EQ(skills, Numbers(skills));
    EXPECT_EQ(skills.front(), "100");
    // Numeric order puts "10" above "9", where text order would not.
    EXPECT_EQ(Lines(skills.end() - 2, skills.end()), (Lines{"10", "9"})) << "10 above 9";
    EXPECT_EQ(ButtonPicture(1), "squad\\arrowup");
    EXPECT_EQ(ColumnPictures(3), Lines{"squad\\data_4-19select"});
    EXPECT_EQ(Squad()->GetSortedColumn(), 1);

    Click("Button1");
    skills = Column(3);
    // A second press on the same header sorts lowest first and brings back the plain arrow.
    EXPECT_EQ(Lines(skills.begin(), skills.begin() + 3), (Lines{"9", "10", "55"}));
    EXPECT_EQ(skills.back(), "100");
    EXPECT_EQ(ButtonPicture(1), "squad\\arrow");
    EXPECT_EQ(ColumnPictures(3), Lines{"squad\\data_4-19select"}) << "still the sorted column";

    Click("Button1");
    EXPECT_EQ(Column(3).front(), "100") << "a third press is highest first again";
    EXPECT_EQ(ButtonPicture(1), "squad\\arrowup");
}

TEST_F(SquadValues, AnotherHeaderMovesTheHighlightAndPositionsSortAsText)
{
    // Button0 sorts positions as text, highest first, so "SW" heads the list.
    SendEvent("Button0", "LUp");
    Lines positions = Column(2);
    Lines descending = positions;
    std::sort(descending.begin(), descending.end(), std::greater<>());
    EXPECT_EQ(positions, descending);
    EXPECT_EQ(positions.front(), "SW");
    EXPECT_EQ(ColumnPictures(2), Lines{"squad\\data3select"});

    // A new header moves the highlight to its own column. The previous button keeps its arrow
    // picture.
    SendEvent("Button3", "LUp");
    EXPECT_EQ(ColumnPictures(5), Lines{"squad\\data_4-19select"});
    EXPECT_EQ(ColumnPictures(2), Lines{"squad\\data3"});
    EXPECT_EQ(ButtonPicture(0), "squad\\arrowup") << "the previous button keeps its picture";
    EXPECT_EQ(ButtonPicture(3), "squad\\arrowup");
    const Lines form = Column(5);
    EXPECT_EQ(form, Numbers(form));
    EXPECT_EQ(form.front(), "10");

    SendEvent("Button17", "LUp");
    EXPECT_EQ(ColumnPictures(19), Lines{"squad\\data20select"});
    EXPECT_EQ(ColumnPictures(5), Lines{"squad\\data_4-19"});

    // Targets that are not header buttons leave the order alone.
    const Lines before = Column(1);
    // None of these are header events: a number past 17, no number, a letter, a leading zero, the
    // table itself, and a press-down. The order and the sorted column 17 stay as they were.
    for (const char* target : {"Button18", "Button", "ButtonX", "Button01", "Players"})
        SendEvent(target, "LUp");
    SendEvent("Button2", "LDwn");
    EXPECT_EQ(Column(1), before);
    EXPECT_EQ(Squad()->GetSortedColumn(), 17);
}

TEST_F(SquadOnline, ShowingAgainResetsOrderArrowsAndHighlight)
{
    // Two presses on Button5 leave it lowest first before leaving the screen.
    SendEvent("Button5", "LUp");
    SendEvent("Button5", "LUp");
    SwitchScreen("HomeScr", "", "");
    ASSERT_TRUE(world.StepUntil([] { return GetCurrentScreenName() == "HomeScr"; }));
    SwitchScreen("SquadScr", "", "");
    ASSERT_TRUE(world.StepUntil([] { return GetCurrentScreenName() == "SquadScr"; }));

    const Lines names = Column(1);
    EXPECT_EQ(names.size(), 17u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (int k = 0; k < 18; ++k) EXPECT_EQ(ButtonPicture(k), "squad\\arrow") << k;
    EXPECT_EQ(ColumnPictures(7), Lines{"squad\\data_4-19"});
    // Show resets the order, and a sorted column of -1 means no header is active.
    EXPECT_EQ(Squad()->GetSortedColumn(), -1);
    SendEvent("Button5", "LUp");
    EXPECT_EQ(ButtonPicture(5), "squad\\arrowup") << "the first press after Show is highest first";
}

TEST_F(SquadOnline, ARightClickOnANameOpensThePlayerView)
{
    // The recorder placed in CommonScr catches the CMDID the table's name cell sends.
    auto* frameSide = new RecordingObject("SquadRecorder");
    FindObject("CommonScr")->AddChild(frameSide);
    EventLog().clear();
    CTableListBox* table = Squad()->GetTable();
    CScreenObject* cell = table->GetChild(1);  // the first row's name
    // A right click inside the first row's name cell sends its command exactly once.
    world.App().RightClick(cell->GetX() + 20, cell->GetY() + 10);
    world.App().Step(2);
    const std::string expected = "SquadRecorder:CMDID=" + cell->GetCommandId();
    EXPECT_EQ(cell->GetCommandId(), "PLYR=101");
    EXPECT_EQ(std::count(EventLog().begin(), EventLog().end(), expected), 1);
}

TEST(SquadOffline, RowsComeFromTheLocalCopy)
{
    AppHarness app(gameworld::WorldOptions());
    FindObject("CommonScr")->SetWidth(0);
    std::deque<CPlayerData> players;
    g_OfflineMode = 1;
    g_MyTeam = CTeamData();
    g_MyTeam.ID = "10";
    // A missing record leaves a gap in the row names, and the players after it still show.
    g_MyTeam.PLAYERS = "101 102 103";
    for (const char* id : {"101", "103"}) {
        CPlayerData& player = players.emplace_back(id);
        player.ID = id;
        player.NAME = std::string("Copy ") + id;
        player.POSITION = "CM";
        player.SKILL = "50";
        g_MyTeam.Players[StringToInt(id)] = &player;
    }
    SwitchScreen("SquadScr", "", "");
    app.Step(2);
    EXPECT_EQ(Column(1), (Lines{"  Copy 101", "  Copy 103"}));
    CTableListBox* table = Squad()->GetTable();
    EXPECT_EQ(table->GetChild(kColumns + 1)->GetName(), "Name2");

    // After an empty PLAYERS and a Show, the same table pointer holds no cells.
    g_MyTeam.PLAYERS = "";
    SwitchScreen("TablesScr", "", "");
    app.Step();
    SwitchScreen("SquadScr", "", "");
    app.Step();
    EXPECT_EQ(table->GetChildCount(), 0) << "an empty squad list gives an empty table";
    g_OfflineMode = 0;
    g_MyTeam = CTeamData();
}
