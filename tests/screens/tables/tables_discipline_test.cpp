// The discipline records of the league tables screen: the players they name, and the
// discipline and top-scorer pop-ups filled from them.
#include "tables_app.h"

#include "ui/text_object.h"

namespace {

// One expected pop-up line: the name of an object, its text, and optionally its command id.
struct PopUpLine {
    const char* name;
    const char* text;
    const char* command;  // nullptr: not checked
};

void ExpectLines(TablesApp& app, const std::vector<PopUpLine>& lines)
{
    for (const PopUpLine& line : lines) {
        EXPECT_EQ(app.Text(line.name), line.text) << line.name;
        if (line.command != nullptr) {
            // This dereferences what Shown returns, so every name that carries a command must
            // exist.
            EXPECT_EQ(app.Shown(line.name)->GetCommandId(), line.command) << line.name;
        }
    }
}

} // namespace

TEST(TablesDiscipline, PlayersAreAskedForAndFillBothPopUps)
{
    TablesApp app;
    app.OnlineInD1();
    app.EnterOnline();

    // Before any record the discipline pop-up opens with empty lines.
    app.Click("DiscpBut");
    EXPECT_TRUE(app.Screen()->GetDisciplinePopUp()->IsVisible());
    EXPECT_EQ(app.Text("Plyr0"), "");
    app.Click("CloseDBut");
    EXPECT_FALSE(app.Screen()->GetDisciplinePopUp()->IsVisible());

    const size_t from = app.LineCount();
    // 0 marks an empty place in either list.
    app.Server().Push("DISCIPLINE|BEST=601 0 602|DIVISION=D1|WORST=501 0 502");
    ASSERT_TRUE(app.StepUntil([&] { return app.TablesLinesFrom(from).size() >= 6; }));
    // WORST is asked for before BEST; each list goes out whole with a trailing blank, then each
    // non-zero id on its own, and no request is made for 0.
    EXPECT_EQ(app.TablesLinesFrom(from),
              (Lines {"GETPLAYER|ID=501 0 502 ", "GETPLAYER|ID=501", "GETPLAYER|ID=502", "GETPLAYER|ID=601 0 602 ",
                      "GETPLAYER|ID=601", "GETPLAYER|ID=602"}));

    app.Click("DiscpBut");
    // Row i follows the i-th id of WORST; the 0 place shows a blank with an empty id in its
    // command, and rows with no id, up to 14, hold a blank.
    ExpectLines(app, {{"Plyr0", "Rory Vance", "PLYR=501"},
                      {"Team0", "Hollin Bridge United", "TEAM=20"},
                      {"Red0", "2", nullptr},
                      {"Yellow0", "7", nullptr},
                      {"Plyr1", " ", "PLYR="},
                      {"Team1", " ", "TEAM="},
                      {"Plyr2", "Ned Corbett", "PLYR=502"},
                      {"Team2", "Marrowgate Athletic", "TEAM=30"},
                      {"Yellow14", " ", nullptr}});

    // The scorers' pop-up opens over the discipline pop-up; each closes with its own button.
    app.Click("GoalsBut");
    EXPECT_TRUE(app.Screen()->GetScorersPopUp()->IsVisible());
    // Gl0 is league goals, 12 in all less 3 cup goals, giving 9; Gt0 is the total.
    ExpectLines(app, {{"GPlyr0", "Cal Whitmore", "PLYR=601"},
                      {"GTeam0", "Hollin Bridge United", "TEAM=20"},
                      {"Gl0", "9", nullptr},
                      {"Gc0", "3", nullptr},
                      {"Gt0", "12", nullptr},
                      {"GPlyr1", " ", "PLYR="},
                      {"GPlyr2", "Jory Tamsin", "PLYR=602"},
                      {"Gl2", "8", nullptr}});
    app.Click("gCloseDBut");
    EXPECT_FALSE(app.Screen()->GetScorersPopUp()->IsVisible());
    EXPECT_TRUE(app.Screen()->GetDisciplinePopUp()->IsVisible());

    // A record of another competition is dropped after its players were asked for.
    const size_t later = app.LineCount();
    app.Server().Push("DISCIPLINE|BEST=|DIVISION=CL|WORST=777");
    ASSERT_TRUE(app.StepUntil([&] { return app.Server().WaitForLineAfter(later, "GETPLAYER|ID=777 ", testnet::Millis(0)); }));
    for (int i = 0; i < 3; ++i) app.App().Step();
    // Only the whole-list request goes out for the CL record, with no request for 777 on its own.
    EXPECT_EQ(app.TablesLinesFrom(later), (Lines {"GETPLAYER|ID=777 "}));
}

TEST(TablesDiscipline, ScorersGoalsAtTheEndsOfIntAndNotNumbers)
{
    TablesApp app;
    app.OnlineInD1();
    app.EnterOnline();

    const size_t from = app.LineCount();
    app.Server().Push("DISCIPLINE|BEST=603 604 605|DIVISION=D1|WORST=");
    ASSERT_TRUE(app.StepUntil([&] { return app.TablesLinesFrom(from).size() >= 4; }));
    app.App().Step();

    app.Click("DiscpBut");
    app.Click("GoalsBut");
    // League goals are all goals less cup goals, worked out without wrapping round.
    ExpectLines(app, {{"GPlyr0", "Max Goals", "PLYR=603"},
                      {"Gl0", "2147483652", nullptr},
                      {"Gc0", "-5", nullptr},
                      {"GPlyr1", "Min Goals", "PLYR=604"},
                      {"Gl1", "-2147483649", nullptr},
                      {"GPlyr2", "Odd Goals", "PLYR=605"},
                      {"Gl2", "-2", nullptr}});
}

TEST(TablesDiscipline, PlayersThatNeverComeLeaveTheScreenRunning)
{
    TablesApp app;
    app.OnlineInD1();
    // A short wait limit lets the unanswered requests for 777, 778 and 779 run out within the
    // test.
    SetWaitLimitForTests(100);
    app.EnterOnline();

    app.Server().Push("DISCIPLINE|BEST=779|DIVISION=D1|WORST=777 501 778");
    // BEST is asked for after WORST, so the line for 779 is the last request.
    ASSERT_TRUE(app.StepUntil([&] { return app.Server().WaitForLine("GETPLAYER|ID=779", testnet::Millis(0)); }));
    app.PushTableRows({"D1|1|10|1|1|0|0|1|0|3|W|N"});
    ASSERT_TRUE(app.StepUntilRows(1, 1)) << "the screen goes on after the waits ran out";

    app.Click("DiscpBut");
    // Players that never arrive leave their lines blank.
    EXPECT_EQ(app.Text("Plyr0"), " ");
    EXPECT_EQ(app.Text("Plyr2"), " ");
    app.Click("GoalsBut");
    EXPECT_EQ(app.Text("GPlyr0"), " ");
}
