// A screenshot under Xvfb of a test screen with one of each list, pop-up, scroll, choice, text
// and menu widget, checked by pixel probes to catch drawing regressions. The test runs itself
// again inside xvfb-run with SDL's real X11 video driver; that second run draws the screen,
// reads the window back from the X server, saves it as a BMP and probes it.
#include "platform/font.h"
#include "platform/window.h"
#include "ui/choice_buttons.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/menu_button.h"
#include "ui/popup.h"
#include "ui/scroll_bar.h"
#include "support/widget_files.h"

#include <SDL.h>
#include <gtest/gtest.h>
// After gtest: Xlib (also through SDL's window-system header) defines macros (None, Bool)
// that gtest's own names would collide with.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

const char* const kShotVariable = "TARNWICK_WIDGET_SHOT";

constexpr CColour kPanel(0xFF3050A0u), kDialogue(0xFFA05030u), kListBack(0xFFC03030u), kCell(0xFF30C030u),
    kDataBack(0xFF2020A0u), kCycler(0xFFC0C0C0u), kScreen(0xFF3060C0u);

bool FindInPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// 0xRRGGBB rows of the window as the X server shows it.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool TakeShot(Shot& shot)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(GetRenderWindow(), &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, 800, 600, AllPlanes, ZPixmap);
    bool ok = image != nullptr;
    if (ok) {
        shot.width = 800;
        shot.height = 600;
        shot.pixels.resize(800 * 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                shot.pixels[static_cast<size_t>(y) * 800 + x] = XGetPixel(image, x, y) & 0xFFFFFFu;
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return ok;
}

// A 24-bit BMP, bottom row first, for people to look at.
void SaveBmp(const Shot& shot, const std::string& path)
{
    int rowBytes = (shot.width * 3 + 3) & ~3;
    uint32_t size = 54 + static_cast<uint32_t>(rowBytes) * shot.height;
    std::string out(54, '\0');
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, shot.width, 4);
    put(22, shot.height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = shot.height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < shot.width; ++x) {
            uint32_t p = shot.At(x, y);
            row[x * 3] = static_cast<char>(p);
            row[x * 3 + 1] = static_cast<char>(p >> 8);
            row[x * 3 + 2] = static_cast<char>(p >> 16);
        }
        out += row;
    }
    std::ofstream(path, std::ios::binary) << out;
}

// Fills are blended, which may round a channel by one or two.
bool Near(uint32_t pixel, CColour want)
{
    auto close = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    return close((pixel >> 16) & 0xFF, want.R()) && close((pixel >> 8) & 0xFF, want.G()) &&
           close(pixel & 0xFF, want.B());
}

// The second run: one of each widget on the intro screen, drawn and presented on X11.
void DrawAndProbe(const std::string& shotPath)
{
    AppOptions options = MoreWidgetOptions();
    options.files["pics/dialog.TGA"] = MakeSolidTga(200, 100, kDialogue);
    options.files["pics/scroll_button.TGA"] = MakeSolidTga(100, 20, kCycler);
    options.files["pics/back.TGA"] = MakeSolidTga(800, 600, kScreen);
    WidgetApp w(options);
    CFont* font = GetFont("Plain");
    // Like every screen, a full-picture background first, so a redraw repaints what moved away.
    w.Add(new CStaticGraphic("Back", "pics\\back", 0, 0));

    auto* popup = w.Add(new CPopUp("Panel"));
    auto* picture = new CStaticGraphic("PanelPic", "pics\\panel", 20, 20);
    popup->AddChild(picture);

    auto* dialogue = w.Add(new CDialogue("Msg", "error", "ButOk=OK"));
    dialogue->SetGraphic("pics\\dialog");
    dialogue->SetPosition(400, 20);
    dialogue->GetChild(1)->SetPosition(420, 90);

    auto* list = w.Add(new CListBox("Lst", "", 1, kListBack));
    list->SetPosition(20, 250);
    list->SetHeight(150);
    for (int i = 0; i < 12; ++i)
        list->AddChild(new CMenuText("Row" + std::to_string(i), "Row", 60, 20, kCell, ""));
    auto* bar = w.Add(new CScrollListBox("Scrl", list));
    bar->GetUpButton()->SetPosition(230, 250);
    bar->GetDownButton()->SetPosition(230, 380);
    bar->GetThumb()->SetGraphic("pics\\thumb");
    bar->GetThumb()->SetPosition(230, 270);

    auto* table = w.Add(new CTableListBox("Tbl", "", 2, CColour(0u)));
    table->SetPosition(20, 420);
    table->SetHeight(80);
    for (int i = 0; i < 6; ++i)
        table->AddChild(new CMenuText("Tc" + std::to_string(i), "", 50, 20, kCell, ""));
    auto* running = w.Add(new CTextListBox("Run", "", 1, CColour(0u)));
    running->SetPosition(150, 520);
    running->SetHeight(40);
    running->AddChild(new CMenuText("Word", "", 40, 20, kDataBack, ""));

    auto* cycler = w.Add(new CListButton("Form", "Four,442,Five,451", "pics"));
    cycler->MoveBy(300, 450);
    w.Add(new CTabButtonA("TabA", "Grp", "A", font, 500, 300));
    w.Add(new CCheckBox("Tick", "", font, 550, 300));
    auto* data = w.Add(new CTextData("Data1", "REC", "NAME", "Plain", kDataBack));
    data->SetPosition(500, 400);

    auto* menu = w.Add(new CMenuBut());
    menu->SetPosition(700, 20);
    for (int i = 0; i < CMenuBut::kItemCount; ++i) menu->GetItem(i)->SetPosition(700, 50 + 25 * i);

    SwitchScreen("HomeScr", "", "");
    SwitchScreen("IntroScr", "", "");
    list->Arrange(0, 0);
    table->Arrange(0, 0);
    SendEvent("REC", "REC|NAME=Bob");
    SendEvent("Msg", "ChangeText=Saved");
    SendEvent("Msg", "TurnOn");
    // Straight to the event handler: the X server's own pointer events would interleave with
    // injected window events.
    g_ScreenEventHandler.OnMouseMove(710, 30);
    g_ScreenEventHandler.OnLButtonDown();
    g_ScreenEventHandler.OnLButtonUp();
    for (int i = 0; i < CMenuBut::kItemCount; ++i) Frame();
    ASSERT_EQ(menu->GetMenuState(), CMenuBut::Open);

    struct Probe {
        const char* what;
        int x, y;
        CColour colour;
    } probes[] = {
        {"picture in the pop-up", 30, 30, kPanel},
        {"dialogue", 410, 30, kDialogue},
        {"dialogue's OK button", 425, 95, kPlaceholderColour},
        {"list box back colour", 200, 380, kListBack},
        {"menu text cell", 30, 255, kCell},
        {"scroll thumb", 240, 280, kThumbColour},
        {"scroll arrow", 240, 390, kPlaceholderColour},
        {"table cell", 90, 425, kCell},
        {"cycler field", 350, 460, kCycler},
        {"data text back colour", 550, 415, kDataBack},
        {"last menu entry", 705, 50 + 25 * 9 + 5, kPlaceholderColour},
        {"screen background", 790, 590, kScreen},
        {"where the thumb was before the track was fitted", 240, 5, kScreen},
    };
    Shot shot;
    bool allRight = false;
    for (int attempt = 0; attempt < 50 && !allRight; ++attempt) {
        w.App().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!TakeShot(shot)) continue;
        allRight = true;
        for (const Probe& p : probes) allRight = allRight && Near(shot.At(p.x, p.y), p.colour);
    }
    ASSERT_EQ(shot.width, 800) << "no picture of the window";
    SaveBmp(shot, shotPath);
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(shot.At(p.x, p.y), p.colour))
            << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

} // namespace

TEST(WidgetScreenshotE2E, OneOfEachWidgetDrawsWhereItShould)
{
    if (const char* shot = std::getenv(kShotVariable); shot != nullptr && shot[0] != '\0') {
        DrawAndProbe(shot);
        return;
    }
    if (!FindInPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";

    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string dir = std::string(TARNWICK_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    std::string shotPath = dir + "/widgets.bmp";
    std::string log = dir + "/widgets.log";
    std::filesystem::remove(shotPath);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setpgid(0, 0); // so that a hung run can be ended with its X server
        ::setenv(kShotVariable, shotPath.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::string filter = "--gtest_filter=WidgetScreenshotE2E.OneOfEachWidgetDrawsWhereItShould";
        ::execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24", self.c_str(), filter.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    bool ended = false;
    while (!(ended = ::waitpid(child, &status, WNOHANG) == child) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!ended) {
        ::kill(-child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    std::string output = ReadText(log);
    ASSERT_TRUE(ended) << "the run under Xvfb did not end\n" << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(shotPath));
}
