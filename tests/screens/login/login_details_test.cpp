// "password.txt": what the login screen reads from it, what it writes, and the protected form
// of the password.
#include "login_fixture.h"

#include "screens/login/login_attempt.h"
#include "screens/login/login_details.h"
#include "screens/login/login_globals.h"
#include "data/accessors.h"
#include "net/connection_object.h"
#include "platform/settings.h"
#include "shell/startup.h"
#include "support/temp_dir.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace testnet;

namespace {

// A settings path in a fresh directory, so that the per-user key is made there.
class LoginDetailsFile : public ::testing::Test {
protected:
    // The overwriting third argument replaces a path left by an earlier test; dir, a member,
    // already exists when SetUp runs, so each test gets its own registry file and key.
    void SetUp() override { ::setenv("TARNWICK_REGISTRY", (dir.Path() / "registry.reg").c_str(), 1); }
    TempDir dir;
};

// text is the whole file handed to ParseLoginDetails; the fields after name are what each read
// must give.
struct ReadCase {
    const char* name;
    std::string text;
    int remember;
    std::string password, user, host, port;
};

} // namespace

TEST_F(LoginDetailsFile, ReadingRules)
{
    // The short-file case depends on this: with host and port missing, the host reads back as
    // "registry" joined to g_RegistryHost, here "registryreg.example", and the port as "40202".
    g_RegistryHost = "reg.example";
    const std::string longWord(100, 'u');
    // The rows show several rules. Blanks, tabs, CR and empty lines all separate fields alike, so
    // one line of blanks reads like five lines. A user named "username" empties both user and
    // password. A "tkp1:" token that cannot be opened, or is only the placeholder, leaves the
    // password empty while the other fields stand.
    const ReadCase cases[] = {
        {"plain token of an older file", "1\nsecret\nFred\nregistryhost.example\n4000\n", 1, "secret", "Fred",
         "registryhost.example", "4000"},
        {"remember off drops the password", "0\nsecret\nFred\n127.0.0.1\n4000\n", 0, "", "Fred", "127.0.0.1", "4000"},
        {"the user username empties both", "1\nsecret\nusername\nh\n1\n", 1, "", "", "h", "1"},
        {"white space and empty lines", "\n  1 \r\n\n a|b\tFred\r\nh\r\n7\r\n", 1, "a|b", "Fred", "h", "7"},
        {"short file gets the default host and port", "1\npw\nFred\n", 1, "pw", "Fred", "registryreg.example",
         "40202"},
        {"fields are cut at 79", "1 pw " + longWord + " h 1", 1, "pw", longWord.substr(0, 79), "h", "1"},
        {"a protected token that cannot be opened", "1\ntkp1:00ff\nFred\nh\n1\n", 1, "", "Fred", "h", "1"},
        {"the placeholder of remember off", "1\ntkp1:\nFred\nh\n1\n", 1, "", "Fred", "h", "1"},
    };
    for (const ReadCase& c : cases) {
        const LoginDetails d = ParseLoginDetails(c.text);
        EXPECT_EQ(d.remember, c.remember) << c.name;
        EXPECT_EQ(d.password, c.password) << c.name;
        EXPECT_EQ(d.user, c.user) << c.name;
        EXPECT_EQ(d.host, c.host) << c.name;
        EXPECT_EQ(d.port, c.port) << c.name;
    }
}

TEST_F(LoginDetailsFile, TheProtectedPasswordIsReadWholeAndNeverInTheClear)
{
    // Eighteen characters come out as a protected line longer than 79, the cut the reading rules
    // apply to plain fields, yet the parse gives the full password back.
    const std::string password(18, 'p');
    WriteLoginDetails(1, password, "Fred", "registryreg.example", "40202");
    const auto lines = FileLines(ReadFileBytes(dir.Path() / "password.txt"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_GT(lines[1].size(), 79u);
    EXPECT_EQ(lines[1].find(password), std::string::npos);
    const LoginDetails back = ParseLoginDetails(ReadFileBytes(dir.Path() / "password.txt"));
    EXPECT_EQ(back.password, password);
    EXPECT_EQ(back.user, "Fred");

    // Remember off: the line holds a placeholder only.
    WriteLoginDetails(0, password, "Fred", "h", "1");
    EXPECT_EQ(FileLines(ReadFileBytes(dir.Path() / "password.txt")).at(1), "tkp1:");

    // Another user's key cannot open it.
    WriteLoginDetails(1, password, "Fred", "h", "1");
    // With the key file gone the token no longer opens, and the read gives an empty password
    // rather than failing.
    std::filesystem::remove(SettingsKeyFilePath());
    EXPECT_EQ(ParseLoginDetails(ReadFileBytes(dir.Path() / "password.txt")).password, "");
}

// The remember box, as the user ticks it or not, decides what the next Show reads back.
class LoginRemember : public ::testing::TestWithParam<bool> {};

TEST_P(LoginRemember, IsWrittenAndReadBack)
{
    const bool tick = GetParam();
    Kelvor::Net::SetConnectDeadline(3);
    // Nothing is scripted on this server; its port is only written into the file as the target,
    // and the three-second deadline bounds the attempt whose result the test waits for.
    TestServer gone;
    const std::string port = std::to_string(gone.Port());
    AppOptions options = GameOptions();
    // The starting file has remember off, so remember is on only after the click on RemPassHeader;
    // the host and port read from it are written back unchanged.
    options.files["password.txt"] = DetailsFile("0", "x", "username", "127.0.0.1", port);
    LoginApp fx(options);
    AppHarness& app = fx.app;
    ClickOn(app, "LoginBut");
    TypeInto(app, "username", "Fred");
    TypeInto(app, "password", "s3cret");
    if (tick) ClickOn(app, "RemPassHeader");
    ClickOn(app, "OpEnterBut");
    ASSERT_TRUE(StepUntil(app, [&] { return g_ConnectResult != 0; }));

    const std::string text = ReadFileBytes(app.InstallDir() / "password.txt");
    const auto lines = FileLines(text);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], tick ? "1" : "0");
    // Even with remember on, the password never appears in the file in clear, yet it reads back
    // through the parse.
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_EQ(lines[2], "Fred");
    EXPECT_EQ(lines[3], "127.0.0.1");
    EXPECT_EQ(lines[4], port);
    EXPECT_EQ(ParseLoginDetails(text).password, tick ? "s3cret" : "");
}

INSTANTIATE_TEST_SUITE_P(Login, LoginRemember, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST(LoginDetails, AFileThatCannotBeWrittenDoesNotStopTheAttempt)
{
    Kelvor::Net::SetConnectDeadline(3);
    g_RegistryHost = "127.0.0.1";  // the default host stays on this machine
    LoginApp fx;
    AppHarness& app = fx.app;
    // A directory in the file's place makes the write fail. The attempt still goes to "registry"
    // joined to the registry host on the default port 40202 and ends in the error panel, and the
    // directory is left as it was.
    std::filesystem::create_directory(app.InstallDir() / "password.txt");
    ClickOn(app, "LoginBut");
    TypeInto(app, "username", "Fred");
    ClickNow(app, "OpEnterBut");
    EXPECT_TRUE(Shown(app, "ConnectPopUp"));
    EXPECT_EQ(g_ServerHost, "registry127.0.0.1");
    EXPECT_EQ(g_ServerPort, "40202");
    EXPECT_TRUE(StepUntil(app, [&] { return Shown(app, "ErrorPopUp"); }));
    EXPECT_TRUE(std::filesystem::is_directory(app.InstallDir() / "password.txt"));
}

TEST(LoginDetails, StartUpCredentialsSignInOnShowAndLeaveTheFileAlone)
{
    Kelvor::Net::SetConnectDeadline(3);
    SetWaitLimitForTests(1500);  // the home screen waits for records this server never sends
    const std::string prepared = PreparedPassword("pw");
    TestServer server(LoginDialogue{.user = "fred", .preparedPassword = prepared}.Build().Expect("GETTIME"));
    AppOptions options = GameOptions();
    const std::string details = DetailsFile("1", "other", "Other", "127.0.0.1", std::to_string(server.Port()));
    options.files["password.txt"] = details;
    // The details file names another user and this server's port. The creds file named on the
    // command line supplies the user and prepared password that sign in, and the details file
    // stays byte for byte as written.
    options.files["creds.txt"] = "Fred " + prepared + "\n";
    options.commandLine = "creds.txt";
    LoginApp fx(options);
    AppHarness& app = fx.app;
    ASSERT_TRUE(StepUntil(app, [&] { return app.CurrentScreen() == "HomeScr"; }));
    EXPECT_TRUE(server.WaitForScriptEnd(0));
    EXPECT_EQ(g_UserName, "Fred");
    EXPECT_EQ(ReadFileBytes(app.InstallDir() / "password.txt"), details);
}

// The file's fields are separated by white space, so a name with a blank inside would read back
// as a user, a host and a port of its pieces and send the next sign-in elsewhere.
TEST(LoginDetails, AUserNameWithABlankIsRefusedAndBlanksAtItsEndsAreDropped)
{
    Kelvor::Net::SetConnectDeadline(3);
    TestServer gone;
    const std::string port = std::to_string(gone.Port());
    AppOptions options = GameOptions();
    const std::string kept = DetailsFile("0", "tkp1:", "Fred", "127.0.0.1", port);
    options.files["password.txt"] = kept;
    LoginApp fx(options);
    AppHarness& app = fx.app;
    const std::filesystem::path file = app.InstallDir() / "password.txt";

    // The box holds the name read from the file: the user clears it and types another.
    auto retype = [&](const std::string& text) {
        ClickOn(app, "username");
        // Twenty backspaces are more than the four characters of "Fred"; Tab and a frame then let
        // the box take the new text.
        for (int i = 0; i < 20; ++i) app.PressKey(VK_BACK);
        app.TypeText(text);
        app.PressKey(VK_TAB);
        app.Step();
    };
    ClickOn(app, "LoginBut");
    EXPECT_EQ(TextOf(app, "username"), "Fred");
    retype("John Smith");
    TypeInto(app, "password", "pw");
    ClickOn(app, "OpEnterBut");
    // A name with an inner blank is refused before any attempt: no connect panel, no login in
    // progress, and the file is unchanged.
    EXPECT_TRUE(Shown(app, "ErrorPopUp"));
    EXPECT_EQ(TextOf(app, "ErrorMessage"), "Failed\nA user name cannot contain blanks");
    EXPECT_FALSE(Shown(app, "ConnectPopUp")) << "no attempt";
    EXPECT_EQ(g_LoginInProgress, 0);
    EXPECT_EQ(ReadFileBytes(file), kept);

    // Closed, the panel is still there to put the name right.
    ClickOn(app, "ErrOk");
    EXPECT_FALSE(Shown(app, "ErrorPopUp"));
    ASSERT_TRUE(Shown(app, "OptionsPopUp"));
    EXPECT_EQ(TextOf(app, "username"), "John Smith");
    // Blanks at the ends are trimmed, and "John" goes into the box, the user global and the file,
    // with the host and port from the file kept.
    retype("  John ");
    ClickOn(app, "OpEnterBut");
    ASSERT_TRUE(StepUntil(app, [&] { return g_ConnectResult != 0; }));
    EXPECT_EQ(g_UserName, "John");
    EXPECT_EQ(TextOf(app, "username"), "John");
    const LoginDetails back = ParseLoginDetails(ReadFileBytes(file));
    EXPECT_EQ(back.user, "John");
    EXPECT_EQ(back.host, "127.0.0.1");
    EXPECT_EQ(back.port, port);
}

TEST_F(LoginDetailsFile, IsReplacedWholeAndNeverWithAFieldThatWouldSplit)
{
    const std::filesystem::path file = dir.Path() / "password.txt";
    // With remember off and an empty password the line holds the "tkp1:" placeholder; this write
    // gives the baseline that the refused writes must leave untouched.
    WriteLoginDetails(0, "", "Fred", "h", "1");
    const std::string good = ReadFileBytes(file);
    ASSERT_EQ(good, "0\ntkp1:\nFred\nh\n1\n");
    const struct {
        const char* what;
        std::string user, host, port;
    } refused[] = {
        {"a blank inside the user", "John Smith", "h", "1"},
        {"a blank after the user", "Fred ", "h", "1"},
        {"a tab in the host", "Fred", "h\tx", "1"},
        {"an empty user", "", "h", "1"},
        {"an empty port", "Fred", "h", ""},
    };
    for (const auto& c : refused) {
        WriteLoginDetails(0, "", c.user, c.host, c.port);
        EXPECT_EQ(ReadFileBytes(file), good) << c.what;
    }
    // None of the refused writes leaves a "password.txt.new" behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "password.txt.new"));

    const struct {
        const char* typed;
        std::string user;
        bool ok;
    } tidy[] = {{"Fred", "Fred", true}, {"  Fred \t", "Fred", true}, {"", "", true}, {"   ", "", true},
                {"John Smith", "John", false}, {" a b c ", "a", false}};
    // TidyLoginUser trims blanks and tabs at the ends. An empty or all-blank name is accepted as
    // "". An inner blank returns false with the first word stored, so " a b c " gives "a".
    for (const auto& c : tidy) {
        std::string user = "?";
        EXPECT_EQ(TidyLoginUser(c.typed, &user), c.ok) << c.typed;
        EXPECT_EQ(user, c.user) << c.typed;
    }
}
