// The frame's statistics pop-up of a results row and its player ratings pop-up.
#include "match_stats_fixture.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "net/server_comms.h"

#include <fstream>
#include <sstream>

namespace {

using testnet::Exact;

struct StatsPopUps : StatsWorld {
    void SetUp() override
    {
        // The reply sends match 901's record ahead of match 900's, so the pop-up must wait for the
        // ID it asked for.
        testnet::TestScript extra;
        // Another match's record comes first; the pop-up waits for its own.
        extra.Respond(Exact("GETMATCHSTATS|ID=900"),
                      {StatsLine({{"ID", "901"}, {"SHOTSON1", "9"}, {"TEAM2", "30"}}),
                       StatsLine({{"ID", "900"}, {"SHOTSON1", "3"}, {"TACKLESLOST2", "62"}})});
        LogIn(extra);
        PushStats(StatsLine());
        Enter("MatchStatsScr");
    }

    std::string Popup(const std::string& name) { return TextIn("MatchInfoPopUpScr", name); }

    CMenuText* Cell(const std::string& name)
    {
        return dynamic_cast<CMenuText*>(FindObject("PlayerStatsScr")->FindChild(name));
    }

    std::string CellText(const std::string& name) { return Cell(name) ? *Cell(name)->GetText() : "<none>"; }
    std::string Bar(const std::string& name) { return Cell(name) ? Cell(name)->GetBackgroundName() : "<none>"; }

    // A player of club 30, whom the world never sends, with injury days.
    void PushInjured(const std::string& id, const std::string& number)
    {
        // A PLAYER table: a row of column names, one data row, and "." to end it, giving three
        // injury days.
        world.Server().Push("PLAYER\nID|TEAM|NAME|SQUAD_NUMBER|INJDAYS\n" + id + "|30|Player " + id + "|" + number +
                            "|3\n.");
        ASSERT_TRUE(WaitUntil([&] { return FindPlayer(id) != nullptr; }));
    }

    void OpenRatings(const std::string& record)
    {
        PushStats(record);
        SendEvent("PlayerStats", "LUp");
        world.App().Step();
    }
};

TEST_F(StatsPopUps, AResultsRowOpensTheStatisticsOfItsOwnMatch)
{
    const size_t mark = world.Mark();
    // The number after "MatchStats" in the widget name is the match ID that gets requested.
    SendEvent("MatchStats900", "LUp");
    world.App().Step();
    EXPECT_EQ(Lines(mark, "GETMATCHSTATS"), std::vector<std::string>{"GETMATCHSTATS|ID=900"});
    ASSERT_TRUE(FindObject("MatchInfoPopUpScr")->IsVisible());
    // Stat index follows the order of the statistics list: 0 is SHOTSON1=3 from record 900; 4 is
    // OFFSIDES1 = 10+4 = 14; 5 is TACKLESWON1 = 15, shown as "15%"; away 6 is TACKLESLOST2=62,
    // shown as "62%".
    EXPECT_EQ(Popup("MSPopUpHomeStat0"), "3") << "the record of match 901 is not shown";
    EXPECT_EQ(Popup("MSPopUpAwayName"), "Hollin Bridge United");
    EXPECT_EQ(Popup("MSPopUpAwayStat6"), "62%");
    EXPECT_EQ(Popup("MSPopUpHomeStat5"), "15%");
    EXPECT_EQ(Popup("MSPopUpHomeStat4"), "14");
    EXPECT_EQ(FindObject("MatchInfoPopUpScr")->FindChild("MSPopUpHomeName")->GetCommandId(), "TEAM=10");
    EXPECT_FALSE(FindObject("WaitBox") != nullptr && FindObject("WaitBox")->IsVisible());

    // Ratings open over it; closing them shows it again.
    SendEvent("MSPopUpPlayerStats", "LUp");
    world.App().Step();
    EXPECT_TRUE(FindObject("PlayerStatsScr")->IsVisible());
    SendEvent("PlayerStatsClose", "LUp");
    world.App().Step();
    EXPECT_FALSE(FindObject("PlayerStatsScr")->IsVisible());
    EXPECT_TRUE(FindObject("MatchInfoPopUpScr")->IsVisible());
    SendEvent("MSPopUpClose", "LUp");
    world.App().Step();
    EXPECT_FALSE(FindObject("MatchInfoPopUpScr")->IsVisible());

    // Names that only contain the word ask for nothing.
    const size_t later = world.Mark();
    // The screen's own name, the bare word, and a suffix that is not a number.
    for (const char* name : {"MatchStatsScr", "MatchStats", "MatchStats9x"}) {
        SendEvent(name, "LUp");
        world.App().Step();
    }
    // A marker request: once it shows up in the log, any request sent by the clicks above would
    // already be there.
    SendToServer("GETTEAM|ID=30");
    ASSERT_TRUE(WaitUntil([&] { return !Lines(later, "GETTEAM|ID=30").empty(); }));
    EXPECT_TRUE(Lines(later, "GETMATCHSTATS").empty());
    EXPECT_FALSE(FindObject("MatchInfoPopUpScr")->IsVisible());
}

TEST_F(StatsPopUps, RatingsRowsFollowTheParallelLists)
{
    // TearDown restores the limit.
    SetWaitLimitForTests(300);
    PushInjured("301", "4");
    const size_t mark = world.Mark();
    // The home list mixes the ID 0, the club-30 player 301, and an ID 999 the world never sends;
    // "x" is not a goal count, and the away list is empty.
    OpenRatings(StatsLine({{"PLAYERS1", "101 0 103 301 105 999"},
                           {"PCARDS1", "Y N R N N N"},
                           {"PFORM1", "7 5 6 8 4 3"},
                           {"PGOALS1", "2 1 0 0 x 0"},
                           {"PLAYERS2", ""}}));
    ASSERT_TRUE(FindObject("PlayerStatsScr")->IsVisible());
    // One request for the home side and none for the empty one (a club reply may still ask for
    // its whole squad meanwhile).
    ASSERT_TRUE(world.Server().WaitForLineAfter(mark, "GETPLAYER|ID=101 0 103 301 105 999 "));
    EXPECT_EQ(Lines(mark, "GETPLAYER|ID=101 0"), std::vector<std::string>{"GETPLAYER|ID=101 0 103 301 105 999 "});
    const auto asked = world.LinesSince(mark);
    // The empty away list sends no bare request.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "GETPLAYER|ID="), 0);

    // IDs the world answers get a name and a PLYR= command; 0 gives an all-blank row; 301 and 999
    // show " Unknown" with no command, 301 keeping its squad number and its injury bar; Y and R
    // cards choose their bars; "x" goals show blank.
    const struct {
        int row;
        const char *number, *name, *bar, *rating, *goals, *command;
    } rows[] = {
        {0, " 1 ", "F Surname101", "playerstatspopup\\bar2y", "7", " 2 ", "PLYR=101"},
        {1, " ", " ", "playerstatspopup\\bar2", " ", " ", ""},
        {2, " 3 ", "F Surname103", "playerstatspopup\\bar2r", "6", " ", "PLYR=103"},
        {3, " 4 ", " Unknown", "playerstatspopup\\bar2i", "8", " ", ""},
        {4, " 5 ", "F Surname105", "playerstatspopup\\bar2", "4", " ", "PLYR=105"},
        {5, " ", " Unknown", "playerstatspopup\\bar2", "3", " ", ""},
        {15, " ", " ", "playerstatspopup\\bar2", " ", " ", ""},
    };
    for (const auto& r : rows) {
        const std::string k = std::to_string(r.row);
        EXPECT_EQ(CellText("Da1" + k), r.number) << r.row;
        EXPECT_EQ(CellText("Da2" + k), r.name) << r.row;
        EXPECT_EQ(Bar("Da2" + k), r.bar) << r.row;
        EXPECT_EQ(CellText("Da3" + k), r.rating) << r.row;
        EXPECT_EQ(CellText("Da4" + k), r.goals) << r.row;
        EXPECT_EQ(Cell("Da2" + k)->GetCommandId(), r.command) << r.row;
    }
    EXPECT_EQ(CellText("aDa20"), " ") << "an empty side is 16 blank rows";
    // 16 rows of four cells each gives 64 children.
    EXPECT_EQ(FindObject("PlayerStatsScr")->FindChild("PS_HomeTeamList")->GetChildCount(), 64);
    EXPECT_EQ(TextIn("PlayerStatsScr", "PS_HomeName"), "Tarnwick Rovers");
    EXPECT_EQ(FindObject("PlayerStatsScr")->FindChild("PS_AwayName")->GetCommandId(), "TEAM=20");
}

TEST_F(StatsPopUps, OnlyTheHomeListShowsInjuries)
{
    PushInjured("301", "4");
    PushInjured("302", "5");
    const std::string eleven = "201 202 203 302 205 206 207 208 209 210 211";
    const size_t mark = world.Mark();
    // Duplicate IDs are sent as they are, and only the first home row has a card.
    OpenRatings(StatsLine({{"PLAYERS1", "301 301"}, {"PCARDS1", "Y"}, {"PLAYERS2", eleven}, {"PCARDS2", ""}}));
    EXPECT_EQ(Lines(mark, "GETPLAYER|ID=301"), std::vector<std::string>{"GETPLAYER|ID=301 301 "});
    EXPECT_EQ(Lines(mark, "GETPLAYER|ID=" + eleven), std::vector<std::string>{"GETPLAYER|ID=" + eleven + " "});
    // Row 0 has both a card and an injury; row 1, with no card, shows the injury.
    EXPECT_EQ(Bar("Da20"), "playerstatspopup\\bar2y") << "a card wins over an injury";
    EXPECT_EQ(Bar("Da21"), "playerstatspopup\\bar2i");
    EXPECT_EQ(CellText("aDa13"), " 5 ");
    // The away player 302 is injured and keeps squad number 5, but the away list still uses the
    // plain bar.
    EXPECT_EQ(Bar("aDa23"), "playerstatspopup\\bar2");
    EXPECT_EQ(CellText("aDa210"), "S Away211");
    // Eleven away players fill rows 0 to 10, and the rest of the 16 rows stay blank.
    for (int row = 11; row < 16; ++row) EXPECT_EQ(CellText("aDa2" + std::to_string(row)), " ") << row;
}

} // namespace

// The ratings pop-up lies below the frame's top bar and inside the window, and each heading the
// build drew into its box stands over the column it names, on both sides.
TEST_F(StatsPopUps, TheRatingsLieBelowTheTopBarWithEachHeadingOverItsColumn)
{
    OpenRatings(StatsLine({{"PLAYERS1", "101"}, {"PGOALS1", "2"}, {"PLAYERS2", "201"}}));
    CScreenObject* popUp = FindObject("PlayerStatsScr");
    ASSERT_TRUE(popUp->IsVisible());
    CScreenObject* box = popUp->FindChild("PS_Main_Box");
    CScreenObject* bar = FindObject("QozBar");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(box->GetY(), bar->GetY() + bar->GetHeight()) << "the box cuts through the top bar";
    // The box must end within the 600-pixel-high window.
    EXPECT_LE(box->GetY() + box->GetHeight(), 600);
    for (const char* inside : {"PS_HomeTeamList", "PS_AwayTeamList", "PS_HomeName", "PS_AwayName", "PlayerStatsClose"}) {
        CScreenObject* part = popUp->FindChild(inside);
        ASSERT_NE(part, nullptr) << inside;
        EXPECT_TRUE(part->GetY() >= box->GetY() && part->GetY() + part->GetHeight() <= box->GetY() + box->GetHeight())
            << inside << " sticks out of the box";
    }

    // The headings in drawing order: the home side's four, then the away side's.
    std::ifstream in(std::string(TARNWICK_BINARY_DIR) + "/asset-stage/meta/texts/playerstatspopup_box.txt");
    std::vector<std::pair<std::string, int>> headings; // text, centre on screen
    // Each line gives left, top, right and bottom relative to the box, then the heading text; the
    // centre on screen is the box's x plus the midpoint of left and right.
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int left = 0, top = 0, right = 0, bottom = 0;
        std::string text;
        words >> left >> top >> right >> bottom;
        std::getline(words >> std::ws, text);
        headings.emplace_back(text, box->GetX() + (left + right) / 2);
    }
    ASSERT_EQ(headings.size(), 8u);
    const char* const kColumns[] = {"Da10", "Da20", "Da30", "Da40", "aDa10", "aDa20", "aDa30", "aDa40"};
    const char* const kTexts[] = {"No", "Name", "Rating", "Goals"};
    for (size_t i = 0; i < headings.size(); ++i) {
        // i % 4 picks the heading text, because both sides repeat the same four.
        EXPECT_EQ(headings[i].first, kTexts[i % 4]);
        const CScreenObject* cell = Cell(kColumns[i]);
        ASSERT_NE(cell, nullptr) << kColumns[i];
        // The centre must lie strictly inside the first cell of the column it names.
        EXPECT_TRUE(headings[i].second > cell->GetX() && headings[i].second < cell->GetX() + cell->GetWidth())
            << headings[i].first << " centred at " << headings[i].second << " over " << kColumns[i] << " at "
            << cell->GetX() << ".." << cell->GetX() + cell->GetWidth();
    }
}
