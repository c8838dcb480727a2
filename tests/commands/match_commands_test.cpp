/*
 * Drives the match-day protocol words through the LineFeed fixture and checks what the handlers
 * leave behind. It looks at the CMatchEventRecord queue, which each test drains with TakeEvents
 * before and after feeding, and at the MatchDay record with the delay globals it shares. Whether a
 * word queues a record depends on the screen made current before the line is fed, so every case
 * sets a screen first. The goal test also relies on the process-wide player-name table and the
 * store's player list, and empties the table on both sides. Blocks that read MatchDay take its
 * lock in their own scope, so the lock is released before the next Feed.
 */
#include "support/line_feed.h"

#include "data/lookup.h"
#include "data/match_day.h"
#include "platform/clock.h"

using CommandFixture = LineFeed;

namespace {

// One record the queue must hold: its type code, its Time text exactly as it will be stored, and
// its Text.
struct Expected {
    int type;
    std::string time;
    std::string text;
};

// A screen name to make current, one protocol line, and the records that line must queue, in queue
// order; an empty list means the line queues nothing.
struct FeedCase {
    const char* screen;
    std::string line;
    std::vector<Expected> events;
};

} // namespace

// From the rows: event, balance, state and stop lines queue nothing on HomeScr, and an event also
// queues nothing with no screen current or with an empty MSG. Score, card, injury, substitution,
// tactics and start lines queue on HomeScr too. A score with MSG on a match screen queues two
// records sharing one text: first one of the same type as an event line, then one of the score
// type. On HomeScr a score queues only the score-type record, with Time "-1" and no text.
TEST_F(CommandFixture, EachMatchWordQueuesItsRecordsByTheCurrentScreen)
{
    // TIME=1830 gives the 30 here, as 1830 / 60.
    const std::string goalText = "\n30Minutes\nGoal!";
    // A MATCHEVENT text is a newline, the whole minutes, "Minutes", a newline and MSG. The minutes
    // are TIME / 60 cut toward zero, so 125 gives 2, 59 gives 0 and -90 gives -1. A non-numeric
    // TIME counts as 0, while Time keeps the text as sent. A line without TIME, such as
    // MATCHTACTICS, gets Time "-1".
    const std::vector<FeedCase> cases = {
        {"MatchDayScr", "MATCHEVENT|MSG=Shot wide|TIME=125|BALANCE=40 30 30", {{0, "125", "\n2Minutes\nShot wide"}}},
        {"MatchDayScr", "MATCHEVENT|MSG=Early|TIME=59", {{0, "59", "\n0Minutes\nEarly"}}},
        {"MatchDayScr", "MATCHEVENT|MSG=Odd|TIME=-90", {{0, "-90", "\n-1Minutes\nOdd"}}},
        {"MatchDayScr", "MATCHEVENT|MSG=No clock|TIME=soon", {{0, "soon", "\n0Minutes\nNo clock"}}},
        {"HalfTimeScr", "MATCHEVENT|MSG=Talk|TIME=2700", {{0, "2700", "\n45Minutes\nTalk"}}},
        {"MatchDayScr", "MATCHEVENT|MSG=|TIME=10", {}},
        {"HomeScr", "MATCHEVENT|MSG=Shot|TIME=10", {}},
        {"", "MATCHEVENT|MSG=Shot|TIME=10", {}},
        {"MatchDayScr", "MATCHBALANCE|BALANCE=1 2 3|TIME=70", {{3, "70", ""}}},
        {"HomeScr", "MATCHBALANCE|BALANCE=1 2 3|TIME=70", {}},
        {"MatchDayScr", "MATCHSTATE|TIME=2700|MESSAGE=Half time|STATE=HALFTIME|BALANCE=5 5 5",
         {{10, "2700", "Half time"}}},
        {"HomeScr", "MATCHSTATE|TIME=2700|MESSAGE=Half time|STATE=HALFTIME", {}},
        {"MatchDayScr", "MATCHSCORE|SCORE1=1|SCORE2=0|TIME=1830|MSG=Goal!", {{0, "1830", goalText}, {2, "1830", goalText}}},
        {"MatchDayScr", "MATCHSCORE|SCORE1=1|SCORE2=0|TIME=1830", {{2, "1830", ""}}},
        {"HomeScr", "MATCHSCORE|SCORE1=1|SCORE2=0|TIME=1830|MSG=Goal!", {{2, "-1", ""}}},
        {"MatchDayScr", "MATCHCARD|TYPE=R|TIME=600|MSG=Off", {{12, "600", "Off"}}},
        {"HomeScr", "MATCHCARD|TYPE=r|TIME=600|MSG=Booked", {{11, "600", "Booked"}}},
        {"HomeScr", "MATCHCARD|TYPE=Y|TIME=600", {{11, "600", ""}}},
        {"HomeScr", "MATCHCARD|TIME=600", {{11, "600", ""}}},
        {"HomeScr", "MATCHINJURY|TIME=900|TEAM=t2|MSG=Hurt|PLAYER=7", {{4, "900", "Hurt"}}},
        {"HomeScr", "MATCHSUBSTITUTE|TEAM=t1|ADD=12|REMOVE=7|TIME=3000|MSG=Change", {{8, "3000", "Change"}}},
        {"HomeScr", "MATCHTACTICS|TEAM=t1|FORMATION=442|STYLE=AT|PLAYERS=1 2", {{9, "-1", ""}}},
        {"HomeScr", "MATCHSTART|TIME=0", {{5, "0", ""}}},
        {"MatchDayScr", "MATCHSTOP|TIME=5400", {{6, "5400", ""}}},
        {"HalfTimeScr", "MATCHSTOP|TIME=5400", {{6, "5400", ""}}},
        {"HomeScr", "MATCHSTOP|TIME=5400", {}},
    };
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + ": " + c.line);
        // Throws away whatever earlier cases or tests left queued, so the records taken below are
        // only this line's.
        TakeEvents();
        MakeScreenCurrent(c.screen);
        Feed({c.line});
        const std::vector<CMatchEventRecord> events = TakeEvents();
        // Asserted rather than expected, so the loop below never indexes past either list.
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].Type, c.events[i].type);
            EXPECT_EQ(events[i].Time, c.events[i].time);
            EXPECT_EQ(events[i].Text, c.events[i].text);
        }
    }
}

TEST_F(CommandFixture, EventRecordsCarryTheirFields)
{
    MakeScreenCurrent("MatchDayScr");
    TakeEvents();
    // Each line carries keys beyond those the first test used; the five records come back in feed
    // order, which the indexes below rely on.
    Feed({"MATCHSTATE|TIME=2700|MESSAGE=Half time|STATE=HALFTIME|BALANCE=5 5 5",
          "MATCHCARD|TYPE=R|TIME=600|MSG=Off|TEAM=t1|PLAYER=9|DELAY=3|BALANCE=1 1 1",
          "MATCHINJURY|TIME=900|TEAM=t2|MSG=Hurt|PLAYER=7|BALANCE=2 2 2",
          "MATCHSUBSTITUTE|TEAM=t1|ADD=12 13|REMOVE=7 8|TIME=3000|MSG=Change",
          "MATCHTACTICS|TEAM=t1|FORMATION=442|STYLE=AT|PLAYERS=1 2"});
    const std::vector<CMatchEventRecord> e = TakeEvents();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].State, "HALFTIME");
    EXPECT_EQ(e[0].Balance, "5 5 5");
    EXPECT_EQ(e[1].Team, "t1");
    EXPECT_EQ(e[1].Player, "9");
    EXPECT_EQ(e[1].Delay, "3");
    EXPECT_EQ(e[1].Balance, "1 1 1");
    EXPECT_EQ(e[2].Team, "t2");
    // An injury's TEAM fills both Team and InjuryTeam.
    EXPECT_EQ(e[2].InjuryTeam, "t2");
    EXPECT_EQ(e[2].Player, "7");
    // ADD and REMOVE keep their space-separated ID lists as one text each.
    EXPECT_EQ(e[3].Add, "12 13");
    EXPECT_EQ(e[3].Remove, "7 8");
    EXPECT_EQ(e[4].Formation, "442");
    EXPECT_EQ(e[4].Style, "AT");
    EXPECT_EQ(e[4].Players, "1 2");
    // Non-score records keep NewGoal 0 and an empty Scorer.
    for (const CMatchEventRecord& r : e) {
        EXPECT_EQ(r.NewGoal, 0);
        EXPECT_EQ(r.Scorer, "");
    }
}

TEST_F(CommandFixture, GoalRecordsNameTheScorerAndTheSide)
{
    // The name table is process-wide, so it is emptied here and again at the end, keeping other
    // tests' names out of the scorer texts.
    ClearLookupTables();
    // One name row: ID 4101 with surname Smith. 4102 gets a player record below but no row in this
    // table.
    ParsePlayerNames("4101,Smith,John");
    auto* known = MakeRecord<CPlayerData>("4101");
    auto* nameless = MakeRecord<CPlayerData>("4102");
    known->ID = "4101";
    nameless->ID = "4102";
    store->PlayerList.Add(known, "4101");
    store->PlayerList.Add(nameless, "4102");
    // MATCHINIT names the TEAM1 and TEAM2 sides that HomeSide is judged against; DELAY=0 starts
    // the match with no countdown.
    Feed({"MATCHINIT|ID=g1|TEAM1=home|TEAM2=away|DELAY=0"});

    struct ScoreCase {
        std::string line;
        std::string scorer;
        unsigned char homeSide;
        int score1, score2;
        std::string scoreType;
    };
    // Scorer is the surname followed by TIME / 60 and "Mins" in brackets: 1830 gives
    // "Smith(30Mins)" and 60 gives 1. A player with a record but no name reads as "Unknown", and
    // an ID with no player record gives no scorer at all. HomeSide is 1 for the TEAM1 side and 0
    // for TEAM2 or any other. A non-numeric score reads as 0, and TYPE is copied as is.
    const std::vector<ScoreCase> cases = {
        {"MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=4101|TEAM=home|TIME=1830|TYPE=P", "Smith(30Mins)", 1, 1, 0, "P"},
        {"MATCHSCORE|SCORE1=1|SCORE2=1|PLAYER=4102|TEAM=away|TIME=60", "Unknown(1Mins)", 0, 1, 1, ""},
        {"MATCHSCORE|SCORE1=x|SCORE2=2|PLAYER=4199|TEAM=else|TIME=99|TYPE=O", "", 0, 0, 2, "O"},
    };
    // On the home screen each score line still queues exactly one record.
    MakeScreenCurrent("HomeScr");
    TakeEvents();
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.line);
        Feed({c.line});
        const std::vector<CMatchEventRecord> e = TakeEvents();
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].Type, kMatchGoal);
        // NewGoal is 1 on every score record, including those for the nameless and the unknown
        // player.
        EXPECT_EQ(e[0].NewGoal, 1);
        EXPECT_EQ(e[0].Scorer, c.scorer);
        EXPECT_EQ(e[0].HomeSide, c.homeSide);
        EXPECT_EQ(e[0].Score1, c.score1);
        EXPECT_EQ(e[0].Score2, c.score2);
        EXPECT_EQ(e[0].ScoreType, c.scoreType);
    }
    // The look-up of a nameless player added nothing to the table.
    EXPECT_EQ(g_PlayerNames.size(), 1u);
    ClearLookupTables();
}

TEST_F(CommandFixture, MatchInitStartAndStopMoveTheFlags)
{
    MakeScreenCurrent("HomeScr");
    // Zeroed first, so reading 30 afterwards proves MATCHINIT set it.
    g_MatchDelaySeconds = 0;
    // Taken before the feed, so it bounds the delay start from below.
    const uint32_t before = GetTime();
    Feed({"MATCHINIT|ID=m9|DIVISION=DP|TEAM1=a|TEAM2=b|STADIUM=Park|ATTENDANCE=900|REFEREE_NAME=Ref|ROUND=3|"
          "SUBSALLOWED=3|DELAY=30"});
    {
        // The lock is scoped to this block because the next Feed's handler locks the same record.
        CRecordLock hold(store->MatchDay);
        CMatchDayData& m = store->MatchDay;
        EXPECT_EQ(m.MatchID, "m9");
        EXPECT_EQ(m.Division, "DP");
        EXPECT_EQ(m.Team1, "a");
        EXPECT_EQ(m.Team2, "b");
        EXPECT_EQ(m.Stadium, "Park");
        EXPECT_EQ(m.Attendance, "900");
        EXPECT_EQ(m.RefereeName, "Ref");
        EXPECT_EQ(m.Round, "3");
        EXPECT_EQ(m.SubsAllowed, "3");
        EXPECT_EQ(m.InProgress, 0);
        // A non-zero DELAY starts a countdown instead of the match: InProgress stays 0 and
        // Countdown becomes 1.
        EXPECT_EQ(m.Countdown, 1);
        EXPECT_EQ(m.DelaySeconds, 30);
        EXPECT_EQ(m.Team1Data, nullptr);
        ASSERT_EQ(m.Events.size(), 1u);
        // The announcement record has no TIME, so its Time is "-1".
        EXPECT_EQ(m.Events.front().Type, kMatchAnnounced);
        EXPECT_EQ(m.Events.front().Time, "-1");
    }
    EXPECT_EQ(g_MatchDelaySeconds.load(), 30);
    // Measured from the moment before the feed, the delay start must be no later than the current
    // time.
    EXPECT_LE(g_MatchDelayStart.load() - before, GetTime() - before);

    Feed({"MATCHSTART|TIME=0"});
    {
        CRecordLock hold(store->MatchDay);
        EXPECT_EQ(store->MatchDay.InProgress, 1);
        EXPECT_EQ(store->MatchDay.Countdown, 1);  // left to the screens
    }
    // No match screen at the final whistle: everything queued goes.
    Feed({"MATCHSTOP|TIME=5400"});
    {
        CRecordLock hold(store->MatchDay);
        EXPECT_TRUE(store->MatchDay.Events.empty());
        EXPECT_EQ(store->MatchDay.InProgress, 0);
        EXPECT_EQ(store->MatchDay.Countdown, 0);
    }

    // An empty, zero or non-numeric DELAY starts the match at once with no countdown, and leaves
    // both the earlier DelaySeconds and the global as they were.
    for (const char* delay : {"", "0", "soon"}) {
        SCOPED_TRACE(delay);
        Feed({std::string("MATCHINIT|ID=m10|TEAM1=a|TEAM2=b|DELAY=") + delay});
        // This lock lives for one pass only, so it is released before the next MATCHINIT is fed.
        CRecordLock hold(store->MatchDay);
        EXPECT_EQ(store->MatchDay.InProgress, 1);
        EXPECT_EQ(store->MatchDay.Countdown, 0);
        EXPECT_EQ(store->MatchDay.DelaySeconds, 30);  // as it was
    }
    EXPECT_EQ(g_MatchDelaySeconds.load(), 30);
    // Drains whatever these lines queued, so later tests start from an empty queue.
    TakeEvents();
}
