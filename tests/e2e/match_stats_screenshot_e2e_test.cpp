// Screenshots of the statistics screen, its two pop-ups, a substitutes drag and the pre-match
// line-up on a private X server, with pixel probes on their panels and bars. The pictures go
// to <build>/screenshots for people to look at.
#include "screens/match/match_day_fixture.h"
#include "screens/match/match_stats_fixture.h"
#include "screens/match/prematch_anim_screen.h"
#include "support/xvfb.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/x11_shot.h"
#include "match_shots.h"

namespace {

// Takes the shot and checks its probes, for tests that need no look at the picture afterwards.
void Shoot(MatchDayWorld& w, const std::vector<xshot::Probe>& probes, const std::string& file, int tolerance)
{
    xshot::Shot shot;
    ShootAndProbe(w, probes, file, tolerance, shot);
}

// Logged in with the statistics of match 77 in the store and of match 900 on request.
bool StatsShown(MatchDayWorld& w)
{
    // A zero offset and the test clock make every time the screens read come from the tests' own
    // clock.
    g_ClockOffset = 0;
    SetTimeSourceForTests(&TestClock);
    testnet::TestScript extra;
    // Match 900's line is only sent when the client asks for it, which happens when a test clicks
    // MatchStats900.
    extra.Respond(testnet::Exact("GETMATCHSTATS|ID=900"), {StatsLine({{"ID", "900"}, {"TACKLESWON1", "62"}})});
    if (!w.world.LogIn(extra)) return false;
    // Match 77's statistics are pushed unasked, eleven values per field for the home side; the one
    // Y and one R card give the ratings pop-up its booked name bars.
    w.world.Server().Push(StatsLine({{"PLAYERS1", "101 102 103 104 105 106 107 108 109 110 111"},
                                     {"PCARDS1", "N Y N N N N N N R N N"},
                                     {"PGOALS1", "0 0 0 0 0 0 0 0 0 2 1"},
                                     {"PFORM1", "6 7 5 8 6 7 6 5 4 9 8"}}));
    CMatchStatsData& stats = GetUserData()->MatchStats;
    // The store is read under its lock, and the switch waits for Arrived so the statistics screen
    // finds its data already there.
    if (!WaitUntil([&] { CRecordLock hold(stats); return stats.Arrived; })) return false;
    SwitchScreen("MatchStatsScr", "", "");
    return w.world.StepUntil([] { return GetCurrentScreenName() == "MatchStatsScr"; });
}

} // namespace

// The statistics screen itself, probed on its panel, the gold manager points label and a dark
// label bar within a tolerance of 12.
TEST(MatchStatsScreenshotE2E, TheStatisticsScreen)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    MatchDayWorld w;
    ASSERT_TRUE(StatsShown(w));
    Shoot(w,
          {{"statistics panel", 30, 300, CColour(0xFF182848u)},
           {"manager points label", 166, 474, CColour(0xFFC8A040u)},
           {"label bar", 178, 222, CColour(0xFF0C1A30u)}},
          "match_stats.bmp", 12);
}

TEST(MatchStatsScreenshotE2E, TheStatisticsAndRatingsPopUps)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    MatchDayWorld w;
    ASSERT_TRUE(StatsShown(w));
    // The ratings pop-up must be closed before match 900's pop-up opens, so that each shot shows
    // one cover.
    SendEvent("PlayerStats", "LUp");
    Shoot(w,
          {{"number bar", 119, 147, CColour(0xFF1C3A6Au)},
           {"booked name bar", 152, 175, CColour(0xFF7A6A10u)},
           {"club name bar", 120, 80, CColour(0xFFC8A040u)}},
          "player_ratings.bmp", 24);
    SendEvent("PlayerStatsClose", "LUp");
    // This click sends the GETMATCHSTATS request for 900 that StatsShown scripted a reply for.
    SendEvent("MatchStats900", "LUp");
    Shoot(w, {{"statistics pop-up", 180, 400, CColour(0xFF182848u)}}, "match_stats_popup.bmp", 24);
}

TEST(MatchStatsScreenshotE2E, ASubstituteInHand)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    MatchDayWorld w;
    ASSERT_TRUE(w.Enter());
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    ASSERT_TRUE(w.Drain());
    // After the world's replies for the own club, which carry no states.
    ASSERT_TRUE(w.world.WaitForReplies());
    w.world.Server().Push(TeamWithStatus(gameworld::OwnSquad(), "P P P Y P P P I P P P S S S S T S"));
    // The pop-up is only opened once the states have reached the own team's PLAYER_STATUS field.
    ASSERT_TRUE(WaitUntil([&] { return !w.OwnField(&CTeamData::PLAYER_STATUS).empty(); }));
    SendEvent("SubstituteBut", "LUp");
    SendEvent("12", "LUp");
    SendEvent("3", "LUp");
    // A second substitute in hand, riding beside the pointer.
    w.world.App().MouseMove(300, 420);
    SendEvent("13", "LUp");
    Shoot(w,
          {{"substitutes panel", 630, 480, CColour(0xFF182848u)},
           {"name in hand", 312, 436, CColour(0xFF864B55u)}},
          "match_day_subs_drag.bmp", 24);
}

TEST(MatchStatsScreenshotE2E, ThePrematchLineUp)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    MatchDayWorld w;
    // As in StatsShown, time is fixed to the test clock before login and before the pre-match
    // screen starts.
    g_ClockOffset = 0;
    SetTimeSourceForTests(&TestClock);
    ASSERT_TRUE(w.world.LogIn());
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20|DELAY=55");
    SwitchScreen("PrematchAnimScr", "", "");
    auto* screen = dynamic_cast<CPrematchAnimScreen*>(FindObject("PrematchAnimScr"));
    // The line-up shot is taken in phase 4, which the screen must reach within 10 frames.
    ASSERT_TRUE(w.FramesUntil([&] { return screen->GetPhase() == 4; }, 10));
    Shoot(w, {{"line-up panel", 176, 570, CColour(0xFF0C1A10u)}}, "prematch_lineup.bmp", 24);
}
