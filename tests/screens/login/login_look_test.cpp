// What the user sees: the intro, the login screen, its panels and pop-ups, saved as
// screenshots and probed where a missing picture or caption would show.
#include "login_fixture.h"

#include "net/dialogues.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

namespace {

// Pixel of the back buffer as 0xRRGGBB.
uint32_t Rgb(AppHarness& app, int x, int y)
{
    return app.BackBufferPixel(x, y).m_Value & 0xFFFFFFu;
}

// Within a few steps per channel: edges and gradients blend a little.
bool Near(uint32_t rgb, uint32_t expected, int tolerance = 6)
{
    for (int shift : {0, 8, 16}) {
        const int a = int((rgb >> shift) & 0xFF), b = int((expected >> shift) & 0xFF);
        if (a - b > tolerance || b - a > tolerance) return false;
    }
    return true;
}

constexpr uint32_t kGold = 0xC8A040u;

} // namespace

TEST(LoginLook, IntroThenLoginScreenWithEveryPanel)
{
    AppHarness app(GameOptions());
    // The movie's picture where the layout puts it, inside the background's gold frame.
    EXPECT_TRUE(StepUntil(app, [&] { return !Near(Rgb(app, 400, 420), Rgb(app, 100, 420)); }, 10000));
    ASSERT_EQ(app.CurrentScreen(), "IntroScr");
    SaveShot("intro");
    EXPECT_TRUE(Near(Rgb(app, 2, 300), kGold));

    app.PressKey(VK_ESCAPE);
    ASSERT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() == "LoginScr"; }));
    app.Step(2);
    SaveShot("login_screen");
    for (const char* name : {"LoginBut", "OptionsBut", "offlineBut", "QuitBut"}) {
        CScreenObject* button = app.Object(name);
        ASSERT_GT(button->GetWidth(), 100) << name;  // its own face, not the placeholder
        EXPECT_TRUE(Near(Rgb(app, button->GetX() + 1, button->GetY() + button->GetHeight() / 2), kGold)) << name;
    }

    ClickOn(app, "LoginBut");
    SaveShot("login_panel");
    EXPECT_TRUE(app.Object("OptionsPopUp")->IsVisible());
    EXPECT_TRUE(Near(Rgb(app, 211, 300), kGold));  // the panel's frame

    ClickOn(app, "OpCancelBut");
    ClickOn(app, "OptionsBut");
    ClickOn(app, "ExtraOptionsBut");
    SaveShot("options_panels");
    EXPECT_TRUE(app.Object("MyOptions")->IsVisible());
    EXPECT_TRUE(app.Object("MyOptions2")->IsVisible());
    CScreenObject* label = app.Object("WINDOWTxt");
    EXPECT_TRUE(Near(Rgb(app, label->GetX() + 3, label->GetY() + 3), 0xEDE6D2u));
}
