#pragma once
// The client's window as the X server shows it: read back, saved as a BMP for people to look
// at, and compared with tolerance. Only for tests that run on a real X display.
#include "platform/colour.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <SDL.h>
// After gtest and SDL: Xlib defines macros (None, Bool) that would collide with their names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

namespace {

// 0xRRGGBB rows of the window as the X server shows it.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool TakeShot(Shot& shot)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(GetRenderWindow(), &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, 800, 600, AllPlanes, ZPixmap);
    bool ok = image != nullptr;
    if (ok) {
        shot.width = 800;
        shot.height = 600;
        shot.pixels.resize(800 * 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                shot.pixels[static_cast<size_t>(y) * 800 + x] = XGetPixel(image, x, y) & 0xFFFFFFu;
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return ok;
}

// A 24-bit BMP, bottom row first, for people to look at.
void SaveBmp(const Shot& shot, const std::string& path)
{
    int rowBytes = (shot.width * 3 + 3) & ~3;
    uint32_t size = 54 + static_cast<uint32_t>(rowBytes) * shot.height;
    std::string out(54, '\0');
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, shot.width, 4);
    put(22, shot.height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = shot.height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < shot.width; ++x) {
            uint32_t p = shot.At(x, y);
            row[x * 3] = static_cast<char>(p);
            row[x * 3 + 1] = static_cast<char>(p >> 8);
            row[x * 3 + 2] = static_cast<char>(p >> 16);
        }
        out += row;
    }
    std::ofstream(path, std::ios::binary) << out;
}

// Fills are blended, which may round a channel by one or two.
bool Near(uint32_t pixel, CColour want)
{
    auto close = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    return close((pixel >> 16) & 0xFF, want.R()) && close((pixel >> 8) & 0xFF, want.G()) &&
           close(pixel & 0xFF, want.B());
}

// A point of the window and the colour it must show there.
struct ShotProbe {
    const char* what;
    int x, y;
    CColour colour;
};

// Steps the client until the window shows every probe (the X server may lag a few frames, at
// most 50 tries), saves the picture and checks the probes.
inline void ShootAndProbe(const std::function<void()>& step, const std::vector<ShotProbe>& probes,
                          const std::string& path)
{
    Shot shot;
    bool allRight = false;
    for (int attempt = 0; attempt < 50 && !allRight; ++attempt) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!TakeShot(shot)) continue;
        allRight = true;
        for (const ShotProbe& p : probes) allRight = allRight && Near(shot.At(p.x, p.y), p.colour);
    }
    ASSERT_EQ(shot.width, 800) << "no picture of the window";
    SaveBmp(shot, path);
    for (const ShotProbe& p : probes)
        EXPECT_TRUE(Near(shot.At(p.x, p.y), p.colour))
            << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

} // namespace
