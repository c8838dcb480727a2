// "Data\MYTABLES.TXT": the fields of the league tables screen's local copy, the copy read
// offline, and the made-up copy that ships with the client.
#include "tables_app.h"

#include "screens/competition/local_copy.h"

#include <fstream>
#include <set>
#include <sstream>

TEST(TablesFile, FieldsComeBackInTheirPlaces)
{
    CLeagueTablesText text;
    text.ResetTables();
    const std::string row[10] = {"1", "Tarnwick Rovers", "10", "", "2", "1", "20", "8", "23", "WW~DL\nWL"};
    text.m_TablePosition[1][0] = row[0];
    text.m_TableClub[1][0] = row[1];
    text.m_TablePlayed[1][0] = row[2];
    text.m_TableWon[1][0] = row[3];
    text.m_TableDrawn[1][0] = row[4];
    text.m_TableForm[1][0] = row[9];
    text.m_OffenderName[1][0] = "Rory Vance";
    text.m_OffenderName[1][1] = " ";
    text.m_ScorerTotalGoals[4][14] = "12";

    const std::string joined = JoinLocalCopyFields(TablesFileFields(text));
    // Fields are joined with '~'. The empty Won field is written as a blank, the unset Lost, For,
    // Against and Points are written as -1, and the '~' and newline inside the form text become
    // blanks.
    EXPECT_NE(joined.find(std::string("1~Tarnwick Rovers~10~ ~2~-1~-1~-1~-1~WW DL WL~")), std::string::npos);
    EXPECT_EQ(joined.find('\n'), std::string::npos);
    // The last field of the last place is the scorer total at [4][14].
    EXPECT_EQ(joined.substr(joined.size() - 4), "12 ~") << "the last field of the last place";

    CLeagueTablesText back;
    ReadTablesFileFields(SplitLocalCopyFields(joined), back);
    // The blank written for an empty table field reads back as empty.
    EXPECT_EQ(back.m_TableWon[1][0], "") << "an empty field keeps its place";
    EXPECT_EQ(back.m_TableDrawn[1][0], "2");
    EXPECT_EQ(back.m_TableForm[1][0], "WW DL WL");
    EXPECT_EQ(back.m_TablePosition[1][1], "-1");
    // A pop-up field reads back with a blank added at its end, so a single blank becomes two.
    EXPECT_EQ(back.m_OffenderName[1][0], "Rory Vance ") << "pop-up values keep their separator's blank";
    EXPECT_EQ(back.m_OffenderName[1][1], "  ");
    EXPECT_EQ(back.m_OffenderTeam[0][0], " ");
    EXPECT_EQ(back.m_ScorerTotalGoals[4][14], "12 ");

    // A copy cut short reads empty fields past its end.
    ReadTablesFileFields(SplitLocalCopyFields("1~Ashby Town~"), back);
    EXPECT_EQ(back.m_TableClub[0][0], "Ashby Town");
    EXPECT_EQ(back.m_TablePlayed[0][0], "");
    EXPECT_EQ(back.m_TablePosition[4][23], "");
    EXPECT_EQ(back.m_ScorerName[2][3], "");
}

TEST(TablesFile, OfflineWithoutACopyShowsTheNoticeAndWritesNothing)
{
    TablesApp app;
    app.OfflineIn("1ST DIVISION");
    app.Enter("TablesScr");
    for (int i = 0; i < 3; ++i) app.App().Step();
    // With no local copy the notice is shown and all five division lists stay empty.
    EXPECT_TRUE(app.Visible("Un2pop"));
    for (int d = 0; d < 5; ++d) EXPECT_TRUE(app.Rows(d).empty()) << d;
    app.Enter("HomeScr");
    // The copy is not created when the screen is left offline.
    EXPECT_FALSE(std::filesystem::exists(app.CopyPath())) << "leaving offline writes nothing";
}

TEST(TablesFile, TheSampleCopyShowsTheSampleClubAmongTheKnownClubs)
{
    const std::string game = std::string(TARNWICK_BINARY_DIR) + "/game/";
    TablesApp app(SampleOptions());
    app.OfflineIn("1ST DIVISION");
    app.Enter("TablesScr");
    ASSERT_TRUE(app.StepUntilRows(1, 1));
    app.App().Step();
    EXPECT_FALSE(app.Visible("Un2pop"));

    std::set<std::string> known;
    std::stringstream ids(ReadFileBytes(game + "Data/TEAMID.TXT"));
    // The file is read as id,name pairs separated by commas.
    for (std::string id, name; std::getline(ids, id, ',') && std::getline(ids, name, ',');)
        known.insert(name.substr(0, name.find_last_not_of("\r\n") + 1));
    const std::vector<Lines> rows = app.Rows(1);
    ASSERT_FALSE(rows.empty());
    bool own = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        // The first cell of each row is its position, counting from 1.
        EXPECT_EQ(rows[r][0], std::to_string(r + 1));
        EXPECT_TRUE(known.count(rows[r][1])) << rows[r][1];
        own = own || rows[r][1] == "Tarnwick Rovers";
    }
    EXPECT_TRUE(own);

    app.Click("DiscpBut");
    EXPECT_NE(app.Text("Plyr0"), " ");
    // The blank added on reading shows on the screen as well.
    EXPECT_EQ(app.Text("Plyr0").back(), ' ') << "values read back keep their separator's blank";
    for (int d = 0; d < 5; ++d)
        if (d != 1) {
            // Division 1, which holds the club, was checked above.
            EXPECT_GT(app.Rows(d).size(), 15u) << "every division is filled in the sample";
        }
}
