// Screenshots of the half-time screen (a full rating grid) and the head-to-head screen (three
// previous meetings and both panels) on a private X server, with pixel probes on their panels.
// The pictures go to <build>/screenshots for people to look at.
#include "screens/match/head_to_head_fixture.h"
#include "support/xvfb.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/x11_shot.h"

namespace {

void UseDisplay(XvfbServer& server)
{
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
}

void ShootAndProbe(const std::function<void()>& frame, const std::vector<xshot::Probe>& probes,
                   const std::string& file, xshot::Shot& shot)
{
    const std::string dir = std::string(TARNWICK_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(xshot::ShootWhenRight(frame, probes, dir + "/" + file, shot)) << "no picture of the window";
    for (const xshot::Probe& p : probes)
        EXPECT_TRUE(xshot::Near(shot.At(p.x, p.y), p.colour, 24))
            << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

// Dark pixels (black text) inside a light rectangle of the window.
int DarkPixels(const xshot::Shot& shot, int left, int top, int right, int bottom)
{
    int dark = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (xshot::Near(shot.At(x, y), CColour(0xFF000000u), 60)) ++dark;
    return dark;
}

} // namespace

TEST(HalfTimeScreenshotE2E, TheRatingGridScoreAndBalanceRead)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    testnet::TestScript stats;
    stats.Respond(testnet::Exact("GETMATCHSTATS|ID=77"),
                  {"MATCHSTATS|ID=77|TEAM1=10|TEAM2=20|SCORE1=2|SCORE2=1|BALANCE=48 22 30|"
                   "PLAYERS1=101 102 103 104 105 106 107 108 109 110 111|"
                   "PLAYERS2=201 202 203 204 205 206 207 208 209 210 211|"
                   "PFORM1=7 6 8 5 7 6 9 7 6 8 7|PFORM2=6 6 7 5 8 6 5 7 6 6 7|"
                   "PGOALS1=0 0 0 0 0 0 1 0 0 1 0|PGOALS2=0 0 0 0 0 0 0 0 0 1 0|"
                   "PCARDS1=N N Y N N N N N N N N|PCARDS2=N N N N R N N N Y N N"});
    MatchDayWorld w;
    ASSERT_TRUE(w.Enter(stats));
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    w.Push("MATCHSTART|TIME=0");
    ASSERT_TRUE(w.Drain());
    SwitchScreen("HalfTimeScr", "MATCHID", "77");
    ASSERT_TRUE(w.world.StepUntil([] { return GetCurrentScreenName() == "HalfTimeScr"; }));

    const std::vector<xshot::Probe> probes = {
        {"title", 30, 100, CColour(0xFF0C1A10u)},
        {"name cell of the first row", 178, 201, CColour(0xFFF0F2F6u)},
        {"booked name cell", 178, 249, CColour(0xFFF0D840u)},
        {"score panel", 600, 190, CColour(0xFF2A2418u)},
        {"pitch", 600, 212, CColour(0xFF2F7A3Au)},
    };
    xshot::Shot shot;
    ShootAndProbe([&] { w.Frame(); }, probes, "half_time.bmp", shot);
    EXPECT_GT(DarkPixels(shot, 62, 198, 182, 462), 300) << "no player names in the grid";
}

TEST(HeadToHeadScreenshotE2E, MeetingsAndPanelsRead)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    HeadToHeadWorld w("Dld");
    ASSERT_TRUE(w.Enter());
    ASSERT_TRUE(w.Next("TEAM=40|SUBMITTED=1|VENUE=HOME|TIME=1711206000|DIVISION=EN|ROUND=6"));

    const std::vector<xshot::Probe> probes = {
        {"title", 30, 100, CColour(0xFF22406Au)},
        {"meetings box", 26, 190, CColour(0xFF1A2C48u)},
        {"home panel", 30, 344, CColour(0xFFDDE4EEu)},
        {"away panel", 420, 344, CColour(0xFFDDE4EEu)},
    };
    xshot::Shot shot;
    ShootAndProbe([&] { w.Frame(); }, probes, "head_to_head.bmp", shot);
    EXPECT_GT(DarkPixels(shot, 86, 338, 336, 548), 200) << "no entries in the home panel";
    EXPECT_GT(DarkPixels(shot, 476, 338, 726, 548), 200) << "no entries in the away panel";
}
