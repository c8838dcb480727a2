// The login panel's own state: what Cancel puts back, the grey LOGIN caption, the offline flag,
// and the extra options' greying and colour depth.
#include "login_fixture.h"

#include "net/connection_object.h"
#include "platform/settings.h"
#include "screens/login/login_details.h"
#include "screens/login/login_globals.h"
#include "support/test_server.h"
#include "ui/choice_buttons.h"
#include "ui/select_button.h"
#include "ui/text_object.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <vector>

using namespace testnet;

namespace {

constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kDark = 0xFF000000u;

// Replaces the whole text of a box as a user would and commits it with Tab.
void Retype(AppHarness& app, const std::string& box, const std::string& text)
{
    ClickOn(app, box);
    app.PressKey(VK_END);
    for (int i = 0; i < 24; ++i) app.PressKey(VK_BACK);
    app.TypeText(text);
    app.PressKey(VK_TAB);
    app.Step();
}

std::vector<uint32_t> CaptionColours(AppHarness& app, const std::string& name)
{
    auto* button = dynamic_cast<CSelectButton*>(Widget(app, name));
    if (button == nullptr) return {};
    return {button->GetColour(0).m_Value, button->GetColour(1).m_Value, button->GetColour(2).m_Value};
}

const std::vector<uint32_t> kLoginNormal = {0x00000000u, 0xFF3264C8u, kGrey};
const std::vector<uint32_t> kAllGrey = {kGrey, kGrey, kGrey};

} // namespace

// What Cancel restores is what the next ENTER signs in with, not only what the boxes show.
struct CancelCase {
    const char* name;
    std::string savedUser, savedPassword;  // in "password.txt" ("username" stands for none)
    std::string typedUser, typedPassword;  // typed before Cancel
    bool attempt;                           // ENTER after Cancel starts an attempt
};

// Names the case in test output.
inline std::ostream& operator<<(std::ostream& out, const CancelCase& c)
{
    return out << c.name;
}

class LoginPanelCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(LoginPanelCancel, TheNextEnterUsesTheSavedDetails)
{
    const CancelCase& c = GetParam();
    Kelvor::Net::SetConnectDeadline(3);
    const std::string shownUser = c.savedUser == "username" ? "" : c.savedUser;
    const std::string shownPassword = c.savedUser == "username" ? "" : c.savedPassword;
    // Takes only the saved user and password, then keeps quiet until the test answers, so the
    // connect pop-up stays up for as long as the test looks at it.
    std::string sentUser = shownUser;  // the login sends the user name in lower case
    for (char& ch : sentUser) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    TestServer server(LoginDialogue{.user = sentUser, .password = shownPassword}.Build().Truncate(6));
    LoginApp fx(WithDetails(DetailsFile("1", c.savedPassword, c.savedUser, "127.0.0.1",
                                        std::to_string(server.Port()))));
    AppHarness& app = fx.app;

    ClickOn(app, "LoginBut");
    Retype(app, "username", c.typedUser);
    Retype(app, "password", c.typedPassword);
    ASSERT_EQ(TextOf(app, "username"), c.typedUser);
    ClickOn(app, "OpCancelBut");
    EXPECT_FALSE(Shown(app, "OptionsPopUp"));
    EXPECT_EQ(TextOf(app, "username"), shownUser);
    EXPECT_EQ(TextOf(app, "password"), shownPassword);

    ClickOn(app, "LoginBut");
    ClickOn(app, "OpEnterBut");
    EXPECT_EQ(Shown(app, "ConnectPopUp"), c.attempt);
    const auto saved = FileLines(ReadFileBytes(app.InstallDir() / "password.txt"));
    ASSERT_EQ(saved.size(), 5u);
    if (c.attempt) {
        EXPECT_EQ(g_UserName, shownUser);
        EXPECT_EQ(g_Password, shownPassword);
        EXPECT_EQ(saved[2], shownUser);
        EXPECT_EQ(OpenLoginPassword(saved[1]), shownPassword);
        // The server took the saved user and the saved password's answer to its seed.
        ASSERT_TRUE(StepUntil(app, [&] { return server.ScriptFinished(0); }))
            << ::testing::PrintToString(server.Lines());
        EXPECT_TRUE(server.Unexpected().empty());
        EXPECT_TRUE(Shown(app, "ConnectPopUp"));
        server.Push("CONNECT FAIL|MSG=Login refused");
        ASSERT_TRUE(StepUntil(app, [&] { return Shown(app, "ErrorPopUp"); }));
        EXPECT_EQ(TextOf(app, "ErrorMessage"), "Login refused");
    } else {
        EXPECT_TRUE(Shown(app, "OptionsPopUp"));
        EXPECT_EQ(saved[2], "username");  // the file was not written
    }
}

INSTANTIATE_TEST_SUITE_P(
    Login, LoginPanelCancel,
    ::testing::Values(CancelCase{"BothChanged", "Fred", "old|pw", "Other", "new", true},
                      CancelCase{"OnlyThePassword", "Fred", "old|pw", "Fred", "typed", true},
                      CancelCase{"NoSavedUser", "username", "x", "Other", "pw", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening the panel greys LOGIN; every way of closing a panel that leads back puts the colours back.
TEST(LoginPanel, LoginCaptionIsGreyWhileAPanelIsUp)
{
    Kelvor::Net::SetConnectDeadline(3);
    TestServer silent(LoginDialogue{.password = "pw"}.Build().Truncate(6));
    LoginApp fx(WithDetails(DetailsFile("1", "pw", "Fred", "127.0.0.1", std::to_string(silent.Port()))));
    AppHarness& app = fx.app;
    ASSERT_NE(CaptionColours(app, "LoginBut"), kAllGrey);

    ClickOn(app, "LoginBut");
    EXPECT_EQ(CaptionColours(app, "LoginBut"), kAllGrey);
    ClickOn(app, "OpCancelBut");
    EXPECT_EQ(CaptionColours(app, "LoginBut"), kLoginNormal);

    // The connect pop-up's CANCEL.
    ClickOn(app, "LoginBut");
    ClickOn(app, "OpEnterBut");
    ASSERT_TRUE(Shown(app, "ConnectPopUp"));
    EXPECT_EQ(CaptionColours(app, "LoginBut"), kAllGrey);
    ASSERT_TRUE(StepUntil(app, [&] { return silent.ScriptFinished(0); }));
    ClickOn(app, "ConCancel");
    EXPECT_FALSE(Shown(app, "ConnectPopUp"));
    EXPECT_EQ(CaptionColours(app, "LoginBut"), kLoginNormal);
}

TEST(LoginPanel, TheFailurePopUpsOkPutsTheLoginColoursBack)
{
    Kelvor::Net::SetConnectDeadline(3);
    LoginApp fx(WithDetails(DetailsFile("1", "pw", "Fred", "127.0.0.1", std::to_string(RefusedPort()))));
    AppHarness& app = fx.app;
    ClickOn(app, "LoginBut");
    ClickOn(app, "OpEnterBut");
    ASSERT_TRUE(StepUntil(app, [&] { return Shown(app, "ErrorPopUp"); }));
    EXPECT_EQ(CaptionColours(app, "LoginBut"), kAllGrey);
    ClickOn(app, "ErrOk");
    EXPECT_EQ(CaptionColours(app, "LoginBut"), kLoginNormal);
}

// A session that worked offline and came back to the login screen signs in online again.
TEST(LoginPanel, OpeningThePanelEndsOfflineMode)
{
    LoginApp fx;
    AppHarness& app = fx.app;
    g_OfflineMode = 1;  // left over from working offline
    ClickOn(app, "OptionsBut");
    ClickOn(app, "DoneMyOptionsBut");
    EXPECT_EQ(g_OfflineMode, 1) << "only the login panel clears it";
    ClickOn(app, "LoginBut");
    EXPECT_TRUE(Shown(app, "OptionsPopUp"));
    EXPECT_EQ(g_OfflineMode, 0);
}

// The type list and the four proxy boxes are grey while the proxy is off and dark while it is on,
// from Show and after each PROXY1 arrow.
class LoginProxyGreying : public ::testing::TestWithParam<int> {};

TEST_P(LoginProxyGreying, FollowsTheProxySwitch)
{
    const int storedType = GetParam();
    const uint32_t shown = storedType == 0 ? kGrey : kDark;
    const uint32_t other = shown == kGrey ? kDark : kGrey;
    LoginApp fx(GameOptions(), [&] { g_ProxyType = storedType; });
    AppHarness& app = fx.app;
    const auto colours = [&] {
        std::vector<uint32_t> all;
        auto* list = dynamic_cast<CListButton*>(Widget(app, "PROXY2"));
        all.push_back(list != nullptr ? list->GetLabel()->GetTextColour().m_Value : 0u);
        for (const char* box : {"MyProxyHost", "MyProxyPort", "MyProxyUser", "MyProxyPass"}) {
            auto* text = dynamic_cast<CTextObject*>(Widget(app, box));
            all.push_back(text != nullptr ? text->GetTextColour().m_Value : 0u);
        }
        return all;
    };
    const auto every = [](uint32_t colour) { return std::vector<uint32_t>(5, colour); };
    EXPECT_EQ(colours(), every(shown));

    ClickOn(app, "OptionsBut");
    ClickOn(app, "ExtraOptionsBut");
    const struct {
        const char* arrow;
        uint32_t after;
    } clicks[] = {{"PROXY1Rht", other}, {"PROXY1Lft", shown}, {"PROXY1Lft", other}};
    for (const auto& click : clicks) {
        ClickOn(app, click.arrow);
        EXPECT_EQ(colours(), every(click.after)) << click.arrow;
    }
}

INSTANTIATE_TEST_SUITE_P(Login, LoginProxyGreying, ::testing::Values(0, 2),
                         [](const auto& info) { return info.param == 0 ? "StoredOff" : "StoredSocks5"; });

// COLOUR sets the stored colour depth on apply, and Show reflects the stored depth.
struct ColourCase {
    const char* name;
    int stored;        // g_ColourDepth32 before the screen shows
    int shown;         // COLOUR selection Show gives
    int clicks;        // COLOURRht presses before apply
    int applied;       // g_ColourDepth32 after apply
    const char* line;  // the value in the settings file
};

// Names the case in test output.
inline std::ostream& operator<<(std::ostream& out, const ColourCase& c)
{
    return out << c.name;
}

class LoginColourDepth : public ::testing::TestWithParam<ColourCase> {};

TEST_P(LoginColourDepth, IsSetByTheColourList)
{
    const ColourCase& c = GetParam();
    LoginApp fx(GameOptions(), [&] { g_ColourDepth32 = c.stored; });
    AppHarness& app = fx.app;
    auto* colour = dynamic_cast<CListButton*>(Widget(app, "COLOUR"));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->GetSelection(), c.shown);
    ClickOn(app, "OptionsBut");
    ClickOn(app, "ExtraOptionsBut");
    for (int i = 0; i < c.clicks; ++i) ClickOn(app, "COLOURRht");
    ClickOn(app, "DoneMyOptionsBut");
    EXPECT_EQ(g_ColourDepth32, c.applied);
    EXPECT_NE(ReadFileBytes(app.InstallDir() / "registry.reg").find(c.line), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Login, LoginColourDepth,
    ::testing::Values(ColourCase{"Kept32", 1, 0, 0, 1, "\"ColourDepth\"=dword:00000020"},
                      ColourCase{"To16", 1, 0, 1, 0, "\"ColourDepth\"=dword:00000010"},
                      ColourCase{"Kept16", 0, 1, 0, 0, "\"ColourDepth\"=dword:00000010"},
                      ColourCase{"To32", 0, 1, 1, 1, "\"ColourDepth\"=dword:00000020"},
                      ColourCase{"WrapsBackTo16", 0, 1, 2, 0, "\"ColourDepth\"=dword:00000010"}),
    [](const auto& info) { return std::string(info.param.name); });
