#pragma once
// Screenshots of the client's window under Xvfb for the end-to-end tests: a test runs itself
// again inside xvfb-run with SDL's real X11 video driver; that second run draws, reads the
// window back from the X server, saves it as a BMP for people to look at, and probes pixels.
#include "platform/colour.h"
#include "platform/window.h"
#include "support/app_harness.h"

#include <SDL.h>
#include <gtest/gtest.h>
// After gtest: Xlib (also through SDL's window-system header) defines macros (None, Bool)
// that gtest's own names would collide with.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace x11shot {

inline bool FindInPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// 0xRRGGBB rows of the window as the X server shows it.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline bool TakeShot(Shot& shot)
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
inline void SaveBmp(const Shot& shot, const std::string& path)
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
inline bool Near(uint32_t pixel, CColour want)
{
    auto close = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    return close((pixel >> 16) & 0xFF, want.R()) && close((pixel >> 8) & 0xFF, want.G()) &&
           close(pixel & 0xFF, want.B());
}

struct Probe {
    const char* what;
    int x, y;
    CColour colour;
};

// Steps the main loop and shoots until every probe holds (the X server shows a present a
// little later; the wait between shots only paces the retries), saves the picture and
// reports the probes that do not hold.
inline void ShootAndProbe(AppHarness& app, const std::vector<Probe>& probes, const std::string& path)
{
    Shot shot;
    bool allRight = false;
    for (int attempt = 0; attempt < 50 && !allRight; ++attempt) {
        app.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!TakeShot(shot)) continue;
        allRight = true;
        for (const Probe& p : probes) allRight = allRight && Near(shot.At(p.x, p.y), p.colour);
    }
    ASSERT_EQ(shot.width, 800) << "no picture of the window";
    SaveBmp(shot, path);
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(shot.At(p.x, p.y), p.colour))
            << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

// Runs this test program once more under xvfb-run with only `test` selected and the variable
// set to the shot's path, and checks that the run passed and saved its picture in
// <build>/screenshots/<shotName>.bmp. Skips when xvfb-run is missing.
inline void RunSelfUnderXvfb(const char* variable, const std::string& test, const std::string& shotName)
{
    if (!FindInPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";

    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string dir = std::string(TARNWICK_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    std::string shotPath = dir + "/" + shotName + ".bmp";
    std::string log = dir + "/" + shotName + ".log";
    std::filesystem::remove(shotPath);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setpgid(0, 0); // so that a hung run can be ended with its X server
        ::setenv(variable, shotPath.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::string filter = "--gtest_filter=" + test;
        ::execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24", self.c_str(), filter.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    bool ended = false;
    while (!(ended = ::waitpid(child, &status, WNOHANG) == child) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!ended) {
        ::kill(-child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    std::string output = ReadText(log);
    ASSERT_TRUE(ended) << "the run under Xvfb did not end\n" << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(shotPath));
}

} // namespace x11shot
