#pragma once
// The headless client on a copy of the built game directory, brought to the login screen, and
// the few steps a user takes there. One per test process, as the harness requires.
#include "support/app_harness.h"
#include "support/test_server.h"
#include "support/wait_until.h"

#include "platform/back_buffer.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "support/file_bytes.h"
#include "ui/screen_object.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

inline AppOptions GameOptions()
{
    AppOptions options;
    options.gameDir = TARNWICK_BINARY_DIR "/game";
    return options;
}

// The five lines of "password.txt".
inline std::string DetailsFile(const std::string& remember, const std::string& password,
                               const std::string& user, const std::string& host,
                               const std::string& port)
{
    return remember + "\n" + password + "\n" + user + "\n" + host + "\n" + port + "\n";
}

// The game directory with this "password.txt".
inline AppOptions WithDetails(const std::string& details)
{
    AppOptions options = GameOptions();
    options.files["password.txt"] = details;
    return options;
}

// A port on 127.0.0.1 where nothing listens any more.
inline uint16_t RefusedPort()
{
    testnet::TestServer gone;
    return gone.Port();
}

inline std::vector<std::string> FileLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Main-loop passes until done() holds (bounded).
inline bool StepUntil(AppHarness& app, const std::function<bool()>& done, int ms = 20000)
{
    return WaitUntil([&] {
        app.Step();
        return done();
    }, ms, 1);
}

// An object by name, looked up first on the screen showing: the common frame and the boot room,
// registered beside the login screen, have objects of the same names ("QuitBut", "Help").
inline CScreenObject* Widget(AppHarness& app, const std::string& name)
{
    CScreenObject* screen = app.Object(app.CurrentScreen());
    CScreenObject* found = screen != nullptr ? screen->FindChild(name) : nullptr;
    return found != nullptr ? found : app.Object(name);
}

// The click alone, taken by its event pump: what it shows is seen before a main-loop pass could
// take the end of an attempt that another thread may already have reached.
inline void ClickNow(AppHarness& app, const std::string& name)
{
    CScreenObject* object = Widget(app, name);
    ASSERT_NE(object, nullptr) << name;
    app.LeftClick(object->GetX() + object->GetWidth() / 2, object->GetY() + object->GetHeight() / 2);
}

inline void ClickOn(AppHarness& app, const std::string& name)
{
    ClickNow(app, name);
    app.Step();
}

// The back buffer as a BMP under the build's screenshots folder, for people to look at.
inline void SaveShot(const std::string& name)
{
    const std::filesystem::path dir = TARNWICK_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(dir);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(
        g_BackBuffer->GetPixels(), g_BackBuffer->GetWidth(), g_BackBuffer->GetHeight(), 32,
        g_BackBuffer->GetPitch(), SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(SDL_SaveBMP(shot, (dir / (name + ".bmp")).c_str()), 0);
    SDL_FreeSurface(shot);
}

// The client started on the game directory and moved on from the intro to the login screen;
// beforeLogin runs while the intro is still showing (settings the login screen shows).
class LoginApp {
public:
    explicit LoginApp(AppOptions options = GameOptions(), const std::function<void()>& beforeLogin = {})
        : app(options)
    {
        if (beforeLogin) beforeLogin();
        app.PressKey(VK_ESCAPE);
        EXPECT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() != "IntroScr"; }));
        app.Step(2);
    }
    AppHarness app;
};

inline std::string TextOf(AppHarness& app, const std::string& name)
{
    CScreenObject* object = Widget(app, name);
    return object != nullptr && object->GetText() != nullptr ? *object->GetText() : std::string("<none>");
}

inline bool Shown(AppHarness& app, const std::string& name)
{
    CScreenObject* object = Widget(app, name);
    return object != nullptr && object->IsVisible();
}

// Types into an editable box as a user would: click it, type, then Tab (commit) or Return.
inline void TypeInto(AppHarness& app, const std::string& box, const std::string& text, int endKey = VK_TAB)
{
    ClickOn(app, box);
    app.TypeText(text);
    app.PressKey(endKey);
    app.Step();
}

} // namespace
