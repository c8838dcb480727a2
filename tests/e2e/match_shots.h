#pragma once
// Screenshots of the match screens on a private X server: the display to use, and a shot of
// the window once its probes hold, saved under <build>/screenshots for people to look at.
#include "screens/match/match_day_fixture.h"
#include "support/x11_shot.h"
#include "support/xvfb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

void UseDisplay(XvfbServer& server)
{
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
}

// Saves the window under <build>/screenshots once the probes hold, then checks each.
void ShootAndProbe(MatchDayWorld& w, const std::vector<xshot::Probe>& probes, const std::string& file,
                   int tolerance, xshot::Shot& shot)
{
    const std::string dir = std::string(TARNWICK_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(xshot::ShootWhenRight([&] { w.Frame(); }, probes, dir + "/" + file, shot))
        << "no picture of the window";
    for (const xshot::Probe& p : probes)
        EXPECT_TRUE(xshot::Near(shot.At(p.x, p.y), p.colour, tolerance))
            << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

// How many pixels of the rectangle are white: the commentary's and the lists' text.
inline int WhitePixels(const xshot::Shot& shot, int left, int top, int right, int bottom)
{
    int white = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (xshot::Near(shot.At(x, y), CColour(0xFFFFFFFFu), 24)) ++white;
    return white;
}

} // namespace
