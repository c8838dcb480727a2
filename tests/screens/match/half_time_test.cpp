// The half-time screen on the shared game world: entered from a running match of club 10
// against club 20 (match 77), with the statistics answered by the scripted server.
#include "match_day_fixture.h"
#include "screens/match/half_time_screen.h"
#include "support/cover_pixels.h"
#include "support/recording_object.h"
#include "ui/choice_buttons.h"
#include "ui/fe_graphic.h"
#include "ui/list_box.h"
#include "ui/video_object.h"

#include <algorithm>

namespace {

// Builds space-separated consecutive IDs; for example, Range(101, 3) gives "101 102 103". A count
// of zero gives an empty string.
std::string Range(int first, int count)
{
    std::string ids;
    for (int i = 0; i < count; ++i) ids += (i ? " " : "") + std::to_string(first + i);
    return ids;
}

// Clubs 10 and 20 are fixed. side1 is appended as it stands, so it must begin with its own "|".
// The away form is always ten fives, whatever PLAYERS2 holds.
std::string Stats(const std::string& id, const std::string& score1, const std::string& score2,
                  const std::string& balance, const std::string& players1, const std::string& players2,
                  const std::string& side1 = "")
{
    return "MATCHSTATS|ID=" + id + "|TEAM1=10|TEAM2=20|SCORE1=" + score1 + "|SCORE2=" + score2 +
           "|BALANCE=" + balance + "|PLAYERS1=" + players1 + "|PLAYERS2=" + players2 + side1 +
           "|PFORM2=5 5 5 5 5 5 5 5 5 5";
}

// Match 77 carries the details the rating grid shows; 80 and 81 its shapes; a question about
// 79 is answered only about another match.
testnet::TestScript StatsReplies()
{
    using testnet::Exact;
    testnet::TestScript script;
    // The first answer about 77 is a reply about match 78, so the screen has to pass over it for
    // the real one. Home has eleven players and away ten. Forms are given for four home players,
    // goals "0 00 2" and cards "Y R y" for three or four, which the first test expects as card
    // pictures only for "Y" and "R", and as a goal cell only for 2.
    script.Respond(Exact("GETMATCHSTATS|ID=77"),
                   {Stats("78", "4", "4", "1 1 1", "101", "201"),
                    Stats("77", "1", "0", "55", Range(101, 11), Range(201, 10),
                          "|PFORM1=7 6 8 5|PGOALS1=0 00 2|PCARDS1=Y R y")});
    // Fourteen home players and an empty away list; the grid is still expected to stop at eleven
    // rows.
    script.Respond(Exact("GETMATCHSTATS|ID=80"), {Stats("80", "0", "0", "40 20 40", Range(101, 14), "")});
    // No players on either side, so the grid is expected to have no cells.
    script.Respond(Exact("GETMATCHSTATS|ID=81"), {Stats("81", "2", "2", "30 40 30", "", "")});
    // The question about 79 gets only a reply about 78, so the screen waits until its wait limit
    // is reached.
    script.Respond(Exact("GETMATCHSTATS|ID=79"), {Stats("78", "4", "4", "1 1 1", "101", "201")});
    return script;
}

// Looks up children only under the half-time screen. It gives null when the screen or the child is
// missing.
CScreenObject* Own(const std::string& name)
{
    CScreenObject* screen = FindObject("HalfTimeScr");
    return screen != nullptr ? screen->FindChild(name) : nullptr;
}

std::string Text(const std::string& name)
{
    CScreenObject* object = Own(name);
    return object != nullptr && object->GetText() != nullptr ? *object->GetText() : "<none>";
}

std::string Picture(const std::string& name)
{
    auto* picture = dynamic_cast<CStaticGraphic*>(Own(name));
    return picture != nullptr ? picture->GetGraphicName() : "<none>";
}

// Each test starts on running match 77, with the stats replies scripted and the half-time screen
// object already found.
struct HalfTime : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(w.Enter(StatsReplies()));
        w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
        w.Push("MATCHSTART|TIME=0");
        ASSERT_TRUE(w.Drain());
        screen = dynamic_cast<CHalfTimeScreen*>(FindObject("HalfTimeScr"));
        ASSERT_NE(screen, nullptr);
    }

    // Half time as the match-day screen starts it: the switch, then the match's ID.
    void EnterHalfTime(const std::string& matchId = "77")
    {
        // Re-marking on every entry makes Sent cover only the lines sent since this entry into
        // half time.
        mark = w.world.Mark();
        // The match ID is the switch's parameter; the tests also pass "79" and an empty ID.
        SwitchScreen("HalfTimeScr", "MATCHID", matchId);
        ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "HalfTimeScr"; }));
    }

    std::vector<std::string> Sent() const { return w.world.LinesSince(mark); }
    // A "LUp" event is what Release sends to release a button.
    static void Release(const std::string& name) { SendEvent(name, "LUp"); }

    MatchDayWorld w;
    CHalfTimeScreen* screen = nullptr;
    size_t mark = 0;
};

TEST_F(HalfTime, TheStatisticsOfTheMatchAskedForFillTheScreen)
{
    EnterHalfTime();
    // GETTEAM for club 20 is awaited as the last of the screen's requests, so the order checks
    // below see all of them.
    ASSERT_TRUE(w.world.Server().WaitForLineAfter(mark, "GETTEAM|ID=20"));
    const auto sent = Sent();
    const auto stats = std::find(sent.begin(), sent.end(), "GETMATCHSTATS|ID=77");
    ASSERT_NE(stats, sent.end());
    // If the home request is missing, home is end and the next search fails too.
    const auto home = std::find(stats, sent.end(), "GETTEAM|ID=10");
    EXPECT_NE(std::find(home, sent.end(), "GETTEAM|ID=20"), sent.end()) << "both clubs, the home club first";

    // "4 : 4" would mean the reply about 78 had been taken.
    EXPECT_EQ(Text("TheScore"), "1 : 0") << "the reply about match 78 is not this half time";
    // A single balance value fills the first of three percentages; the other two show only "%",
    // with three newlines between them.
    EXPECT_EQ(Text("Balance"), "55%\n\n\n%\n\n\n%");
    EXPECT_EQ(Text("HomeName"), "Tarnwick Rovers");
    EXPECT_EQ(Text("AwayName"), "Hollin Bridge United");
    EXPECT_EQ(Text("PHomeName"), "Tarnwick Rovers");
    // The shirt's picture name is the club's nationality folder plus its name plus "_home".
    for (const char* shirt : {"HomeShirt1", "HomeShirt2"})
        EXPECT_EQ(Picture(shirt), "shirts\\EN\\Tarnwick Rovers_home");
    for (const char* shirt : {"AwayShirt1", "AwayShirt2"})
        EXPECT_EQ(Picture(shirt), "shirts\\EN\\Hollin Bridge United_home") << "the away club at home too";

    // The first home rows: number, name with its card, rating and goals.
    struct Row {
        const char* row;
        const char* number;
        const char* name;
        const char* namePicture;
        const char* rating;
        const char* goals;
    };
    // Cell names are the kind, the side's digit and the row index; for example, "Name10" is home
    // row 0.
    const Row rows[] = {
        {"10", "1", "Surname101", "HalfTime\\Data2_y", "7", ""},
        {"11", "2", "Surname102", "HalfTime\\Data2_r", "6", ""},
        {"12", "3", "Surname103", "HalfTime\\Data2", "8", "2"},
        {"13", "4", "Surname104", "HalfTime\\Data2", "5", ""},
        {"14", "5", "Surname105", "HalfTime\\Data2", "", ""},
    };
    for (const Row& r : rows) {
        const std::string n = r.row;
        EXPECT_EQ(Text("No" + n), r.number) << n;
        EXPECT_EQ(Text("Name" + n), r.name) << n;
        EXPECT_EQ(Picture("Name" + n), r.namePicture) << n;
        // Worked: row "12" gives 100 + 12 - 9 = 103, the third home player.
        EXPECT_EQ(Own("Name" + n)->GetCommandId(), "PLYR=" + std::to_string(100 + std::stoi(n) - 9)) << n;
        EXPECT_EQ(Text("Rat" + n), r.rating) << n;
        EXPECT_EQ(Text("Goal" + n), r.goals) << n;
    }
    // Away row 9 shows the tenth away player, ID 210.
    EXPECT_EQ(Text("Name29"), "Away210");
    // Eleven home players against ten: the last away half is blank.
    for (const char* cell : {"No210", "Name210", "Rat210", "Goal210"}) EXPECT_EQ(Text(cell), " ") << cell;
    EXPECT_EQ(Picture("Name210"), "HalfTime\\Data2");
    EXPECT_EQ(Own("Name210")->GetCommandId(), "");
}

TEST_F(HalfTime, RatingGridShapes)
{
    struct Case {
        const char* match;
        int rows;          // rows of eight cells
        int firstBlankAway;  // the first row whose away half is blank
        const char* score;
        const char* balance;
    };
    // Each grid row has eight cells, four per side.
    const Case cases[] = {
        {"77", 11, 10, "1 : 0", "55%\n\n\n%\n\n\n%"},
        {"80", 11, 0, "0 : 0", "40%\n\n\n20%\n\n\n40%"},  // fourteen home players, no away list
        {"81", 0, 0, "2 : 2", "30%\n\n\n40%\n\n\n30%"},   // no players at all
    };
    auto* grid = dynamic_cast<CListBox*>(Own("MainLB"));
    ASSERT_NE(grid, nullptr);
    for (const Case& c : cases) {
        // Each case is a fresh entry, and the grid object is reused from one case to the next.
        EnterHalfTime(c.match);
        EXPECT_EQ(grid->GetChildCount(), c.rows * 8) << c.match;
        // For 11 rows this looks up "No111"; for 0 rows it looks up "No10", so no cell may remain
        // from an earlier case.
        EXPECT_EQ(Own("No1" + std::to_string(c.rows)), nullptr) << c.match << ": no twelfth row";
        for (int row = c.firstBlankAway; row < c.rows; ++row)
            EXPECT_EQ(Text("Name2" + std::to_string(row)), " ") << c.match << " row " << row;
        EXPECT_EQ(Text("TheScore"), c.score) << c.match;
        EXPECT_EQ(Text("Balance"), c.balance) << c.match;
        EXPECT_EQ(Text("HomeName"), "Tarnwick Rovers") << c.match;
        // Leaving the screen lets the next case's EnterHalfTime switch in again.
        SwitchScreen("MatchDayScr", "", "");
        ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
    }
}

TEST_F(HalfTime, ARepliesAboutAnotherMatchOnlyEndTheWaitAtItsLimit)
{
    // An earlier half time filled the grid.
    EnterHalfTime();
    EXPECT_EQ(Text("Name10"), "Surname101");
    SwitchScreen("MatchDayScr", "", "");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));

    // With the wait shortened to 300, the unanswered wait for 79 ends within the test.
    SetWaitLimitForTests(300);
    EnterHalfTime("79");
    // The screen shows neither 78's "4 : 4" nor the earlier "1 : 0".
    EXPECT_EQ(Text("TheScore"), "") << "the statistics of match 78 are not shown";
    EXPECT_EQ(Text("HomeName"), "");
    // Blank rows, none of the earlier ratings.
    auto* grid = dynamic_cast<CListBox*>(Own("MainLB"));
    // The grid keeps its eleven rows, but every cell is blanked, and commands are cleared too.
    EXPECT_EQ(grid->GetChildCount(), 11 * 8);
    for (int i = 0; i < grid->GetChildCount(); ++i)
        EXPECT_EQ(*grid->GetChild(i)->GetText(), " ") << grid->GetChild(i)->GetName();
    EXPECT_EQ(Own("Name10")->GetCommandId(), "");
    // The screen goes on: its frame still draws and takes events.
    w.Frame();
    EXPECT_EQ(GetCurrentScreenName(), "HalfTimeScr");
}

TEST_F(HalfTime, ShowEmptiesTheBoardAndSetsTheCyclersFromTheClub)
{
    struct Case {
        const char* formation;
        const char* style;
        const char* aggression;
        const char* formationShown;
        const char* styleShown;
        const char* aggressionShown;
    };
    // "352" maps to its caption; "3-5-2" with dashes and an empty formation fall back to 4 - 4 -
    // 2. An empty style shows Neutral, and "0" or an empty aggression shows Average.
    const Case cases[] = {
        {"352", "AT", "5", "3 - 5 - 2", "Attacking", "Crunching"},
        {"3-5-2", "", "0", "4 - 4 - 2", "Neutral", "Average"},
        {"", "DE", "", "4 - 4 - 2", "Defensive", "Average"},
    };
    for (const Case& c : cases) {
        // A late reply about the own club would put the stored tactics back.
        ASSERT_TRUE(w.world.WaitForReplies());
        {
            CTeamData* club = GetMyTeam();
            // The lock is held only inside the block, so it is released before the screen reads
            // the club.
            CRecordLock hold(*club);
            club->FORMATION = c.formation;
            club->STYLE = c.style;
            club->AGGRESSION = c.aggression;
        }
        // A pop-up left open last time is closed again.
        Own("TacticsPopUp")->Show();
        // An empty match ID gets no reply, so the wait is cut to 100.
        SetWaitLimitForTests(100);
        EnterHalfTime("");
        EXPECT_FALSE(Own("TacticsPopUp")->IsVisible());
        EXPECT_FALSE(Own("SubstituteScr")->IsVisible());
        EXPECT_EQ(Text("Balance"), "50%\n\n\n0%\n\n\n50%");
        EXPECT_EQ(Text("TheScore"), "");
        // A shipped picture, not the missing-picture marker in its place.
        const auto shipped = g_SurfaceCache.find("generic\\invisible");
        ASSERT_TRUE(shipped != g_SurfaceCache.end()) << "generic\\invisible was never found";
        for (const char* shirt : {"HomeShirt1", "AwayShirt1", "HomeShirt2", "AwayShirt2"}) {
            EXPECT_EQ(Picture(shirt), "generic\\invisible") << shirt;
            EXPECT_EQ(dynamic_cast<CStaticGraphic*>(Own(shirt))->GetGraphic().GetFrame(0, 0), shipped->second) << shirt;
        }
        // The cyclers' captions follow once the pop-up shows them.
        Release("TacticsBut");
        EXPECT_EQ(Text("FormButTxt"), c.formationShown) << c.formation;
        EXPECT_EQ(Text("StyleButTxt"), c.styleShown) << c.style;
        EXPECT_EQ(Text("AggButTxt"), c.aggressionShown) << c.aggression;
        SwitchScreen("MatchDayScr", "", "");
        ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
    }
}

TEST_F(HalfTime, OnlyTheSecondHalfLeadsBackToTheMatch)
{
    EnterHalfTime();
    // The probe logs events it receives as "name:param", which the check after the switch looks
    // for.
    FindObject("MatchDayScr")->AddChild(new RecordingObject("ProbeSecondHalf"));
    EventLog().clear();
    // Neither "HALFTIME" nor a lowercase "second" leaves half time, even after two frames each.
    for (const char* state : {"HALFTIME", "second"}) {
        w.Push(std::string("MATCHSTATE|STATE=") + state + "|TIME=2700|BALANCE=1 2 3");
        w.Frame();
        w.Frame();
        EXPECT_EQ(GetCurrentScreenName(), "HalfTimeScr") << state;
    }
    {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        EXPECT_TRUE(match.Events.empty()) << "what came at half time is dropped";
        // Set to 1 here so the check at the end can show that entering the match-day screen
        // cleared it.
        match.PrematchFlag = 1;
    }
    // A commentary line ahead of the second half is taken first, one record a frame.
    w.Push("MATCHEVENT|TIME=2710|MSG=Teams out|BALANCE=1 2 3");
    w.Push("MATCHSTATE|STATE=SECOND|TIME=2700|BALANCE=1 2 3");
    // After one frame the screen is still half time, because only the commentary record has been
    // taken.
    w.Frame();
    EXPECT_EQ(GetCurrentScreenName(), "HalfTimeScr");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }, 5));
    EXPECT_TRUE(std::find(EventLog().begin(), EventLog().end(), "ProbeSecondHalf:MATCHID=77") != EventLog().end());
    CMatchDayData& match = GetUserData()->MatchDay;
    CRecordLock hold(match);
    EXPECT_EQ(match.PrematchFlag, 0) << "the match-day screen does not catch up on a running match";
}

TEST_F(HalfTime, FullTimeAtHalfTimeGoesOnToTheStatistics)
{
    EnterHalfTime();
    // Re-marked so the statistics request is looked for only after the stop.
    mark = w.world.Mark();
    w.Push("MATCHSTOP|TIME=5400");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchStatsScr"; }, 10));
    EXPECT_TRUE(w.world.Server().WaitForLineAfter(mark, "GETMATCHSTATS|ID=77"));
    CMatchDayData& match = GetUserData()->MatchDay;
    CRecordLock hold(match);
    EXPECT_EQ(match.InProgress, 0);
    // Full time clears both the in-progress flag and the countdown.
    EXPECT_EQ(match.Countdown, 0);
}

TEST_F(HalfTime, TacticsPopUpSendsTheChoicesWithoutTheLineUp)
{
    EnterHalfTime();
    // Captured before any choice, to show later that sending tactics leaves the club record
    // unchanged.
    const std::string storedFormation = w.OwnField(&CTeamData::FORMATION);
    Release("TacticsBut");
    ASSERT_TRUE(Own("TacticsPopUp")->IsVisible());
    // The captions are crossed: TacticsCancel reads SUBMIT and sends, while TacticsSubmit reads
    // CANCEL and closes without sending.
    EXPECT_EQ(Text("TacticsCancel"), "SUBMIT");
    EXPECT_EQ(Text("TacticsSubmit"), "CANCEL");
    EXPECT_EQ(Text("TeamName"), "Tarnwick Rovers");
    EXPECT_EQ(Picture("TacticsHomeShirt"), "shirts\\EN\\Tarnwick Rovers_Home");
    EXPECT_EQ(Picture("TacticsPitch"), "tacticspopup\\defensive_pitch") << "the club plays DE";

    // 3 - 5 - 2 with an attacking style: stepping the formation keeps the attacking pitch.
    auto* formation = dynamic_cast<CListButton*>(Own("FormBut"));
    auto* style = dynamic_cast<CListButton*>(Own("StyleBut"));
    auto* aggression = dynamic_cast<CListButton*>(Own("AggBut"));
    // Setting a selection and then releasing the right arrow steps one past it; the expected
    // captions follow the list's order.
    style->SetSelection(2);
    Release("StyleButRht");  // Attacking
    EXPECT_EQ(Picture("TacticsPitch"), "tacticspopup\\attacking_pitch");
    formation->SetSelection(4);
    Release("FormButRht");
    EXPECT_EQ(Picture("TacticsForm"), "tacticspopup\\352");
    EXPECT_EQ(Picture("TacticsPitch"), "tacticspopup\\attacking_pitch");

    // Closing sends nothing; the next opening keeps formation and style, not the aggression.
    aggression->SetSelection(0);
    Release("TacticsSubmit");
    EXPECT_FALSE(Own("TacticsPopUp")->IsVisible());
    Release("TacticsBut");
    EXPECT_EQ(Picture("TacticsForm"), "tacticspopup\\352");
    EXPECT_EQ(Text("StyleButTxt"), "Attacking");
    EXPECT_EQ(Text("AggButTxt"), "Average");

    // 4 - 3 - 3, Long Ball, Hard.
    formation->SetSelection(0);
    Release("FormButRht");
    style->SetSelection(1);
    Release("StyleButRht");
    // No step here, yet the line sends AGGRESSION=4, and the screen keeps "4".
    aggression->SetSelection(3);
    Release("TacticsCancel");
    EXPECT_FALSE(Own("TacticsPopUp")->IsVisible());
    ASSERT_TRUE(w.world.StepUntil([&] {
        const auto sent = Sent();
        // Keys appear in alphabetical order, and the ID comes from the half-time match.
        return std::find(sent.begin(), sent.end(), "MATCHTACTICS|AGGRESSION=4|FORMATION=433|ID=77|STYLE=LP") !=
               sent.end();
    }));
    const auto sent = Sent();
    // Exactly one MATCHTACTICS line, since the earlier close sent nothing.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& l) { return l.starts_with("MATCHTACTICS"); }),
              1);
    EXPECT_EQ(w.OwnField(&CTeamData::FORMATION), storedFormation) << "the club record is left alone";
    EXPECT_EQ(screen->GetAggression(), "4");
}

TEST_F(HalfTime, SubstitutesPopUpTakesTheChosenFormationAndCloses)
{
    EnterHalfTime();
    Release("TacticsBut");
    dynamic_cast<CListButton*>(Own("StyleBut"))->SetSelection(2);
    // The style is chosen but not sent, yet the screen's style code already reads AT.
    Release("StyleButRht");  // Attacking, not sent
    Release("TacticsSubmit");
    Release("SubstituteBut");
    EXPECT_TRUE(Own("SubstituteScr")->IsVisible());
    EXPECT_EQ(screen->GetStyleCode(), "AT");
    Release("SubsPopUpDiscard");
    EXPECT_FALSE(Own("SubstituteScr")->IsVisible());
    Release("SubstituteBut");
    // Submit hides the pop-up as well as discard does.
    Release("SubsPopUpSubmit");
    EXPECT_FALSE(Own("SubstituteScr")->IsVisible()) << "hidden whatever the submission gave";
}


// The texts of the match's commentary list, oldest first.
std::vector<std::string> Commentary()
{
    // Empty when the match-day list is not a list box.
    std::vector<std::string> lines;
    auto* list = dynamic_cast<CListBox*>(Widget("MtchEvntsLB"));
    if (list == nullptr) return lines;
    for (int i = 0; i < list->GetChildCount(); ++i) lines.push_back(*list->GetChild(i)->GetText());
    return lines;
}

TEST_F(HalfTime, TheSecondHalfKeepsTheFirstHalfsBoardAndANewMatchStartsClean)
{
    w.Push("MATCHEVENT|TIME=600|MSG=A shot from distance|BALANCE=40 20 40");
    w.Push("MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=105|TEAM=10|TIME=1200|MSG=Goal for the Rovers|BALANCE=60 10 30", 2);
    w.Push("MATCHSTATE|STATE=HALFTIME|TIME=2700|BALANCE=55 15 30");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "HalfTimeScr"; }));
    // TIME=1200 seconds gives 1200 / 60 = 20 minutes.
    ASSERT_EQ(TextOf("ScorerH"), Surname(105) + "(20Mins)");
    const std::vector<std::string> firstHalf = Commentary();
    // A blank opening line plus the two event lines.
    ASSERT_EQ(firstHalf.size(), 3u);
    ASSERT_EQ(firstHalf[2], "\n20Minutes\nGoal for the Rovers");

    // The half-time screen asked for the statistics; their answer is in before the second half.
    ASSERT_TRUE(w.world.WaitForReplies());
    w.Push("MATCHSTATE|STATE=SECOND|TIME=2700|BALANCE=55 15 30");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
    // The match-day screen asks for the own club again; its answer changes nothing here.
    ASSERT_TRUE(w.world.WaitForReplies());
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(TextOf("ScorerH"), Surname(105) + "(20Mins)");
    EXPECT_EQ(TextOf("ScorerA"), " ");
    EXPECT_EQ(TextOf("Balance"), "55%\n\n\n15%\n\n\n30%");
    EXPECT_EQ(Commentary(), firstHalf);
    // The home score picture for 1 goal is "generic\one".
    EXPECT_EQ(GraphicOf("HmeScr"), "generic\\one");

    // Full time, then the next match under way before the manager comes back to match day.
    w.Push("MATCHSTOP|TIME=5400");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchStatsScr"; }));
    // Pushed straight to the server while the statistics screen shows.
    w.world.Server().Push("MATCHINIT|ID=90|DIVISION=DP|TEAM1=10|TEAM2=20");
    ASSERT_TRUE(WaitUntil([] {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        return match.MatchID == "90" && match.InProgress != 0;
    }));
    SwitchScreen("MatchDayScr", "", "");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(TextOf("ScorerH"), " ");
    EXPECT_EQ(TextOf("ScorerA"), " ");
    EXPECT_EQ(TextOf("Balance"), "50%\n\n\n0%\n\n\n50%");
    // The board is cleared for match 90.
    EXPECT_EQ(Commentary().size(), 1u) << "only the blank opening line";
}
} // namespace

namespace {

// With movies the referee's whistle, not the ticker, ends the first half: a half-time line
// with pauses in it is most often still being revealed when the half-time screen comes.
TEST(HalfTimeWithMovies, TheSecondHalfShowsTheHalfTimeLineWholeAndTheBallRunsAgain)
{
    MatchDayWorld w {"Retail"};
    ASSERT_TRUE(w.Enter(StatsReplies()));
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    w.Push("MATCHSTART|TIME=0");
    ASSERT_TRUE(w.Drain());
    auto* ball = dynamic_cast<CVideoObject*>(Widget("Ball"));
    ASSERT_NE(ball, nullptr);

    const std::string message = "Half time. Level at the break. In they go. Tea.";
    w.Push("MATCHSTATE|STATE=HALFTIME|TIME=2700|MESSAGE=" + message + "|BALANCE=55 15 30");
    // Up to 20000 frames, since here the whistle movie ends the half.
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "HalfTimeScr"; }, 20000));
    ASSERT_TRUE(w.world.WaitForReplies());
    w.Push("MATCHSTATE|STATE=SECOND|TIME=2700|BALANCE=55 15 30");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));

    // The ball clip runs again: its picture changes from frame to frame.
    const coverpixels::Rect clip = coverpixels::RectOf(ball);
    ASSERT_GT(clip.w, 0);
    std::vector<uint32_t> last = coverpixels::Pixels(clip);
    // Three picture changes are counted, so a single redraw cannot pass for a running ball.
    int changes = 0;
    EXPECT_TRUE(w.FramesUntil([&] {
        std::vector<uint32_t> now = coverpixels::Pixels(clip);
        if (now != last) ++changes;
        last = std::move(now);
        return changes >= 3;
    }, 2000)) << "the ball does not run in the second half";

    ASSERT_TRUE(w.Drain());
    ASSERT_FALSE(Commentary().empty());
    // TIME=2700 gives 45 minutes, and the message must appear whole, pauses included.
    EXPECT_EQ(Commentary().back(), "\n45Minutes\n" + message);
}

} // namespace
