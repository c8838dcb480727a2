#pragma once
// Screenshots of the client's window under Xvfb: a test runs itself again inside xvfb-run
// with SDL's real X11 video driver; that second run draws, reads the window back from the X
// server, saves it as a BMP for people to look at and probes its pixels. Include after gtest:
// Xlib defines macros (None, Bool) that gtest's own names would collide with.
#include "platform/colour.h"
#include "platform/window.h"
#include "support/file_bytes.h"

#include <SDL.h>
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
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace xshot {

inline bool FindInPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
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

// A 24-bit BMP, bottom row first.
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

// Fills are blended, which may round a channel by a little.
inline bool Near(uint32_t pixel, CColour want, int tolerance = 2)
{
    auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close((pixel >> 16) & 0xFF, want.R()) && close((pixel >> 8) & 0xFF, want.G()) &&
           close(pixel & 0xFF, want.B());
}

struct Probe {
    const char* what;
    int x, y;
    CColour colour;
};

// Runs `step` and shoots until every probe holds on the window (the X server may lag a pass
// or two), then saves the shot to `path`. False when no shot of the window could be taken.
inline bool ShootWhenRight(const std::function<void()>& step, const std::vector<Probe>& probes,
                           const std::string& path, Shot& shot, int pauseMs = 100)
{
    bool allRight = false;
    for (int attempt = 0; attempt < 50 && !allRight; ++attempt) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        if (!TakeShot(shot)) continue;
        allRight = true;
        for (const Probe& p : probes) allRight = allRight && Near(shot.At(p.x, p.y), p.colour);
    }
    if (shot.width != 800) return false;
    SaveBmp(shot, path);
    return true;
}

struct XvfbRun {
    bool ended = false;
    int status = 0;
    std::string output;
};

// Runs this test program again under xvfb-run with one test selected and `variable` set to
// `value`; its output goes to `log`. Ends a run that hangs after three minutes.
inline XvfbRun RunUnderXvfb(const std::string& filter, const char* variable, const std::string& value,
                            const std::string& log)
{
    XvfbRun run;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        ::setpgid(0, 0); // so that a hung run can be ended with its X server
        ::setenv(variable, value.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        const std::string filterArg = "--gtest_filter=" + filter;
        ::execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24", self.c_str(), filterArg.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (!(run.ended = ::waitpid(child, &run.status, WNOHANG) == child) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!run.ended) {
        ::kill(-child, SIGKILL);
        ::waitpid(child, &run.status, 0);
    }
    run.output = ReadFileBytes(log);
    return run;
}

} // namespace xshot
