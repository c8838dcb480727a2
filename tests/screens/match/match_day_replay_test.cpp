// The match-day screen replaying a scripted match from the game server, in the edition without
// sound: board, commentary, scorers, player states, half time and full time.
#include "match_day_fixture.h"
#include "screens/match/substitute_screen.h"
#include "support/recording_object.h"
#include "ui/list_box.h"

#include <algorithm>
#include <vector>

namespace {

// The state letter of a player of the own club, "" when it has none.
std::string StateOf(MatchDayWorld& w, const std::string& player)
{
    // Finds the player's place in PLAYERS, then walks the same number of entries through
    // PLAYER_STATUS, where each state is followed by one blank.
    const std::vector<std::string> ids = Words(w.OwnField(&CTeamData::PLAYERS));
    const std::string states = w.OwnField(&CTeamData::PLAYER_STATUS);
    const auto it = std::find(ids.begin(), ids.end(), player);
    // "<absent>" differs from "", so a test can tell a player missing from the line-up from one
    // with no state.
    if (it == ids.end()) return "<absent>";
    // States stand one per entry, each followed by one blank; empty ones keep their places.
    size_t index = static_cast<size_t>(it - ids.begin()), start = 0;
    // Each pass skips one state and its blank. For "Y  R " and index 2, the first find stops at 1
    // (start 2), the second at 2 (start 3), and the substring from 3 to the blank at 4 is "R".
    // Running out of blanks early means the entry has no state.
    for (size_t k = 0; k < index; ++k) {
        start = states.find(' ', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    const size_t end = states.find(' ', start);
    // If start has reached the end, the text stops before this entry. If no blank follows, end is
    // npos and substr takes the rest.
    return start >= states.size() ? "" : states.substr(start, end - start);
}

// Gives ids.size() for a player not in the line-up, because find then returns end.
size_t PlaceOf(MatchDayWorld& w, const std::string& player)
{
    const std::vector<std::string> ids = Words(w.OwnField(&CTeamData::PLAYERS));
    return static_cast<size_t>(std::find(ids.begin(), ids.end(), player) - ids.begin());
}

// SetUp only enters the screen; each test pushes its own MATCHINIT when it needs a match.
struct MatchDayReplay : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(w.Enter()); }
    MatchDayWorld w;
};

TEST_F(MatchDayReplay, ShowResetsTheBoardAndAsksForTheOwnClub)
{
    // enterMark was taken before the switch, so only GETTEAM requests sent after entering count
    // here.
    ASSERT_TRUE(w.world.StepUntil([&] {
        const auto lines = w.world.LinesSince(w.enterMark);
        return std::count(lines.begin(), lines.end(), "GETTEAM|ID=10") >= 1;
    }));
    EXPECT_EQ(GraphicOf("HmeScr"), "generic\\zero");
    EXPECT_EQ(GraphicOf("AwyScr"), "generic\\zero");
    EXPECT_EQ(TextOf("Balance"), "50%\n\n\n0%\n\n\n50%");
    auto* list = dynamic_cast<CListBox*>(Widget("MtchEvntsLB"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetChildCount(), 1) << "one blank line per visit";
    EXPECT_FALSE(Widget("SubstituteScr")->IsVisible());
    EXPECT_FALSE(Widget("TacticsPopUp")->IsVisible());
    EXPECT_EQ(Widget("Ball"), nullptr) << "no movie widgets without sound";
    EXPECT_FALSE(Widget("MatchTextFader")->IsVisible());
    EXPECT_EQ(TextOf("TacticsSubmit"), "SUBMIT");
    EXPECT_EQ(TextOf("TacticsCancel"), "CANCEL");
}

// The mark comes before MATCHINIT, so both GETTEAM requests that follow it can be found.
TEST_F(MatchDayReplay, AScriptedMatchRunsFromItsStartToTheStatistics)
{
    size_t mark = w.world.Mark();
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    ASSERT_TRUE(w.Drain());
    // Waits until both team names have left the single blank they hold before the clubs are known.
    ASSERT_TRUE(w.FramesUntil([] { return TextOf("AwayTm") != " " && TextOf("HomeTm") != " "; }));
    EXPECT_TRUE(w.world.Server().WaitForLineAfter(mark, "GETTEAM|ID=10"));
    EXPECT_TRUE(w.world.Server().WaitForLineAfter(mark, "GETTEAM|ID=20"));
    EXPECT_EQ(GraphicOf("HmeScr"), "generic\\zero");
    EXPECT_EQ(TextOf("MatchTime"), "0:00");
    EXPECT_EQ(TextOf("Div"), "PREMIERSHIP");
    EXPECT_EQ(TextOf("HomeTm"), "Tarnwick Rovers");
    EXPECT_EQ(Widget("HomeTm2")->GetCommandId(), "TEAM=10");
    EXPECT_EQ(Widget("AwayTm2")->GetCommandId(), "TEAM=20");
    EXPECT_EQ(w.screen->GetMatchId(), "77");

    // Commentary is revealed one character a frame.
    auto* list = dynamic_cast<CListBox*>(Widget("MtchEvntsLB"));
    // Counted before the event, so the new line shows up as the count growing by one.
    const int lines = list->GetChildCount();
    w.Push("MATCHEVENT|TIME=125|MSG=Shot|BALANCE=40 20 40");
    ASSERT_TRUE(w.FramesUntil([&] { return list->GetChildCount() == lines + 1; }));
    size_t shown = 0;
    // Every frame may add at most one character to the line, time header included, until the
    // ticker is idle.
    while (!w.screen->IsTickerIdle()) {
        w.Frame();
        const size_t now = NewestLine()->GetText()->size();
        EXPECT_LE(now, shown + 1);
        shown = now;
    }
    // TIME=125 seconds gives 2 whole minutes for the header, and the clock shows 2:05.
    EXPECT_EQ(*NewestLine()->GetText(), "\n2Minutes\nShot");
    EXPECT_EQ(TextOf("Balance"), "40%\n\n\n20%\n\n\n40%");
    EXPECT_EQ(TextOf("MatchTime"), "2:05");

    // A penalty for the home side, then an own goal by it, which counts for the away side.
    w.Push("MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=105|TEAM=10|TIME=1830|TYPE=P|BALANCE=50 30 20");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(GraphicOf("HmeScr"), "generic\\one");
    EXPECT_EQ(TextOf("ScorerH"), Surname(105) + "(30Mins) (Pen)");
    // 1830 seconds gives 30:30 on the clock and "30Mins" on the scorer line.
    EXPECT_EQ(TextOf("MatchTime"), "30:30");
    // The own goal comes from home player 103, but SCORE2 rises, so the text goes to ScorerA. 1900
    // seconds gives "31Mins".
    w.Push("MATCHSCORE|SCORE1=1|SCORE2=1|PLAYER=103|TEAM=10|TIME=1900|TYPE=O|BALANCE=50 30 20");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(GraphicOf("AwyScr"), "generic\\one");
    EXPECT_EQ(TextOf("ScorerA"), Surname(103) + "(31Mins) (OG)");
    EXPECT_EQ(TextOf("ScorerH"), Surname(105) + "(30Mins) (Pen)") << "the other scorer line keeps its text";

    // Cards and the injury mark the player's place in the own club's record.
    w.Push("MATCHCARD|TYPE=Y|TEAM=10|PLAYER=104|TIME=2000|MSG=Booked|BALANCE=1 2 3");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(StateOf(w, "104"), "Y");
    // A red card after a yellow replaces the letter at the same place instead of adding one.
    w.Push("MATCHCARD|TYPE=R|TEAM=10|PLAYER=104|TIME=2100|MSG=Off|BALANCE=1 2 3");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(StateOf(w, "104"), "R");
    w.Push("MATCHINJURY|TEAM=10|PLAYER=106|TIME=2200|BALANCE=1 2 3");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(StateOf(w, "106"), "I");
    EXPECT_EQ(StateOf(w, "104"), "R") << "earlier states keep their places";
    // The injury also writes INJDAYS "1" on the player's own record, which is read under its lock.
    CPlayerData* injured = FindPlayer("106");
    ASSERT_NE(injured, nullptr);
    {
        CRecordLock hold(*injured);
        EXPECT_EQ(injured->INJDAYS, "1");
    }
    EXPECT_TRUE(Widget("SubstituteScr")->IsVisible());

    // The substitution swaps the two places and closes the pop-up.
    const size_t outPlace = PlaceOf(w, "106"), inPlace = PlaceOf(w, "112");
    w.Push("MATCHSUBSTITUTE|TEAM=10|ADD=112|REMOVE=106|TIME=2300");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(PlaceOf(w, "112"), outPlace);
    EXPECT_EQ(PlaceOf(w, "106"), inPlace);
    EXPECT_EQ(StateOf(w, "112"), "P");
    EXPECT_EQ(StateOf(w, "106"), "T");
    EXPECT_EQ(*NewestLine()->GetText(), "\n38Minutes\n" + Surname(112) + " on for " + Surname(106));
    EXPECT_FALSE(Widget("SubstituteScr")->IsVisible());

    // Half time hands over at once without the referee's movie, naming the match.
    FindObject("MatchDayScr")->AddChild(new RecordingObject("ProbeMatchDay"));
    FindObject("HalfTimeScr")->AddChild(new RecordingObject("ProbeHalfTime"));
    EventLog().clear();
    // The half-time screen asks for statistics this world never sends; it need not wait long.
    SetWaitLimitForTests(200);
    w.Push("MATCHSTATE|STATE=HALFTIME|TIME=2700|BALANCE=1 2 3");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "HalfTimeScr"; }));
    EXPECT_TRUE(std::any_of(EventLog().begin(), EventLog().end(), [](const std::string& e) {
        return e.ends_with(":MATCHID=77");
    })) << "the half-time screen is told the match";

    SwitchScreen("MatchDayScr", "", "");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }));
    EXPECT_EQ(GraphicOf("HmeScr"), "generic\\one") << "a started match keeps its digits";
    // A fresh mark, so the GETMATCHSTATS request is only looked for after full time.
    mark = w.world.Mark();
    // Nobody answers the statistics request here: the statistics screen's wait ends soon.
    SetWaitLimitForTests(300);
    w.Push("MATCHSTOP|TIME=5400");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchStatsScr"; }));
    EXPECT_TRUE(w.world.Server().WaitForLineAfter(mark, "GETMATCHSTATS|ID=77"));
    CMatchDayData& match = GetUserData()->MatchDay;
    // The lock is held until the end of the test while both counters are checked at zero.
    CRecordLock hold(match);
    EXPECT_EQ(match.InProgress, 0);
    EXPECT_EQ(match.Countdown, 0);
}

TEST_F(MatchDayReplay, ScoresOutsideTheDigitsShowTheirPlaceholder)
{
    struct Case {
        int score;
        const char* picture;
    };
    // Scores 0 to 9 map to named pictures. Any other score uses its own number, so 10 gives
    // "generic\10" and -1 gives "generic\-1".
    for (const Case& c : {Case {0, "generic\\zero"}, Case {9, "generic\\nine"}, Case {10, "generic\\10"},
                          Case {-1, "generic\\-1"}})
        EXPECT_EQ(ScoreDigitPicture(c.score), c.picture) << c.score;
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    // Both lines are queued before a single Drain, so init and score are handled in one run.
    w.Push("MATCHSCORE|SCORE1=10|SCORE2=-1|PLAYER=105|TEAM=10|TIME=600");
    ASSERT_TRUE(w.Drain());
    EXPECT_EQ(GraphicOf("HmeScr"), "generic\\10");
    EXPECT_EQ(GraphicOf("AwyScr"), "generic\\-1");
}

TEST_F(MatchDayReplay, ACatchUpAppliesAllButTheNewestEventSilently)
{
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    ASSERT_TRUE(w.Drain());
    // Queued while another screen is current: goals and the start always come through.
    SwitchScreen("HomeScr", "", "");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "HomeScr"; }));
    // Five events are queued while HomeScr is current: the start, three goals and a tactics change
    // of the other club.
    w.Push("MATCHSTART|TIME=0");
    w.Push("MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=105|TEAM=10|TIME=600|TYPE=P");
    w.Push("MATCHSCORE|SCORE1=1|SCORE2=1|PLAYER=205|TEAM=20|TIME=900");
    w.Push("MATCHTACTICS|TEAM=20|FORMATION=442|STYLE=BA|PLAYERS=201");
    w.Push("MATCHSCORE|SCORE1=2|SCORE2=1|PLAYER=107|TEAM=10|TIME=1200");
    {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        ASSERT_EQ(match.Events.size(), 5u);
        // The flag is raised only for the re-entry and lowered again under the lock once the queue
        // has been checked.
        match.PrematchFlag = 1;
    }
    SwitchScreen("MatchDayScr", "", "");
    // A single Step rather than Drain, so the queue is seen right after the catch-up, before the
    // normal update runs.
    w.world.App().Step();
    ASSERT_EQ(GetCurrentScreenName(), "MatchDayScr");
    {
        CMatchDayData& match = GetUserData()->MatchDay;
        CRecordLock hold(match);
        // Four events were applied. Only the last goal, with Score1 at 2, is left in the queue.
        EXPECT_EQ(match.Events.size(), 1u) << "the newest event is left for the update";
        EXPECT_EQ(match.Events.front().Score1, 2);
        match.PrematchFlag = 0;
    }
    // The digits show 1-1 from the second goal, because the 2-1 goal is still queued.
    EXPECT_EQ(GraphicOf("HmeScr"), "generic\\one");
    EXPECT_EQ(GraphicOf("AwyScr"), "generic\\one");
    // The catch-up writes the suffix as "(PEN)", unlike the live " (Pen)" checked earlier.
    EXPECT_EQ(TextOf("ScorerH"), Surname(105) + "(10Mins) (PEN)");
    auto* list = dynamic_cast<CListBox*>(Widget("MtchEvntsLB"));
    // Only the blank line added by the visit is in the list.
    EXPECT_EQ(list->GetChildCount(), 1) << "a catch-up writes no commentary";
}

} // namespace
