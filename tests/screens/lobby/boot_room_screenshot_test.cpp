// Pictures of the lobby for people: the main panel with the message of the day, and the search
// panel with five result rows and the information box. The test runs itself again under
// xvfb-run with SDL's X11 driver; that run drives the lobby against the scripted servers,
// saves what the window shows under <build>/screenshots and probes a few pixels.
#include "lobby_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Names the environment variable that switches the test between its two roles. When it is set and
// not empty, the process draws and saves the pictures itself. Otherwise it launches itself again
// under xvfb-run with the variable set, so that the child run takes the drawing branch instead of
// forking once more.
const char* const kShotDir = "TARNWICK_LOBBY_SHOTS";

// Splits PATH at each ':' and asks whether any non-empty directory holds an executable of that
// name. An unset PATH gives an empty stream, so the answer is false.
bool OnPath(const std::string& program)
{
    std::stringstream dirs(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// The window as last presented, as a 24-bit BMP (bottom row first).
void SaveWindow(const std::string& path)
{
    // 800 × 3 = 2400 bytes per row is already a multiple of four, so no row padding is written.
    // The 54-byte header is the 14-byte file header plus the 40-byte info header, giving a file
    // size of 54 + 2400 × 600 = 1,440,054.
    constexpr int kWidth = 800, kHeight = 600, kRow = kWidth * 3;
    std::string out(54, '\0');
    // Writes v into `bytes` bytes at offset `at`, low byte first, as the format's little-endian
    // fields require.
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at + size_t(i)] = char(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    // The header fields are the total size, the pixel data offset, the info header size, the width
    // and height, one plane and 24 bits per pixel. The fields left at zero mean no compression.
    put(2, 54 + kRow * kHeight, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, kWidth, 4);
    put(22, kHeight, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // A positive height in the header means the bottom row is stored first, so y counts down from
    // 599.
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x) {
            // The pixel is read as 0xRRGGBB, so its low byte is blue. Appending low byte first
            // gives the blue, green, red order that the format stores.
            const uint32_t p = WindowPixel(x, y);
            out += {char(p), char(p >> 8), char(p >> 16)};
        }
    // The temporary stream is flushed and closed at the end of the statement. A file that cannot
    // be opened is not reported here.
    std::ofstream(path, std::ios::binary) << out;
}

// One pixel to check: what it shows, where it is, the expected colour and the allowed difference
// per channel.
struct Probe {
    std::string what;
    int x, y;
    uint32_t colour;  // 0xRRGGBB
    int tolerance;    // per channel; blended fills round
};

void ExpectProbes(const std::vector<Probe>& probes)
{
    for (const Probe& p : probes) {
        const uint32_t seen = WindowPixel(p.x, p.y);
        bool near = true;
        // Each channel is compared on its own. For example, seen 0xC9A13F against 0xC8A040 with
        // tolerance 2 differs by 1, 1 and 1, so the probe passes.
        for (int shift : {0, 8, 16}) near = near && std::abs(int((seen >> shift) & 0xFF) - int((p.colour >> shift) & 0xFF)) <= p.tolerance;
        EXPECT_TRUE(near) << p.what << " at " << p.x << "," << p.y << ": " << std::hex << seen;
    }
}

// Its only method runs in the child process under Xvfb, against the scripted lobby.
class LobbyScreenshot : public LobbyTest {
protected:
    void DrawAndProbe(const std::string& dir)
    {
        std::string rows;
        // After entry with a three-part message of the day, the lobby expects the three list
        // requests and answers them together. It then expects a search for the first level, 13.
        TestScript script = EnteredLobbyScript(kBossInfo,
                                               "MOTD|MSG=Welcome back to the boot room!^The winter transfer window "
                                               "opens on Monday.^Cup draw tonight at eight.")
                                .Expect("GAL")
                                .Expect("GAD")
                                .Expect("GAC")
                                .Send({"AL|PYRA=13,14,15", "AD|DIV=DP,D1,D2,D3,DC", "AC|CAL=7,8|CAN=Weekday,Weekend"})
                                .Expect("CS|PYRA=13");
        // Six rows, one more than the panel shows, then CSC to end the search.
        const char* const found[] = {
            "CSR|CLID=103|WDID=5|WDNO=12|WDNM=Alpha|PYRA=13|DIV=2|DPOS=3|POP=45|BUDG=2599",
            "CSR|CLID=108|WDID=6|WDNO=4|WDNM=Brea|PYRA=13|DIV=1|DPOS=17|POP=90|BUDG=12345",
            "CSR|CLID=111|WDID=5|WDNO=12|WDNM=Alpha|PYRA=14|DIV=3|DPOS=1|POP=15|BUDG=640",
            "CSR|CLID=105|WDID=7|WDNO=31|WDNM=Corrin|PYRA=15|DIV=5|DPOS=22|POP=70|BUDG=1800",
            "CSR|CLID=114|WDID=8|WDNO=2|WDNM=Dunmore|PYRA=13|DIV=4|DPOS=9|POP=35|BUDG=1020",
            "CSR|CLID=110|WDID=8|WDNO=2|WDNM=Dunmore|PYRA=13|DIV=4|DPOS=12|POP=55|BUDG=990",
            "CSC",
        };
        for (const char* line : found) script.Send(line);
        TestServer lobby(script);
        EnterLobby(lobby);
        // Steps enough times for the message of the day to arrive and be drawn before the first
        // save.
        m_App->Step(20);
        SaveWindow(dir + "/bootroom_main.bmp");
        ExpectProbes({
            {"message box border", 191, 300, 0xC8A040, 2},
            {"title box", 236, 30, 0x0C2A1A, 2},
            {"side scaffold border", 5, 300, 0xC8A040, 2},
        });

        Click("MotDOkBut");
        Click("FindBut");
        ASSERT_TRUE(StepUntil([&] { return Label("SDbut") == "ANY" && Label("SLbut") == "Bronze I"; }));
        Click("SearchBut");
        ASSERT_TRUE(StepUntil([&] { return !Screen()->IsSearching(); }));
        // Typed after the search has ended, so it changes only what the box shows and sends no
        // request.
        TypeInto("WorldTxt", "Alpha");
        m_App->Step(5);
        SaveWindow(dir + "/bootroom_results.bmp");
        // An INFO cell is named WorldInfo, then the world id, '|' and the club id. This click
        // opens the information box of club 103.
        Click("WorldInfo5|103");
        m_App->Step(5);
        SaveWindow(dir + "/bootroom_search.bmp");
        // Each row has five cells, so child 0 is the first row's first cell and child 20 (4 × 5)
        // is the fifth row's first cell. Each strip is probed 18 pixels below the cell's top.
        CScreenObject* firstCell = Widget("Available")->GetChild(0);
        CScreenObject* lastRow = Widget("Available")->GetChild(20);
        ExpectProbes({
            {"first club strip", firstCell->GetX(), firstCell->GetY() + 18, 0x6080C0, 2},
            {"fifth club strip", lastRow->GetX(), lastRow->GetY() + 18, 0x6080C0, 2},
            {"info box", 200, 340, 0x182848, 2},
        });
        EXPECT_EQ(Cells("Available").size(), 25u);

        Click("ICancelBut");
        m_App->MouseMove(400, 250);
        SendEvent("OpenHelp", Widget("SearchBut")->GetHelpText());
        m_App->Step(5);
        SaveWindow(dir + "/bootroom_help.bmp");
        ExpectProbes({{"help bubble border", 51, 200, 0xC8A040, 2}});
    }
};

TEST_F(LobbyScreenshot, MainPanelAndSearchPanel)
{
    // The child run, with the directory chosen by the parent.
    if (const char* dir = std::getenv(kShotDir); dir != nullptr && dir[0] != '\0') {
        DrawAndProbe(dir);
        return;
    }
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = std::string(TARNWICK_BINARY_DIR) + "/screenshots";
    fs::create_directories(dir);
    const std::string log = dir + "/bootroom.log";
    // The child runs this same binary, filtered to this one test.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child gets its own process group, forces SDL's X11 video driver and dummy audio, and
    // points leak checking at a suppression file.
    if (child == 0) {
        ::setpgid(0, 0);  // so that a hung run can be ended with its X server
        ::setenv(kShotDir, dir.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The X11 driver's session bus keeps a buffer for the life of the process.
        const std::string lsan = std::string("suppressions=") + TARNWICK_SOURCE_DIR + "/tests/e2e/lsan.supp";
        ::setenv("LSAN_OPTIONS", lsan.c_str(), 1);
        // The child's stdout and stderr go to the log, so the parent can show the inner run's
        // output. If exec fails, _exit leaves without running the forked copy's exit handlers.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24", self.c_str(),
                 "--gtest_filter=LobbyScreenshot.MainPanelAndSearchPanel", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // Polls waitpid without blocking, so a hung child cannot block the test for ever.
    const bool ended = WaitUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 180000, 50);
    // Because the child made its own group, kill(-child) also reaches xvfb-run and whatever it
    // started. The blocking waitpid then reaps the child.
    if (!ended) {
        ::kill(-child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    const std::string output = ReadFileBytes(log);
    ASSERT_TRUE(ended) << "the run under Xvfb did not end\n" << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    // Exit status 0 alone is not enough, since a filter that matched no test would also end with
    // 0.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(dir + "/bootroom_main.bmp"));
    EXPECT_TRUE(fs::exists(dir + "/bootroom_results.bmp"));
    EXPECT_TRUE(fs::exists(dir + "/bootroom_search.bmp"));
}

} // namespace
