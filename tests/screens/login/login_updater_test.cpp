// The hand-over to the updater when the registry server refuses this client's version.
#include "login_fixture.h"

#include "net/connection_object.h"
#include "net/dialogues.h"
#include "screens/login/login_screen.h"
#include "support/temp_dir.h"
#include "support/test_server.h"
#include "ui/static_graphic.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testnet;

namespace {

// Records how it was started: its own name and every argument.
const char* const kRecordingUpdater = "#!/bin/sh\necho \"$(basename \"$0\") $*\" > recorded.txt\n";

} // namespace

// The hand-over replaces the running process, so it is done in a forked child; the child exits
// with 3 only if ChooseFailureText returned.
TEST(LoginUpdater, ReplacesTheClientWithTheThreeWordsAndTheReport)
{
    TempDir dir;
    dir.Write("updater.exe", kRecordingUpdater);
    ASSERT_EQ(::chmod((dir.Path() / "updater.exe").c_str(), 0755), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Code 666 followed by three words; the doubled blank must not add an empty argument, or
        // the recorded line would hold two spaces.
        g_RegistryFailureText = "666  a b c";
        CLoginScreen::ChooseFailureText();
        ::_exit(3);  // still here: the hand-over failed
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 is the recording script's own exit, so the child really became the updater.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The updater gets the three words, then report.txt.
    EXPECT_EQ(ReadFileBytes(dir.Path() / "recorded.txt"), "updater.exe a b c report.txt\n");
}

TEST(LoginUpdater, AnUpdaterThatCannotStartShowsTheFailureAndPicturesStillLoad)
{
    Kelvor::Net::SetConnectDeadline(3);
    TestServer registry(RegistryDialogue{.failure = "666 a b c"}.Build());
    AppOptions options = GameOptions();
    // Written without the execute bit, so starting it fails.
    options.files["updater.exe"] = kRecordingUpdater;  // not executable
    options.files["password.txt"] = DetailsFile("1", "pw", "fred", "registry127.0.0.1", std::to_string(registry.Port()));
    LoginApp fx(options);
    AppHarness& app = fx.app;
    ClickOn(app, "LoginBut");
    ClickOn(app, "OpEnterBut");
    ASSERT_TRUE(StepUntil(app, [&] { return Shown(app, "ErrorPopUp"); }));
    EXPECT_EQ(TextOf(app, "ErrorMessage"), "Failed\nInvalid Client Version - No update available");
    // The script never ran.
    EXPECT_FALSE(std::filesystem::exists(app.InstallDir() / "recorded.txt"));

    // Pictures must still load after the failed hand-over.
    CStaticGraphic probe("UpdaterProbe", "login\\smallbutton", 0, 0);
    EXPECT_EQ(probe.GetWidth(), 120);
}
