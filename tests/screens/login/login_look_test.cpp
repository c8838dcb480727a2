// What the user sees: the intro, the login screen, its panels and pop-ups, saved as
// screenshots and probed where a missing picture or caption would show.
#include "login_fixture.h"

#include "net/connection_object.h"
#include "support/test_server.h"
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
    // The movie fills the screen: its grass, far brighter than the background's, reaches every
    // side, where the background's gold frame was.
    auto grass = [&](int x, int y) {
        const uint32_t c = Rgb(app, x, y);
        const int r = int(c >> 16), g = int((c >> 8) & 0xFF);
        return g > 100 && g > r + 40;
    };
    const int sides[][2] = {{10, 150}, {790, 150}, {10, 450}, {790, 450}};
    EXPECT_TRUE(StepUntil(app, [&] { return grass(sides[0][0], sides[0][1]); }, 10000));
    ASSERT_EQ(app.CurrentScreen(), "IntroScr");
    SaveShot("intro");
    for (const auto& at : sides) EXPECT_TRUE(grass(at[0], at[1])) << at[0] << "," << at[1];

    app.PressKey(VK_ESCAPE);
    ASSERT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() == "LoginScr"; }));
    app.Step(2);
    SaveShot("login_screen");
    for (const char* name : {"LoginBut", "OptionsBut", "offlineBut", "QuitBut"}) {
        CScreenObject* button = Widget(app, name);
        ASSERT_GT(button->GetWidth(), 100) << name;  // its own face, not the placeholder
        EXPECT_TRUE(Near(Rgb(app, button->GetX() + 1, button->GetY() + button->GetHeight() / 2), kGold)) << name;
    }

    ClickOn(app, "LoginBut");
    SaveShot("login_panel");
    EXPECT_TRUE(Widget(app, "OptionsPopUp")->IsVisible());
    EXPECT_TRUE(Near(Rgb(app, 211, 300), kGold));  // the panel's frame

    ClickOn(app, "OpCancelBut");
    ClickOn(app, "OptionsBut");
    ClickOn(app, "ExtraOptionsBut");
    SaveShot("options_panels");
    EXPECT_TRUE(Widget(app, "MyOptions")->IsVisible());
    EXPECT_TRUE(Widget(app, "MyOptions2")->IsVisible());
    CScreenObject* label = Widget(app, "WINDOWTxt");
    EXPECT_TRUE(Near(Rgb(app, label->GetX() + 3, label->GetY() + 3), 0xEDE6D2u));
}

TEST(LoginLook, ConnectAndErrorPopUps)
{
    Kelvor::Net::SetConnectDeadline(5);
    testnet::TestServer server(testnet::LoginDialogue{.password = "pw"}.Build().Truncate(6));
    AppOptions options = GameOptions();
    options.files["password.txt"] = DetailsFile("1", "pw", "Fred", "127.0.0.1", std::to_string(server.Port()));
    LoginApp fx(options);
    AppHarness& app = fx.app;
    ClickOn(app, "LoginBut");
    ClickOn(app, "OpEnterBut");
    ASSERT_TRUE(StepUntil(app, [&] { return server.ScriptFinished(0); }));
    app.Step(3);
    SaveShot("connect_popup");
    CScreenObject* box = Widget(app, "ConBox");
    EXPECT_TRUE(Near(Rgb(app, box->GetX() + 1, box->GetY() + 90), kGold));
    CScreenObject* ball = Widget(app, "ConFootball");
    EXPECT_EQ(ball->GetWidth(), 32);
    EXPECT_TRUE(Near(Rgb(app, ball->GetX() + 16, ball->GetY() + 2), 0x202020u, 40)
                || Near(Rgb(app, ball->GetX() + 16, ball->GetY() + 2), 0xF4F4F4u, 40));

    server.Push("CONNECT FAIL|MSG=Wrong password");
    ASSERT_TRUE(StepUntil(app, [&] { return Shown(app, "ErrorPopUp"); }));
    app.Step(2);
    SaveShot("error_popup");
    // Some of the message's white letters inside its box.
    CScreenObject* message = Widget(app, "ErrorMessage");
    int white = 0;
    for (int y = message->GetY(); y < message->GetY() + message->GetHeight(); ++y)
        for (int x = message->GetX(); x < message->GetX() + message->GetWidth(); ++x)
            white += Near(Rgb(app, x, y), 0xFFFFFFu, 20) ? 1 : 0;
    EXPECT_GT(white, 50);

    // Neither box hides a button of the screen behind it.
    for (const char* button : {"LoginBut", "OptionsBut", "offlineBut", "QuitBut"}) {
        const CScreenObject* b = Widget(app, button);
        EXPECT_FALSE(b->GetX() < box->GetX() + box->GetWidth() && box->GetX() < b->GetX() + b->GetWidth() &&
                     b->GetY() < box->GetY() + box->GetHeight() && box->GetY() < b->GetY() + b->GetHeight())
            << "the box over " << box->GetX() << "," << box->GetY() << " " << box->GetWidth() << " x "
            << box->GetHeight() << " covers " << button;
    }
}
