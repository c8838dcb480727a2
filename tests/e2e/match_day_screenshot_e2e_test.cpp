// A screenshot of the match-day screen in the middle of a scripted match, on a private X
// server, with pixel probes on the board, a score digit, the pitch and a commentary line. The
// picture goes to <build>/screenshots for people to look at.
#include "screens/match/match_day_fixture.h"
#include "support/cover_pixels.h"
#include "support/xvfb.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/x11_shot.h"
#include "match_shots.h"

TEST(MatchDayScreenshotE2E, BoardDigitsAndCommentaryDrawWhereTheLayoutPutsThem)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    MatchDayWorld w;
    ASSERT_TRUE(w.Enter());
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    w.Push("MATCHEVENT|TIME=125|MSG=A long ball forward from the back|BALANCE=40 20 40");
    w.Push("MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=105|TEAM=10|TIME=1830|TYPE=P|BALANCE=55 25 20");
    w.Push("MATCHEVENT|TIME=1900|MSG=Hollin Bridge push forward|BALANCE=30 30 40");
    ASSERT_TRUE(w.Drain());
    ASSERT_TRUE(w.FramesUntil([] { return TextOf("AwayTm") != " "; }));

    const std::vector<xshot::Probe> probes = {
        {"score board", 30, 240, CColour(0xFF2A2418u)},
        {"home score digit", 359, 173, CColour(0xFF101010u)},
        {"pitch", 120, 360, CColour(0xFF8FD48Fu)},
    };
    xshot::Shot shot;
    ShootAndProbe(w, probes, "match_day.bmp", 2, shot);
    // The commentary is white text on the dark background: some of it must be there.
    EXPECT_GT(WhitePixels(shot, 340, 258, 770, 550), 100) << "no commentary drawn";
}

TEST(MatchDayScreenshotE2E, TheTacticsPopUpIsReadable)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    MatchDayWorld w;
    ASSERT_TRUE(w.Enter());
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    ASSERT_TRUE(w.Drain());
    SendEvent("TacticsBut", "LUp");

    const std::vector<xshot::Probe> probes = {
        {"pop-up panel", 160, 300, CColour(0xFF182848u)},
        {"pitch of the style, grass above its goal", 450, 154, CColour(0xFF2F9A3Au)},
    };
    xshot::Shot shot;
    ShootAndProbe(w, probes, "match_day_tactics.bmp", 20, shot);
}

TEST(MatchDayScreenshotE2E, TheSubstitutesPopUpListsTheSquad)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    MatchDayWorld w;
    ASSERT_TRUE(w.Enter());
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    ASSERT_TRUE(w.Drain());
    SendEvent("SubstituteBut", "LUp");

    xshot::Shot shot;
    ShootAndProbe(w, {{"pop-up panel", 590, 300, CColour(0xFF182848u)}}, "match_day_subs.bmp", 2, shot);
    EXPECT_GT(WhitePixels(shot, 220, 170, 580, 440), 100) << "no player rows drawn";
}

// A goal clip and a referee's clip in the middle of play, each over the backdrop that fills
// the commentary box, and the commentary whole again once they have ended.
TEST(MatchDayScreenshotE2E, EventClipsPlayOverAWholeBackdrop)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    MatchDayWorld w {"Retail"};
    ASSERT_TRUE(w.Enter());
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    for (int minute = 1; minute <= 10; ++minute)
        w.Push("MATCHEVENT|TIME=" + std::to_string(minute * 60) + "|MSG=A long ball forward, and it is cleared. Again!|"
               "BALANCE=40 20 40");
    ASSERT_TRUE(w.Drain());

    // The backdrop's own dark fill at the box's lower left, where commentary stood before.
    const xshot::Probe backdrop {"backdrop beside the clip", 350, 540, CColour(0xFF0C2416u)};
    const struct {
        const char* line;
        const char* clip;
        const char* file;
    } shots[] = {
        {"MATCHSCORE|SCORE1=1|SCORE2=0|PLAYER=105|TEAM=10|TIME=700|MSG=GOAL! Darien heads in from a corner.|"
         "BALANCE=55 25 20",
         "Goal", "match_day_goal_clip.bmp"},
        {"MATCHCARD|TYPE=Y|TEAM=20|PLAYER=205|TIME=760|MSG=A late tackle and a booking|BALANCE=40 20 40", "Ref",
         "match_day_referee_clip.bmp"},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.file);
        w.Push(s.line);
        ASSERT_TRUE(w.FramesUntil([] { return OpenEventClip() != nullptr; }, 500));
        EXPECT_EQ(OpenEventClip()->GetName().rfind(s.clip, 0), 0u) << OpenEventClip()->GetName();
        // Shot once the clip has drawn a frame of its own over the backdrop.
        const coverpixels::Rect area = coverpixels::RectOf(OpenEventClip());
        const std::vector<uint32_t> bare = coverpixels::Pixels(area);
        ASSERT_TRUE(w.FramesUntil([&] { return coverpixels::Pixels(area) != bare; }, 200)) << "the clip drew nothing";
        xshot::Shot shot;
        ShootAndProbe(w, {backdrop}, s.file, 12, shot);
        ASSERT_TRUE(w.FramesUntil([] { return !g_MatchMoviePlaying && !Widget("ClipBackdrop")->IsVisible(); }, 2000));
        ASSERT_TRUE(w.Drain());
    }
    xshot::Shot after;
    ShootAndProbe(w, {{"score board", 30, 240, CColour(0xFF2A2418u)}}, "match_day_after_clips.bmp", 2, after);
    EXPECT_GT(WhitePixels(after, 340, 282, 770, 550), 500) << "the commentary reads again";
}
