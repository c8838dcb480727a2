// The real client started the ways a new user can get it wrong: each says what is wrong on
// stderr without the trace, still opens its window, ends when it is closed, and leaves the
// user's files as they were.
#include "support/app_harness.h"
#include "support/client_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/wad_fixture.h"
#include "support/wait_until.h"
#include "support/xvfb.h"

#include <gtest/gtest.h>
#include "support/x_window.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The title the test looks for among the X server's windows, to know that the client has opened
// its window and to send that window the close request.
const char* const kTitle = "Tarnwick (VERSION 1.009)";
// Pause in milliseconds between searches for the window; with the 60000 ms limit below, that is up
// to about 1200 searches.
constexpr int kXPollMs = 50;

// Every regular file below root with its bytes, and every other entry with its type.
std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    // Keys are paths relative to root, so snapshots taken before and after a run compare directly;
    // client.log is left out because the client writes it during every run and it would always
    // differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string name = fs::relative(entry.path(), root).string();
        if (name == "client.log") continue;
        files[name] = EntryBytes(entry);
    }
    return files;
}

std::string GameArchive()
{
    // A small archive part with two files; the "archive part cut short" case writes these same
    // bytes less their last 300.
    WadFixturePart part;
    part.AddFile("Data\\readme.txt", "made by the test");
    part.AddFile("generic\\nographic.tga", MakeSolidTga(4, 4, CColour(0xFF808080u)));
    return part.Bytes();
}

// One way of starting the client; each entry's prepare runs in a fresh TempDir, so no case sees
// another's files.
struct Start {
    const char* what;
    // Lays out the user's files below the directory; returns the settings path to use.
    std::string (*prepare)(const TempDir& dir);
    const char* line; // expected on stderr; empty for none
    // Passed to StartClient; only the "no sound device" case names a driver other than "dummy".
    const char* audioDriver = "dummy";
};

std::string GoodGame(const TempDir& dir, bool picture = true, bool archive = true)
{
    // Without the picture, an unrelated file is written so the game folder still exists and only
    // the picture is missing.
    if (picture) dir.Write("game/kelvor.TGA", MakeSolidTga(80, 60, CColour(0xFF2080E0u)));
    else dir.Write("game/other.txt", "no picture here");
    // Left out when archive is false, so that the folder is otherwise complete.
    if (archive) dir.Write("game/WADFILE000.WAD", GameArchive());
    return (dir.Path() / "game").string();
}

std::string Settings(const TempDir& dir, const std::string& text)
{
    // Writes the text as registry.reg below the directory and returns that file's path for the
    // client.
    dir.Write("registry.reg", text);
    return (dir.Path() / "registry.reg").string();
}

const Start kStarts[] = {
    {"no settings file", [](const TempDir& dir) { return (dir.Path() / "nothing.reg").string(); },
     "tarnwick: no settings file "},
    {"unreadable settings file",
     [](const TempDir& dir) {
         // A plain file where the settings path needs a folder, so the settings path cannot be
         // read at all.
         dir.Write("plain", "a file where a folder should be");
         return (dir.Path() / "plain" / "registry.reg").string();
     },
     "tarnwick: cannot read the settings file "},
    {"settings path is a named pipe",
     [](const TempDir& dir) {
         std::string path = (dir.Path() / "registry.reg").string();
         ::mkfifo(path.c_str(), 0600);
         return path;
     },
     "is not a regular file"},
    {"settings path is a folder",
     [](const TempDir& dir) {
         // A folder with the settings file's name, which the expected message says is not a
         // regular file.
         fs::create_directory(dir.Path() / "registry.reg");
         return (dir.Path() / "registry.reg").string();
     },
     "is not a regular file"},
    {"no install directory value",
     [](const TempDir& dir) {
         GoodGame(dir);
         // The section is present but has no install directory value; the game folder is complete,
         // so only that value is at fault.
         return Settings(dir, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Tarnwick]\n\"FullScreen\"=dword:00000000\n");
     },
     "has no \"Install Dir\""},
    {"install directory missing",
     [](const TempDir& dir) { return Settings(dir, MakeSettingsFile((dir.Path() / "gone").string(), "Retail", false)); },
     "tarnwick: cannot use the install directory "},
    {"no loading picture",
     [](const TempDir& dir) { return Settings(dir, MakeSettingsFile(GoodGame(dir, false), "Retail", false)); },
     "tarnwick: no loading picture"},
    {"no archive part",
     [](const TempDir& dir) { return Settings(dir, MakeSettingsFile(GoodGame(dir, true, false), "Retail", false)); },
     "tarnwick: no archive part "},
    {"archive part cut short",
     [](const TempDir& dir) {
         // The game folder without an archive part, then a copy of the part less its last 300
         // bytes: the part exists, but its files are missing.
         std::string game = GoodGame(dir, true, false);
         std::string bytes = GameArchive();
         dir.Write("game/WADFILE000.WAD", bytes.substr(0, bytes.size() - 300));
         return Settings(dir, MakeSettingsFile(game, "Retail", false));
     },
     "WADFILE000.WAD; its files are missing"},
    {"no sound device",
     [](const TempDir& dir) { return Settings(dir, MakeSettingsFile(GoodGame(dir), "Retail", false)); },
     "tarnwick: no sound device", "no-such-driver"},
    {"plain-text proxy password",
     [](const TempDir& dir) {
         // Appends a comment line and a plain-text password and user; the expected line is empty,
         // so this start must print no "tarnwick: " line at all.
         return Settings(dir, MakeSettingsFile(GoodGame(dir), "Retail", false) +
                                  "; kept as written\n\"ProxyPass\"=\"hunter2\"\n\"ProxyUser\"=\"me\"\n");
     },
     ""},
};

} // namespace

TEST(FirstRunE2E, EachBrokenStartSaysWhatIsWrongAndStillRuns)
{
    // One private X server for every case; the client draws on it, and this process opens its own
    // connection to find and close the client's window.
    XvfbServer xvfb;
    ASSERT_FALSE(xvfb.Display().empty()) << "Xvfb did not start";
    Display* display = XOpenDisplay(xvfb.Display().c_str());
    ASSERT_NE(display, nullptr);
    // Without this, Xlib's default handler would end the test process on an X error, such as a
    // window that is gone between being found and being closed.
    XSetErrorHandler(IgnoreXErrors);

    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.what);
        TempDir dir;
        const std::string settings = start.prepare(dir);
        // Taken after prepare and before the client starts, so any file the client adds, removes
        // or changes shows in the comparison at the end.
        const auto before = Snapshot(dir.Path());
        const fs::path log = dir.Path() / "client.log";

        pid_t child = StartClient(xvfb.Display(), settings, log.string(), start.audioDriver);
        ASSERT_GE(child, 0);

        Window window = 0;
        Window root = DefaultRootWindow(display);
        // The lambda stores the window it finds, so the close request below uses it; on failure
        // the message shows the client's log.
        EXPECT_TRUE(WaitUntil([&] { return (window = FindWindowByName(display, root, kTitle)) != 0; }, 60000, kXPollMs))
            << "no window: " << ReadFileBytes(log);
        if (window != 0) SendCloseRequest(display, window);

        int status = 0;
        // Exit code 0 is required: a broken start still counts as a normal run that the user ends
        // by closing the window.
        EXPECT_TRUE(WaitForClientExit(child, &status, 60000)) << "the client hung";
        const std::string output = ReadFileBytes(log);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

        if (start.line[0] != '\0') {
            EXPECT_NE(output.find(start.line), std::string::npos) << output;
            // One line, naming the path it is about (settings problems name the settings file).
            size_t at = output.find("tarnwick: ");
            ASSERT_NE(at, std::string::npos);
            // If no newline follows, find returns npos and substr takes the rest of the output.
            std::string first = output.substr(at, output.find('\n', at) - at);
            // The sound message is about a driver rather than a file, so it is the one message not
            // required to name a path below the temporary directory.
            if (std::string(start.what) != "no sound device") {
                EXPECT_NE(first.find(dir.Path().string()), std::string::npos) << first;
            }
        } else {
            EXPECT_EQ(output.find("tarnwick: "), std::string::npos) << output;
        }

        auto after = Snapshot(dir.Path());
        // The client rewrites the settings file and adds a key file; after their contents are
        // checked, both changes are undone in the after map, so the comparison below covers every
        // other file.
        if (std::string(start.what) == "plain-text proxy password") {
            // The one change: the password in its protected form, and the key that protects it.
            const std::string text = after["registry.reg"];
            EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
            EXPECT_NE(text.find("\"ProxyPass\"=hex:"), std::string::npos) << text;
            EXPECT_NE(text.find("; kept as written\n"), std::string::npos) << text;
            EXPECT_NE(text.find("\"ProxyUser\"=\"me\""), std::string::npos) << text;
            // Only the password is rewritten; no other values are added to the file.
            EXPECT_EQ(text.find("\"ProxyHost\""), std::string::npos) << "only the password is written";
            EXPECT_TRUE(after.count("tarnwick.key"));
            after.erase("tarnwick.key");
            after["registry.reg"] = before.at("registry.reg");
        }
        // Byte for byte, the same files and entries as before the run, client.log apart.
        EXPECT_EQ(after, before);
    }
    XCloseDisplay(display);
}
