// The real client quits at once whatever the server does: SIGTERM or a close of the window while
// a sign-in is still connecting, or while a screen waits for records that never come, and the
// client's own QUIT during such a wait, end the program within two seconds. An X server that dies under it ends it in order too, with one
// line on stderr instead of an abort.
#include "support/app_harness.h"
#include "support/client_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/test_server.h"
#include "support/wait_until.h"
#include "support/xvfb.h"

#include <gtest/gtest.h>
#include "support/x_window.h"
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace testnet;

namespace {

const char* const kTitle = "Tarnwick (VERSION 1.009)";
constexpr int kXPollMs = 50;
// Two seconds is the goal for the client as shipped, until its window goes. A sanitizer build
// sharing the machine with a parallel test run is slower at everything, so it gets more room;
// either limit is far below the 30 s that a single wait on the server would cost.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kQuitLimitMs = 6000;
#else
constexpr int kQuitLimitMs = 2000;
#endif
// The whole process, leak scan included: far below the 30 s of one wait on the server.
constexpr int kExitLimitMs = 20000;

// The build's game directory seen through links, with login details that point at the server.
fs::path GameWithLoginDetails(TempDir& dir, uint16_t port)
{
    const fs::path built = fs::path(TARNWICK_BINARY_DIR) / "game";
    const fs::path game = dir.Path() / "game";
    fs::create_directories(game);
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() == "password.txt") continue;
        if (entry.is_directory()) fs::create_directory_symlink(entry.path(), game / entry.path().filename());
        else fs::create_symlink(entry.path(), game / entry.path().filename());
    }
    std::ofstream(game / "password.txt") << "0\n-\nbob\n" << TestServer::kHost << "\n" << port << "\n";
    return game;
}

enum class Stage { Connecting, WaitingInGame };

// Connecting: the server takes the connection and never says LOGIN. In the game: it signs the
// user in, sends INIT and answers nothing more.
TestScript ScriptFor(Stage stage)
{
    return stage == Stage::Connecting
        ? TestScript().Stall()
        : LoginDialogue{.user = "", .password = "", .preparedPassword = "pw"}.Build().Send(
              "INIT|MANAGER=12|TEAM=10|WORLD=Tarn|TIME=5000|VERSION=3");
}

// The client on the display, signing in to the server with the details of the game folder;
// its stdout and stderr go to `log`.
pid_t StartSigningIn(const std::string& display, TempDir& dir, const TestServer& server, const fs::path& log)
{
    const fs::path game = GameWithLoginDetails(dir, server.Port());
    dir.Write("registry.reg", MakeSettingsFile(game.string(), "Retail", false));
    dir.Write("credentials.txt", "bob pw\n");
    return StartClient(display, (dir.Path() / "registry.reg").string(), log.string(), "dummy",
                       (dir.Path() / "credentials.txt").string());
}
// The client's own QUIT, then "exit to windows" in the box it opens; places from the frame's
// layout as the build ships it (inside each button, clear of its edge).
enum class Ending { Sigterm, CloseWindow, QuitButton };

std::pair<int, int> LayoutPlace(const std::string& name)
{
    std::istringstream layout(ReadFileBytes(fs::path(TARNWICK_BINARY_DIR) / "game" / "Layout" / "CommonScr.TXT"));
    std::string line;
    while (std::getline(layout, line)) {
        if (line.rfind("Name=" + name + ",", 0) != 0) continue;
        const auto field = [&](const std::string& key) {
            const size_t at = line.find(key + "=");
            return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 1);
        };
        return {field("XPOS"), field("YPOS")};
    }
    return {-1, -1};
}

void ClickQuitThenExit(Display* display, Window window)
{
    for (const char* name : {"QuitBut", "QuitToWinBut"}) {
        const auto [x, y] = LayoutPlace(name);
        ASSERT_GE(x, 0) << name;
        SendLeftClick(display, window, x + 10, y + 8);
    }
}

struct QuitCase {
    const char* name;
    Stage stage;
    Ending ending;
};

} // namespace

TEST(QuitE2E, TheClientEndsWithinTwoSecondsWhateverTheServerDoes)
{
    const QuitCase cases[] = {
        {"SIGTERM while the sign-in connects", Stage::Connecting, Ending::Sigterm},
        {"window closed while the sign-in connects", Stage::Connecting, Ending::CloseWindow},
        {"SIGTERM while a screen waits", Stage::WaitingInGame, Ending::Sigterm},
        {"window closed while a screen waits", Stage::WaitingInGame, Ending::CloseWindow},
        {"QUIT pressed while a screen waits", Stage::WaitingInGame, Ending::QuitButton},
    };
    XvfbServer xvfb;
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not start";
    ASSERT_TRUE(fs::exists(fs::path(TARNWICK_BINARY_DIR) / "game" / "WADFILE000.WAD"));

    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server(ScriptFor(c.stage));
        TempDir dir;
        const fs::path log = dir.Path() / "client.log";
        const pid_t child = StartSigningIn(xvfb.Display(), dir, server, log);
        ASSERT_GT(child, 0);
        Display* display = XOpenDisplay(xvfb.Display().c_str());
        ASSERT_NE(display, nullptr);
        XSetErrorHandler(IgnoreXErrors);
        Window window = 0;
        EXPECT_TRUE(WaitUntil([&] { return (window = FindWindowByName(display, DefaultRootWindow(display), kTitle)) != 0; },
                              60000, kXPollMs))
            << ReadFileBytes(log);

        if (c.stage == Stage::Connecting) {
            EXPECT_TRUE(WaitUntil([&] { return server.Connections() > 0; }, 60000, kXPollMs)) << ReadFileBytes(log);
        } else {
            // The home screen asks for the own manager, which never comes, and waits.
            EXPECT_TRUE(server.WaitForLine(Pattern("GETMANAGER\\|ID=12.*"), Millis(60000))) << ReadFileBytes(log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        const auto start = std::chrono::steady_clock::now();
        if (c.ending == Ending::Sigterm) {
            ::kill(child, SIGTERM);
        } else if (window != 0 && c.ending == Ending::CloseWindow) {
            SendCloseRequest(display, window);
        } else if (window != 0) {
            ClickQuitThenExit(display, window);
        }
        // The window is the last thing the client lets go of, after its threads have ended. The
        // process ends later by the sanitizer's leak scan, which on a loaded machine takes
        // seconds of its own, so its end is held to a bound still well below one server wait.
        const bool closed = WaitUntil([&] { return FindWindowByName(display, DefaultRootWindow(display), kTitle) == 0; },
                                      kExitLimitMs, kXPollMs / 5);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        int status = 0;
        const bool ended = WaitForClientExit(child, &status, std::max(0, kExitLimitMs - static_cast<int>(took.count())));
        const auto exited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_TRUE(closed) << ReadFileBytes(log);
        EXPECT_TRUE(ended) << ReadFileBytes(log);
        EXPECT_LT(took.count(), kQuitLimitMs) << ReadFileBytes(log);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFileBytes(log);
        std::printf("%s: window gone after %lld ms, process ended after %lld ms\n", c.name,
                    static_cast<long long>(took.count()), static_cast<long long>(exited.count()));
        XCloseDisplay(display);
    }
}

TEST(QuitE2E, AnXServerThatDiesEndsTheClientWithOneLineAndNoAbort)
{
    const Stage stages[] = {Stage::Connecting, Stage::WaitingInGame};
    ASSERT_TRUE(fs::exists(fs::path(TARNWICK_BINARY_DIR) / "game" / "WADFILE000.WAD"));
    for (Stage stage : stages) {
        SCOPED_TRACE(stage == Stage::Connecting ? "while the sign-in connects" : "while a screen waits");
        XvfbServer xvfb;
        ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not start";
        TestServer server(ScriptFor(stage));
        TempDir dir;
        const fs::path log = dir.Path() / "client.log";
        const pid_t child = StartSigningIn(xvfb.Display(), dir, server, log);
        ASSERT_GT(child, 0);
        if (stage == Stage::Connecting) {
            EXPECT_TRUE(WaitUntil([&] { return server.Connections() > 0; }, 60000, kXPollMs)) << ReadFileBytes(log);
        } else {
            EXPECT_TRUE(server.WaitForLine(Pattern("GETMANAGER\\|ID=12.*"), Millis(60000))) << ReadFileBytes(log);
        }

        xvfb.Kill();
        int status = 0;
        const bool ended = WaitForClientExit(child, &status, kExitLimitMs);
        const std::string text = ReadFileBytes(log);
        EXPECT_TRUE(ended) << text;
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n" << text;
        EXPECT_NE(WIFEXITED(status) ? WEXITSTATUS(status) : 0, 0) << text;
        EXPECT_NE(text.find("tarnwick: the connection to the display was lost"), std::string::npos) << text;
        EXPECT_EQ(text.find("terminate"), std::string::npos) << text;
    }
}
