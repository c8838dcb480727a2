// Screenshots under Xvfb of the common frame on the home screen, online against the scripted
// server and offline, and of its quit, error, wait and match-start boxes, checked by pixel
// probes of the built pictures.
#include "screens/frame/frame_app.h"
#include "ui/menu_button.h"
// Last: Xlib's macros would collide with gtest's names.
#include "x11_shot.h"

namespace {

const char* const kShotVariable = "TARNWICK_FRAME_SHOT";

// Colours of the frame's pictures (assets/pictures.txt).
constexpr CColour kTopBarBorder(0xFF8AA8D8u), kGold(0xFFC8A040u), kErrorBorder(0xFFC03030u),
    kRoversHome(0xFFC81E28u), kRoversAway(0xFFFFFFFFu), kMenuEdge(0xFF9CC0F0u);

using namespace x11shot;

// The shot's path with a name of its own for each further picture of the same run.
std::string Beside(const std::string& path, const std::string& suffix)
{
    std::string other = path;
    other.replace(other.rfind(".bmp"), 4, "-" + suffix + ".bmp");
    return other;
}

const std::vector<Probe> kFrameProbes = {
    {"top bar's top edge", 400, 0, kTopBarBorder},
    {"header plate's gold edge", 5, 30, kGold},
    {"home shirt", 227, 31, kRoversHome},
    {"away shirt", 265, 31, kRoversAway},
};

// The frame over the home screen as the client lays it out, so that nothing unplaced shows.
AppOptions ShotOptions()
{
    AppOptions options = FrameAppOptions();
    options.files["Layout/HomeScr.TXT"] = ReadFileBytes(std::string(TARNWICK_BINARY_DIR) + "/game/Layout/HomeScr.TXT");
    return options;
}

void OnlineShots(const std::string& path)
{
    FrameApp app(ShotOptions());
    app.Online();
    app.Server().Push("TIME|TIME=1031061900");
    ASSERT_TRUE(app.StepUntil([&] { return app.Text("TheTimeIs").rfind("SERVER TIME ", 0) == 0; }));
    ShootAndProbe(app.App(), kFrameProbes, path);

    auto* menu = dynamic_cast<CMenuBut*>(app.App().Object("MenuButton"));
    ASSERT_NE(menu, nullptr);
    app.Click("MenuButton");
    ASSERT_TRUE(app.StepUntil([&] { return menu->GetMenuState() == CMenuBut::Open; }));
    app.App().MouseMove(700, 500);
    SendEvent("OpenHelp", "Select a screen in the game and move to it");
    ShootAndProbe(app.App(),
                  {{"last menu entry's edge", 292, 64 + 27 * 9 + 13, kMenuEdge}, {"help bubble's edge", 450, 458, kGold}},
                  Beside(path, "menu-and-help"));
    SendEvent("CloseHelp", "");
    app.Click("MenuButton");
    ASSERT_TRUE(app.StepUntil([&] { return menu->GetMenuState() == CMenuBut::Closed; }));

    app.Click("QuitBut");
    ASSERT_TRUE(app.Visible("QuitBoxPopup"));
    ShootAndProbe(app.App(), {{"quit box's edge", 241, 300, kGold}}, Beside(path, "quit-box"));
    app.Click("QuitCancelBut");

    app.Server().Push("ERROR|MSG=Your offer could not be sent: the player has already signed elsewhere.|DEBUG=x");
    ASSERT_TRUE(app.StepUntil([&] { return app.Visible("ERROR_MESSAGE"); }));
    ShootAndProbe(app.App(), {{"error box's edge", 211, 300, kErrorBorder}}, Beside(path, "error-box"));
    app.Click("ERROR_MESSAGEButOk");
    ASSERT_FALSE(app.Visible("ERROR_MESSAGE"));

    SendEvent("OpenWait", "screenshot");
    ShootAndProbe(app.App(), {{"wait box's edge", 281, 300, kGold}}, Beside(path, "wait-box"));
    SendEvent("CloseWait", "screenshot");

    app.Server().Push("MATCHINIT|DELAY=90");
    ASSERT_TRUE(app.StepUntil([&] { return app.Visible("Start"); }));
    ShootAndProbe(app.App(), {{"match-start box's edge", 241, 300, kGold}}, Beside(path, "match-start-box"));
}

void OfflineShots(const std::string& path)
{
    FrameApp app(ShotOptions());
    app.Offline();
    ShootAndProbe(app.App(), kFrameProbes, path);
}

const char* ShotPath()
{
    const char* path = std::getenv(kShotVariable);
    return path != nullptr && path[0] != '\0' ? path : nullptr;
}

} // namespace

TEST(FrameScreenshotE2E, OnlineFrameAndItsBoxes)
{
    if (const char* path = ShotPath()) return OnlineShots(path);
    RunSelfUnderXvfb(kShotVariable, "FrameScreenshotE2E.OnlineFrameAndItsBoxes", "frame_online");
}

TEST(FrameScreenshotE2E, OfflineFrame)
{
    if (const char* path = ShotPath()) return OfflineShots(path);
    RunSelfUnderXvfb(kShotVariable, "FrameScreenshotE2E.OfflineFrame", "frame_offline");
}
