/*
 * Tests single start-up steps by calling them directly, and the whole hand-over by running StartUp
 * in a forked child. WriteScript and UseSettings prepare the temporary directory: an executable
 * shell script, and a settings file that TARNWICK_REGISTRY points at. SwapUpdater and
 * HandOverToUpdater are given no path, so these checks rely on them finding the files the TempDir
 * of each test has just written. Each test resets the globals it changes, because every step reads
 * and writes process-wide state.
 */
#include "net/version_tag.h"
#include "platform/settings.h"
#include "shell/startup.h"
#include "support/app_harness.h"
#include "support/file_bytes.h"
#include "support/report_log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The shell line comes first so that exec can run the script, and mode 0755 makes it executable.
void WriteScript(const TempDir& dir, const std::string& name, const std::string& body)
{
    dir.Write(name, "#!/bin/sh\n" + body);
    ::chmod((dir.Path() / name).c_str(), 0755);
}

// Install Dir is the test directory and FullScreen is off. The variable is overwritten with 1, so
// this file replaces any settings an earlier step pointed at.
void UseSettings(const TempDir& dir, const std::string& model)
{
    dir.Write("registry.reg", MakeSettingsFile(dir.Path().string(), model, false));
    ::setenv("TARNWICK_REGISTRY", (dir.Path() / "registry.reg").c_str(), 1);
}

} // namespace

TEST(StartUpSteps, CredentialsFileFromTheCommandLine)
{
    TempDir dir;
    // A word of 100 characters with no space, in the worked case below, becomes a 79-character
    // user and a password of the remaining 21.
    std::string longWord(100, 'u');
    // Only whitespace: the file opens, so the credentials count as given, but both words stay
    // empty.
    dir.Write("blank.txt", "  \n\t\n");
    dir.Write("both.txt", "alice   5f3a9c\n");
    dir.Write("one.txt", "onlyuser");
    dir.Write("long.txt", longWord + "\n");
    struct Case {
        std::string commandLine;
        int given;
        std::string user, password;
    } cases[] = {
        {"", 0, "", ""},
        {"missing.txt", 0, "", ""},
        {"blank.txt", 1, "", ""},   // opened but empty: still given
        {"both.txt", 1, "alice", "5f3a9c"},
        {"one.txt", 1, "onlyuser", ""},
        {"long.txt", 1, std::string(79, 'u'), std::string(21, 'u')}, // 79 characters a word
        {(dir.Path() / "both.txt").string(), 1, "alice", "5f3a9c"},
    };
    // Clearing before each case keeps the values of one case from passing for the result of the
    // next.
    for (const Case& c : cases) {
        g_CredentialsGiven = 0;
        g_CmdLineUser.clear();
        g_CmdLinePassword.clear();
        ReadCredentialsFile(c.commandLine);
        EXPECT_EQ(g_CredentialsGiven, c.given) << c.commandLine;
        EXPECT_EQ(g_CmdLineUser, c.user) << c.commandLine;
        EXPECT_EQ(g_CmdLinePassword, c.password) << c.commandLine;
    }
}

// Which edition a "Model" setting names is the settings reader's table; here each edition's tag.
TEST(StartUpSteps, VersionTagNamesTheEditionAndItsPartner)
{
    // Edition 7 falls back to the retail tag, and only edition 1 names the partner product first.
    struct Case {
        int edition;
        const char* tag;
    } cases[] = {
        {0, "QUORVINE-RETAIL-0.813-1.009"},
        {1, "KELVOR-INT_TEST-0.813-1.009"},
        {2, "QUORVINE-DLD-0.813-1.009"},
        {3, "QUORVINE-MAG-0.813-1.009"},
        {7, "QUORVINE-RETAIL-0.813-1.009"},
    };
    for (const Case& c : cases) {
        g_Model = c.edition;
        SetEditionTexts();
        EXPECT_EQ(std::string(g_VersionTag), c.tag) << c.edition;
        EXPECT_EQ(g_VersionText, "VERSION 1.009");
    }
    // g_Model is process-wide, so it is put back to the default edition for whatever runs next.
    g_Model = 0;
}

TEST(StartUpSteps, UpdaterSwapPutsTheNewUpdaterInPlace)
{
    // With or without an earlier backup, updater.bak ends up holding the old updater, so an
    // existing one is replaced.
    for (bool backupExisted : {false, true}) {
        TempDir dir;
        dir.Write("updater.exe", "old");
        dir.Write("updater.exe.new", "new");
        if (backupExisted) dir.Write("updater.bak", "older");
        SwapUpdater();
        EXPECT_EQ(ReadFileBytes(dir.Path() / "updater.exe"), "new");
        EXPECT_EQ(ReadFileBytes(dir.Path() / "updater.bak"), "old");
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "updater.exe.new"));
    }
    TempDir dir;
    dir.Write("updater.exe", "current");
    SwapUpdater(); // nothing pending: nothing moves
    EXPECT_EQ(ReadFileBytes(dir.Path() / "updater.exe"), "current");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "updater.bak"));
}

namespace {
// Fails with EACCES only for the move out of updater.exe.new, and passes every other rename to
// std::rename, so only the last step of the swap fails.
int RenameFailingOnTheNewUpdater(const char* from, const char* to)
{
    if (std::string(from).find("updater.exe.new") != std::string::npos) {
        errno = EACCES;
        return -1;
    }
    return std::rename(from, to);
}
} // namespace

TEST(StartUpSteps, AFailedLastRenameOfTheSwapPutsTheOldUpdaterBack)
{
    TempDir dir;
    dir.Write("updater.exe", "old");
    dir.Write("updater.exe.new", "new");
    // After the failure, updater.exe is back to "old" and the new file is still waiting, so a
    // later start can try again.
    SwapUpdater(RenameFailingOnTheNewUpdater);
    EXPECT_EQ(ReadFileBytes(dir.Path() / "updater.exe"), "old");
    EXPECT_EQ(ReadFileBytes(dir.Path() / "updater.exe.new"), "new");
}

TEST(StartUpSteps, PendingUpgradeHandsOverToTheSwappedUpdaterWithItsFourWords)
{
    TempDir dir;
    UseSettings(dir, "Retail");
    // The recorder prints $0, the argument count and each argument, each followed by "|", then the
    // working directory on its own line.
    const std::string record = "printf '%s|' \"$0\" \"$#\" \"$@\" > args.txt; pwd >> args.txt\n";
    WriteScript(dir, "updater.exe", "echo old > args.txt\n");
    WriteScript(dir, "updater.exe.new", record);
    dir.Write(".version.upgrade", "http://host/patch  17\n 1.010\n"); // three words: one empty

    // A successful hand-over replaces the process, so it runs in a child: exit status 0 comes from
    // the script, and 3 means StartUp returned.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StartUp(""); // returns only when the hand-over failed
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // In the worked result, four arguments are passed: the URL, 17, 1.010 and an empty fourth
    // word. The updater is started as "./updater.exe" from the install directory.
    std::string expected = "./updater.exe|4|http://host/patch|17|1.010||" + dir.Path().string() + "\n";
    EXPECT_EQ(ReadFileBytes(dir.Path() / "args.txt"), expected);
    // The old script sits in the backup, so the swap ran before the hand-over.
    EXPECT_EQ(ReadFileBytes(dir.Path() / "updater.bak"), "#!/bin/sh\necho old > args.txt\n");
}

TEST(StartUpSteps, AMissingUpdaterIsNeverLookedForOnThePath)
{
    TempDir dir;
    // Four words, but there is no updater.exe in the directory, only a decoy on PATH that leaves a
    // marker file if it is run.
    dir.Write(".version.upgrade", "a b c d\n");
    WriteScript(dir, "bin/updater.exe", "touch decoy-ran\n");
    // PATH is saved and restored, so the decoy directory does not reach later code in this
    // process.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.Path() / "bin").c_str(), 1);
    ReportLog log;
    HandOverToUpdater(); // returns: start-up goes on
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(log.Contains("Cant start the updater"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "decoy-ran"));
}
