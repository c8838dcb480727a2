// The client on a real X server (Xvfb): its window, what it shows, and presenting from a
// second thread.
#include "platform/back_buffer.h"
#include "platform/display.h"
#include "platform/settings.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "support/app_harness.h"
#include "support/client_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "support/xvfb.h"

#include <gtest/gtest.h>
// After gtest: Xlib defines macros (None, Bool) that gtest's own names would collide with.
#include "support/x_window.h"
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// The session bus library keeps an allocation for the life of the process once the X video
// driver has started it; it is not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace {

const char* const kTitle = "Tarnwick (VERSION 1.009)";

// Looking at the X server more often than this only loads it.
constexpr int kXPollMs = 50;

// 0xRRGGBB of a window pixel as the X server shows it (24-bit true colour).
unsigned long ScreenPixel(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0xFFFFFFFFul;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
}

} // namespace

TEST(WindowE2E, TheClientOpensItsWindowShowsTheLoadingPictureAndClosesCleanly)
{
    XvfbServer xvfb;
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not start";

    // The game directory: the one the build assembles when it has the loading picture,
    // otherwise a tiny one with a loose picture of a known colour.
    TempDir dir;
    std::string game = std::string(TARNWICK_BINARY_DIR) + "/game";
    bool ownGame = !std::filesystem::exists(game + "/WADFILE000.WAD");
    if (ownGame) {
        game = (dir.Path() / "game").string();
        dir.Write("game/kelvor.TGA", MakeSolidTga(800, 600, CColour(0xFF2080E0u)));
    }
    dir.Write("registry.reg", MakeSettingsFile(game, "Retail", false));
    std::string log = (dir.Path() / "client.log").string();

    pid_t child = StartClient(xvfb.Display(), (dir.Path() / "registry.reg").string(), log);
    ASSERT_GE(child, 0);

    Display* display = XOpenDisplay(xvfb.Display().c_str());
    ASSERT_NE(display, nullptr);
    XSetErrorHandler(IgnoreXErrors);
    Window root = DefaultRootWindow(display);
    Window window = 0;
    EXPECT_TRUE(WaitUntil([&] { return (window = FindWindowByName(display, root, kTitle)) != 0; }, 60000, kXPollMs))
        << ReadFileBytes(log);

    if (window != 0) {
        XWindowAttributes attributes;
        ASSERT_NE(XGetWindowAttributes(display, window, &attributes), 0);
        EXPECT_EQ(attributes.width, 800);
        EXPECT_EQ(attributes.height, 600);
        if (ownGame) {
            EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(display, window, 400, 300) == 0x2080E0ul; }, 30000, kXPollMs))
                << std::hex << ScreenPixel(display, window, 400, 300);
            EXPECT_EQ(ScreenPixel(display, window, 5, 595), 0x2080E0ul);
        } else {
            EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(display, window, 400, 300) != 0; }, 30000, kXPollMs));
        }

        SendCloseRequest(display, window);
    }

    int status = 0;
    EXPECT_TRUE(WaitForClientExit(child, &status, 60000)) << "the client did not end after its window was closed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(log);
    XCloseDisplay(display);
}

TEST(WindowE2E, PresentsFromASecondThreadWhileTheInterfaceThreadPumps)
{
    XvfbServer xvfb;
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", xvfb.Display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    g_FullScreen = 0;
    CreateRenderWindow(800, 600);
    SetWindowTitle(kTitle);
    CSurface buffer;
    ASSERT_TRUE(buffer.Create(800, 600, GetDisplayFormat()));
    SetBackBuffer(&buffer);
    CDisplaySurface* surface = CreateDisplaySurface(buffer.GetPixels(), kFormatDisplay, 800, 600, false);
    SetDisplaySurface(surface);

    auto paint = [&](int x0, int y0, int w, int h, CColour colour) {
        CDisplayLock hold;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                uint8_t* p = buffer.GetRow(y) + x * 4;
                p[0] = colour.B();
                p[1] = colour.G();
                p[2] = colour.R();
                p[3] = 255;
            }
        BlitToPrimary(surface, x0, y0, w, h, x0, y0, w, h);
    };

    // The wait animation's way: draw a small rectangle and present it, every few ms.
    std::atomic<bool> stop{false};
    std::thread animation([&] {
        int n = 0;
        while (!stop) {
            paint(360, 260, 80, 80, CColour(n++ % 2 ? 0xFFFF0000u : 0xFF00FF00u));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        paint(360, 260, 80, 80, CColour(0xFF0000FFu));
    });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int passes = 0;
    while (std::chrono::steady_clock::now() < end) {
        PumpMessages();
        paint(0, 0, 100, 100, CColour(passes++ % 2 ? 0xFF808080u : 0xFFFFFFFFu));
    }
    paint(0, 0, 100, 100, CColour(0xFFFFFF00u));
    stop = true;
    animation.join();
    PumpMessages();

    Display* display = XOpenDisplay(xvfb.Display().c_str());
    ASSERT_NE(display, nullptr);
    Window window = FindWindowByName(display, DefaultRootWindow(display), kTitle);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(display, window, 400, 300) == 0x0000FFul; }, 10000, kXPollMs));
    EXPECT_EQ(ScreenPixel(display, window, 50, 50), 0xFFFF00ul);
    XCloseDisplay(display);
    EXPECT_GT(passes, 10);

    // The video system stays up, as in the client until it exits: the X libraries keep what
    // they allocated reachable until then.
    ShutdownWindow();
    SetBackBuffer(nullptr);
}
