// A whole match of the own club as the server plays it: the countdown's animation, the match
// with a substitution, full time, the statistics and the players' ratings.
#include "match_day_fixture.h"
#include "match_stats_fixture.h"
#include "screens/match/prematch_anim_screen.h"
#include "screens/match/substitute_screen.h"

namespace {

TEST(MatchRoad, FromTheCountdownToTheRatings)
{
    MatchDayWorld w;
    g_ClockOffset = 0;
    SetTimeSourceForTests(&TestClock);
    testnet::TestScript extra;
    extra.Respond(testnet::Exact("GETNEXTMATCH"),
                  {"NEXTMATCH|TEAM=20|SUBMITTED=1|VENUE=H|TIME=90000|DIVISION=DP|ROUND=5"});
    extra.Respond(testnet::Exact("GETMATCHSTATS|ID=77"),
                  {StatsLine({{"PLAYERS1", "101 112"}, {"PGOALS1", "0 1"}, {"PCARDS1", "N N"}})});
    ASSERT_TRUE(w.world.LogIn(extra));
    w.screen = dynamic_cast<CMatchDayScreen*>(FindObject("MatchDayScr"));

    // The head-to-head screen hands over with 20 seconds to go.
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20|DELAY=20");
    SwitchScreen("PrematchAnimScr", "", "");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }, 2000));
    w.Push("MATCHSTART|TIME=0");
    ASSERT_TRUE(w.Drain());
    // The club's states as the server keeps them during the match, after the world's replies
    // to the screen's and the match's requests for the club, which carry none.
    ASSERT_TRUE(w.world.WaitForReplies());
    w.world.Server().Push(TeamWithStatus(gameworld::OwnSquad(), "P P P P P P P P P P P S S S S S S"));
    ASSERT_TRUE(WaitUntil([&] { return !w.OwnField(&CTeamData::PLAYER_STATUS).empty(); }));

    SendEvent("SubstituteBut", "LUp");
    SendEvent("11", "LUp");
    SendEvent("5", "LUp");
    size_t mark = w.world.Mark();
    SendEvent("SubsPopUpSubmit", "LUp");
    ASSERT_TRUE(w.world.Server().WaitForLineAfter(mark, "MATCHSUBSTITUTE|ADD=112 |ID=77|REMOVE=106 "));
    w.Push("MATCHSUBSTITUTE|TEAM=10|ADD=112|REMOVE=106|TIME=3000");
    ASSERT_TRUE(w.Drain());
    EXPECT_FALSE(w.screen->IsRequestPending());

    w.Push("MATCHSTOP|TIME=5400");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchStatsScr"; }));
    EXPECT_EQ(TextIn("MatchStatsScr", "HomeName"), "Tarnwick Rovers");
    EXPECT_EQ(TextIn("MatchStatsScr", "AwayStat10"), "30");
    const auto sent = w.world.LinesSince(mark);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "GETMATCHSTATS|ID=77"), 1);

    SendEvent("PlayerStats", "LUp");
    w.Frame();
    ASSERT_TRUE(FindObject("PlayerStatsScr")->IsVisible());
    EXPECT_EQ(*FindObject("PlayerStatsScr")->FindChild("Da21")->GetText(), "F Surname112");
    EXPECT_EQ(*FindObject("PlayerStatsScr")->FindChild("Da41")->GetText(), " 1 ");
    SetTimeSourceForTests(nullptr);
}

} // namespace
