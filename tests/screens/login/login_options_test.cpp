// The options panels: what they show from the settings and what applying them stores.
#include "login_fixture.h"

#include "data/accessors.h"
#include "net/connection_object.h"
#include "platform/settings.h"
#include "platform/sound.h"
#include "support/test_proxies.h"
#include "support/test_server.h"
#include "ui/choice_buttons.h"
#include "ui/screen_manager.h"

#include <gtest/gtest.h>

using namespace testnet;

namespace {

// Gives the list's selection, or -1 when the name finds no CListButton, so a missing list fails
// against any real index.
int Selection(AppHarness& app, const std::string& list)
{
    auto* button = dynamic_cast<CListButton*>(Widget(app, list));
    return button != nullptr ? button->GetSelection() : -1;
}

// The extra options button is pressed only when MyOptions2 is not already up, since the extra
// panel reopens with the first once it was left open.
void OpenBothPanels(AppHarness& app)
{
    ClickOn(app, "OptionsBut");
    if (!Shown(app, "MyOptions2")) ClickOn(app, "ExtraOptionsBut");
}

std::string Settings(AppHarness& app)
{
    return ReadFileBytes(app.InstallDir() / "registry.reg");
}

} // namespace

// Each pass opens both panels, moves one arrow and applies. PROXY1Rht turns the proxy on as type
// 1, each PROXY2Rht then moves the type to 2 and then 4, and PROXY1Lft turns it off as 0, so the
// stored values differ from the list positions.
TEST(LoginOptions, ProxyChoicesAreStoredAsTheirTypes)
{
    LoginApp fx;
    AppHarness& app = fx.app;
    EXPECT_EQ(TextOf(app, "VersionTxt"), "VERSION 1.009");
    EXPECT_FALSE(Shown(app, "MyOptions"));
    EXPECT_EQ(Selection(app, "PROXY1"), 0);

    struct Step {
        const char* click;
        int proxyType;
    };
    const Step steps[] = {{"PROXY1Rht", 1}, {"PROXY2Rht", 2}, {"PROXY2Rht", 4}, {"PROXY1Lft", 0}};
    for (const Step& step : steps) {
        OpenBothPanels(app);
        ClickOn(app, step.click);
        ClickOn(app, "DoneMyOptionsBut");
        EXPECT_FALSE(Shown(app, "MyOptions"));
        EXPECT_FALSE(Shown(app, "MyOptions2"));
        EXPECT_EQ(g_ProxyType, step.proxyType) << step.click;
    }
    // The last apply left type 0, and the settings file holds it as a dword.
    EXPECT_NE(Settings(app).find("\"ProxyType\"=dword:00000000"), std::string::npos);
    // The extra panel was left open, so it opens again with the first.
    ClickOn(app, "OptionsBut");
    EXPECT_TRUE(Shown(app, "MyOptions2"));
}

TEST(LoginOptions, AStoredTypeOutsideTheListShowsOffAndIsStoredAsNone)
{
    // Type 3 is set before the screen shows. It is none of the 0, 1, 2 and 4 the lists give, so
    // PROXY1 shows off and applying stores 0.
    LoginApp fx(GameOptions(), [] { g_ProxyType = 3; });
    AppHarness& app = fx.app;
    EXPECT_EQ(Selection(app, "PROXY1"), 0);
    OpenBothPanels(app);
    ClickOn(app, "DoneMyOptionsBut");
    EXPECT_EQ(g_ProxyType, 0);
}

TEST(LoginOptions, ProxyBoxesShowAndStoreTheirTexts)
{
    // The host and password carry '|' so the test sees those characters survive both display and
    // apply unchanged.
    LoginApp fx(GameOptions(), [] {
        g_ProxyType = 2;
        g_ProxyHost = "proxy|one";
        g_ProxyPort = 0;
        g_ProxyUser = "u";
        g_ProxyPass = "p|w";
    });
    AppHarness& app = fx.app;
    EXPECT_EQ(Selection(app, "PROXY1"), 1);
    EXPECT_EQ(Selection(app, "PROXY2"), 1);
    EXPECT_EQ(TextOf(app, "MyProxyHost"), "proxy|one");
    EXPECT_EQ(TextOf(app, "MyProxyPort"), "");  // port 0 shows as an empty box
    EXPECT_EQ(TextOf(app, "MyProxyPass"), "p|w");

    const struct {
        const char* typed;
        int stored;
    } ports[] = {{"8080", 8080}, {"abc", 0}};
    for (const auto& port : ports) {
        OpenBothPanels(app);
        ClickOn(app, "MyProxyPort");
        app.PressKey(VK_END);
        // End and then eight Backspaces clear the box, more than the four digits of 8080, before
        // the new port is typed; text that is not a number stores 0.
        for (int i = 0; i < 8; ++i) app.PressKey(VK_BACK);
        app.TypeText(port.typed);
        app.PressKey(VK_TAB);
        ClickOn(app, "DoneMyOptionsBut");
        EXPECT_EQ(g_ProxyPort, port.stored) << port.typed;
    }
    EXPECT_EQ(g_ProxyHost, "proxy|one");
    EXPECT_EQ(g_ProxyPass, "p|w");
    EXPECT_EQ(g_ProxyType, 2);
}

TEST(LoginOptions, HelpArrowsSwitchHelpAtOnce)
{
    // The arrows change g_HelpMode and g_HelpActive at the click itself, since the test never
    // presses DoneMyOptionsBut.
    LoginApp fx(GameOptions(), [] { g_HelpMode = 0; });
    AppHarness& app = fx.app;
    EXPECT_FALSE(g_HelpActive);
    ClickOn(app, "OptionsBut");
    ClickOn(app, "HelpRht");
    EXPECT_EQ(g_HelpMode, 1);
    EXPECT_TRUE(g_HelpActive);
    ClickOn(app, "HelpLft");
    EXPECT_EQ(g_HelpMode, 0);
    EXPECT_FALSE(g_HelpActive);
}

TEST(LoginOptions, TheDisplaySwitchesOnlyWhenTheChoiceChanged)
{
    LoginApp fx;
    AppHarness& app = fx.app;
    ASSERT_EQ(g_FullScreen, 0);
    ClickOn(app, "OptionsBut");
    // Applying with WINDOW untouched keeps g_FullScreen at 0; only after WINDOWLft does applying
    // set it to 1.
    ClickOn(app, "DoneMyOptionsBut");
    EXPECT_EQ(g_FullScreen, 0);
    ClickOn(app, "OptionsBut");
    ClickOn(app, "WINDOWLft");
    ClickOn(app, "DoneMyOptionsBut");
    EXPECT_EQ(g_FullScreen, 1);
}

// The sound list stands for the volume, except in the edition without sound.
class LoginSoundOption : public ::testing::TestWithParam<bool> {};

TEST_P(LoginSoundOption, AppliesTheVolumeUnlessTheEditionHasNoSound)
{
    const bool noSound = GetParam();
    AppOptions options = GameOptions();
    // Model Dld is the edition without sound. After a volume of 37 and one SOUNDRht, applying
    // gives 0 in the retail edition and leaves 37 in Dld.
    if (noSound) options.model = "Dld";
    LoginApp fx(options, [] { SetSoundVolume(37); });
    AppHarness& app = fx.app;
    ClickOn(app, "OptionsBut");
    ClickOn(app, "SOUNDRht");
    ClickOn(app, "DoneMyOptionsBut");
    EXPECT_EQ(GetSoundVolume(), noSound ? 37 : 0);
}

INSTANTIATE_TEST_SUITE_P(Login, LoginSoundOption, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NoSoundEdition" : "Retail"; });

TEST(LoginOptions, ASocks5ProxyCarriesTheNextSignIn)
{
    Kelvor::Net::SetConnectDeadline(5);
    SetWaitLimitForTests(1500);  // the home screen waits for records this server never sends
    // The server takes the sign-in and then expects GETTIME, so the end of its script shows the
    // session got past login.
    TestServer server(LoginDialogue{.password = "pw"}.Build().Expect("GETTIME"));
    TestProxy proxy(TestProxyOptions{.kind = ProxyKind::Socks5});
    AppOptions options = GameOptions();
    options.files["password.txt"] = DetailsFile("1", "pw", "Fred", "127.0.0.1", std::to_string(server.Port()));
    LoginApp fx(options);
    AppHarness& app = fx.app;
    OpenBothPanels(app);
    // PROXY1Rht turns the proxy on and PROXY2Rht moves it to type 2, the stored type the greying
    // tests name as SOCKS5.
    ClickOn(app, "PROXY1Rht");
    ClickOn(app, "PROXY2Rht");
    ClickOn(app, "MyProxyHost");
    app.TypeText("127.0.0.1");
    app.PressKey(VK_TAB);
    ClickOn(app, "MyProxyPort");
    app.TypeText(std::to_string(proxy.Port()));
    app.PressKey(VK_TAB);
    ClickOn(app, "DoneMyOptionsBut");
    ASSERT_EQ(g_ProxyType, 2);

    ClickOn(app, "LoginBut");
    ClickOn(app, "OpEnterBut");
    ASSERT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() == "HomeScr"; }));
    // Tunnelled(0) holds when the first connection came through the proxy, so the sign-in used the
    // proxy just stored.
    EXPECT_TRUE(proxy.Tunnelled(0));
    EXPECT_TRUE(server.WaitForScriptEnd(0));
}
