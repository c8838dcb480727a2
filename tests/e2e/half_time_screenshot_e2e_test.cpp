// Screenshots of the half-time screen (a full rating grid) and the head-to-head screen (three
// previous meetings and both panels) on a private X server, with pixel probes on their panels.
// The pictures go to <build>/screenshots for people to look at.
#include "screens/match/head_to_head_fixture.h"
#include "support/xvfb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "support/cover_pixels.h"
#include "support/x11_shot.h"

namespace {

// Each test calls this before building its world, so the client's window opens on the private
// server; the last argument of setenv replaces any DISPLAY already set.
void UseDisplay(XvfbServer& server)
{
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
}

// Saves the picture under <build>/screenshots, creating the folder if needed, and then checks
// every probe again with 24 as Near's allowance, so that a failure names the probe and the colour
// found there.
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

// Logs in with the statistics reply beside the world, starts match 77 and goes to half time.
bool EnterHalfTime(MatchDayWorld& w, const testnet::TestScript& stats)
{
    if (!w.Enter(stats)) return false;
    w.Push("MATCHINIT|ID=77|DIVISION=DP|TEAM1=10|TEAM2=20");
    w.Push("MATCHSTART|TIME=0");
    // The pushed match lines are handled before the switch, so the half-time screen opens on match
    // 77; a failed drain or enter returns false.
    if (!w.Drain()) return false;
    SwitchScreen("HalfTimeScr", "MATCHID", "77");
    return true;
}

// Dark pixels (black text) inside a light rectangle of the window.
int DarkPixels(const xshot::Shot& shot, int left, int top, int right, int bottom)
{
    // Counts pixels within 60 of black in the half-open rectangle [left, right) × [top, bottom);
    // for example, 62..182 × 198..462 is 120 × 264 = 31680 pixels.
    int dark = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (xshot::Near(shot.At(x, y), CColour(0xFF000000u), 60)) ++dark;
    return dark;
}

// Light pixels: the pitch's white lines (blended a little with the grass) and the figures'
// white glyphs.
bool Light(uint32_t pixel)
{
    // Each of red, green and blue must be above 0xA0, and the top byte is ignored: 0xFFB0B0B0 is
    // light, but 0xFFB0B090 is not.
    return ((pixel >> 16) & 0xFF) > 0xA0 && ((pixel >> 8) & 0xFF) > 0xA0 && (pixel & 0xFF) > 0xA0;
}

int Brightness(uint32_t pixel)
{
    // The sum of the three channels, from 0 to 765; only used to order pixels.
    return int((pixel >> 16) & 0xFF) + int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
}

// The boxes of the balance figures' glyphs, top to bottom: where the back buffer differs
// between the screen with its figures and without them.
std::vector<coverpixels::Rect> FigureBoxes(MatchDayWorld& w)
{
    // Reads the balance area from the back buffer with its text, then with the text cleared and
    // redrawn, then restores the text and redraws, so the screen is as before when this returns.
    CScreenObject* balance = FindObject("HalfTimeScr")->FindChild("Balance");
    const coverpixels::Rect area = coverpixels::RectOf(balance);
    const std::string figures = *balance->GetText();
    const std::vector<uint32_t> with = coverpixels::Pixels(area);
    SendEvent("Balance", "ChangeText=");
    w.Frame();
    const std::vector<uint32_t> without = coverpixels::Pixels(area);
    SendEvent("Balance", "ChangeText=" + figures);
    w.Frame();
    std::vector<coverpixels::Rect> boxes;
    // A mismatch returns no boxes, which fails the caller's check for three figures.
    if (with.size() != without.size() || with.size() != size_t(area.w) * size_t(area.h)) return boxes;
    // Starting at -10 makes the first differing pixel open a box, since row 0 > -6.
    int lastRow = -10;
    for (int row = 0; row < area.h; ++row)
        for (int column = 0; column < area.w; ++column) {
            if (with[size_t(row) * area.w + column] == without[size_t(row) * area.w + column]) continue;
            const int x = area.x + column, y = area.y + row;
            // A blank line or more lies between two figures.
            if (row > lastRow + 4) boxes.push_back({x, y, 1, 1});
            coverpixels::Rect& box = boxes.back();
            // The box grows to take in the pixel: the right edge is the greater, the left edge the
            // lesser, and the height runs down to this row while the top stays at the box's first
            // row.
            const int right = std::max(box.x + box.w, x + 1);
            box.x = std::min(box.x, x);
            box.w = right - box.x;
            box.h = y + 1 - box.y;
            lastRow = row;
        }
    return boxes;
}

struct BalanceCase {
    const char* name;
    const char* balance;
};

// Lets gtest print a case by its name alone.
std::ostream& operator<<(std::ostream& out, const BalanceCase& c)
{
    return out << c.name;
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
    ASSERT_TRUE(EnterHalfTime(w, stats));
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
    // Black text inside the grid's light rectangle shows that the player names are drawn.
    EXPECT_GT(DarkPixels(shot, 62, 198, 182, 462), 300) << "no player names in the grid";
}

// No line of the pitch runs through a balance figure: around each figure's glyphs lies a frame,
// a few pixels out, that no light pixel touches. The widest figure stands in each place.
struct HalfTimeBalance : ::testing::TestWithParam<BalanceCase> {};

TEST_P(HalfTimeBalance, NoPitchLineCrossesAFigure)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    UseDisplay(server);
    testnet::TestScript stats;
    stats.Respond(testnet::Exact("GETMATCHSTATS|ID=77"),
                  {std::string("MATCHSTATS|ID=77|TEAM1=10|TEAM2=20|SCORE1=0|SCORE2=0|BALANCE=") + GetParam().balance +
                   "|PLAYERS1=101 102 103 104 105 106 107 108 109 110 111|"
                   "PLAYERS2=201 202 203 204 205 206 207 208 209 210 211"});
    MatchDayWorld w;
    ASSERT_TRUE(EnterHalfTime(w, stats));
    std::string want;
    // Each figure followed by "%", separated by three newlines; for the "Spread" case, with Words
    // giving 48, 22 and 30, this is "48%\n\n\n22%\n\n\n30%".
    for (const std::string& figure : Words(GetParam().balance)) want += (want.empty() ? "" : "\n\n\n") + figure + "%";
    ASSERT_TRUE(w.world.StepUntil([&] {
        // The screen and its Balance child may not exist yet during the first steps, hence the
        // null checks.
        CScreenObject* screen = FindObject("HalfTimeScr");
        CScreenObject* balance = screen != nullptr ? screen->FindChild("Balance") : nullptr;
        return GetCurrentScreenName() == "HalfTimeScr" && balance != nullptr && *balance->GetText() == want;
    }));
    // One more frame so the back buffer holds the figures before FigureBoxes reads it.
    w.Frame();

    const std::vector<coverpixels::Rect> boxes = FigureBoxes(w);
    ASSERT_EQ(boxes.size(), 3u) << "three figures";
    // The window shows the figures once the brightest pixel of each is on it.
    std::vector<xshot::Probe> probes;
    for (const coverpixels::Rect& box : boxes) {
        const std::vector<uint32_t> pixels = coverpixels::Pixels(box);
        const auto brightest = std::max_element(pixels.begin(), pixels.end(),
                                                [](uint32_t a, uint32_t b) { return Brightness(a) < Brightness(b); });
        // The index of the brightest pixel, row by row within the box; in a box 20 wide, index 45
        // is column 5 of row 2.
        const int at = int(brightest - pixels.begin());
        // The top byte is forced to 0xFF so the probe colour has an opaque alpha.
        probes.push_back({"a figure's glyph", box.x + at % box.w, box.y + at / box.w, CColour(0xFF000000u | *brightest)});
    }
    xshot::Shot shot;
    ShootAndProbe([&] { w.Frame(); }, probes, std::string("half_time_balance_") + GetParam().name + ".bmp", shot);

    // The frame runs 3 pixels outside each box, inclusive: a box at x 100 and 10 wide gives left
    // 97 and right 112.
    constexpr int kClear = 3;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const coverpixels::Rect& box = boxes[i];
        const int left = box.x - kClear, top = box.y - kClear;
        const int right = box.x + box.w - 1 + kClear, bottom = box.y + box.h - 1 + kClear;
        int glyphs = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) glyphs += Light(shot.At(x, y)) ? 1 : 0;
        EXPECT_GT(glyphs, 20) << "figure " << i << " does not show";
        int crossed = 0;
        std::string first;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                // Only the frame's border pixels are checked; the inside, where the glyphs are, is
                // skipped.
                if (y != top && y != bottom && x != left && x != right) continue;
                if (!Light(shot.At(x, y))) continue;
                if (crossed++ == 0) first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(crossed, 0) << "a line touches the frame around figure " << i << ", first at " << first;
    }
}

// One figure at 100 in each place, the widest figure, and one case with all three figures spread
// out.
const BalanceCase kBalances[] = {
    {"Spread", "48 22 30"},
    {"AllAtHome", "100 0 0"},
    {"AllInTheMiddle", "0 100 0"},
    {"AllAway", "0 0 100"},
};

// Each instance, and its picture file, is named after its case.
INSTANTIATE_TEST_SUITE_P(HalfTimeScreenshotE2E, HalfTimeBalance, ::testing::ValuesIn(kBalances),
                         [](const auto& info) { return std::string(info.param.name); });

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
    // Dark text in each panel's rectangle shows that the panel has entries.
    EXPECT_GT(DarkPixels(shot, 86, 338, 336, 548), 200) << "no entries in the home panel";
    EXPECT_GT(DarkPixels(shot, 476, 338, 726, 548), 200) << "no entries in the away panel";
}
