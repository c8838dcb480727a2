// Screenshots of each pop-up, box and bubble open over a live match, after commentary, a goal
// with its clip, the clock and the balance played out behind it, on the match-day screen and at
// half time. Each cover's border must show whole on the window. The pictures go to
// <build>/screenshots for people to look at.
#include "screens/match/match_covers.h"
#include "screens/match/match_day_fixture.h"
#include "support/cover_pixels.h"
#include "support/xvfb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/x11_shot.h"
#include "match_shots.h"

namespace {

std::string FileName(const std::string& screen, const Cover& c)
{
    std::string name = "cover_" + screen + "_" + c.what + ".bmp";
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// The boxes' gold border halfway down their left edge; the help bubble has a thin light rim
// and a dark fill instead.
xshot::Probe BorderProbe(const Cover& c)
{
    CScreenObject* box = Current(c.box);
    const int y = box->GetY() + box->GetHeight() / 2;
    if (std::string(c.box) == "Help") return {"bubble's fill", box->GetX() + 6, y, CColour(0xFF131F39u)};
    return {"cover's border", box->GetX() + 1, y, CColour(0xFFC8A040u)};
}

} // namespace

TEST(MatchCoverScreenshotE2E, EachCoverOverPlayAndAtHalfTime)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    testnet::TestScript extra;
    extra.Respond(testnet::Exact("GETMATCHSTATS|ID=77"),
                  {"MATCHSTATS|ID=77|TEAM1=10|TEAM2=20|SCORE1=1|SCORE2=0|BALANCE=55 10 35|PLAYERS1=101 102|"
                   "PLAYERS2=201 202"});
    MatchDayWorld w {"Retail"};
    ASSERT_TRUE(w.Enter(extra));
    SetWaitLimitForTests(300);
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    w.Push("MATCHSTART|TIME=0");
    ASSERT_TRUE(w.Drain());

    // Opens each cover in turn, on the match-day screen with play going on behind it, shoots
    // the window and closes the cover again.
    int round = 0;
    const auto shootEach = [&](const std::string& screen, bool play) {
        for (const Cover& c : Covers()) {
            SCOPED_TRACE(screen + " " + c.what);
            c.open();
            ASSERT_TRUE(w.world.WaitForReplies());
            if (play) {
                for (const std::string& line : Play(round++)) w.Push(line);
                ASSERT_TRUE(w.FramesUntil([] {
                    CMatchDayData& match = GetUserData()->MatchDay;
                    CRecordLock hold(match);
                    return match.Events.empty() && !g_MatchMoviePlaying;
                }, 20000));
            }
            xshot::Shot shot;
            ShootAndProbe(w, {BorderProbe(c)}, FileName(screen, c), 40, shot);
            c.close();
            w.Frame();
        }
    };
    shootEach("match_day", true);

    // The half-time screen waits for its statistics inside the pass that switches to it, with
    // the whole bound.
    SetWaitLimitForTests(30000);
    w.Push("MATCHSTATE|STATE=HALFTIME|TIME=2700|MESSAGE=Half time|BALANCE=1 2 3");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "HalfTimeScr"; }, 20000));
    SetWaitLimitForTests(300);
    EXPECT_EQ(*Current("TheScore")->GetText(), "1 : 0") << "the statistics filled the screen";
    shootEach("half_time", false);

    // The second half starts on the first half's board; full time leads to the statistics.
    w.Push("MATCHSTATE|STATE=SECOND|TIME=2700|BALANCE=1 2 3");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchDayScr"; }, 20000));
    ASSERT_TRUE(w.world.WaitForReplies());
    EXPECT_NE(TextOf("ScorerH"), " ") << "the first half's scorer line";
    // Shot once the ball clip has drawn a frame of its own and the half-time line stands whole.
    const coverpixels::Rect ball = coverpixels::RectOf(Widget("Ball"));
    const std::vector<uint32_t> atSwitch = coverpixels::Pixels(ball);
    ASSERT_TRUE(w.FramesUntil([&] { return w.screen->IsTickerIdle() && coverpixels::Pixels(ball) != atSwitch; }, 2000));
    EXPECT_EQ(*NewestLine()->GetText(), "\n45Minutes\nHalf time");
    xshot::Shot second;
    ShootAndProbe(w, {{"score board", 30, 240, CColour(0xFF2A2418u)}}, "cover_second_half.bmp", 2, second);

    w.Push("MATCHSTOP|TIME=5400");
    ASSERT_TRUE(w.FramesUntil([] { return GetCurrentScreenName() == "MatchStatsScr"; }, 20000));
    xshot::Shot stats;
    ShootAndProbe(w, {{"statistics panel", 30, 300, CColour(0xFF182848u)}}, "cover_full_time_stats.bmp", 12, stats);
}
