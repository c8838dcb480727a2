// Screenshots under Xvfb of the common frame on the home screen, online against the scripted
// server and offline, and of its quit, error, wait and match-start boxes, checked by pixel
// probes of the built pictures.
#include "screens/frame/frame_app.h"
#include "ui/menu_button.h"

#include <gtest/gtest.h>

#include "support/x11_shot.h"

namespace {

const char* const kShotVariable = "TARNWICK_FRAME_SHOT";

// Colours of the frame's pictures (assets/pictures.txt).
constexpr CColour kTopBarBorder(0xFF8AA8D8u), kGold(0xFFC8A040u), kErrorBorder(0xFFC03030u),
    kRoversHome(0xFFC81E28u), kRoversAway(0xFFFFFFFFu), kMenuEdge(0xFF9CC0F0u);

using xshot::Probe;

void ShootAndProbe(FrameApp& app, const std::string& path, const std::vector<Probe>& probes)
{
    xshot::Shot shot;
    ASSERT_TRUE(xshot::ShootWhenRight([&] { app.App().Step(); }, probes, path, shot, 50)) << "no picture of the window";
    for (const Probe& p : probes)
        EXPECT_TRUE(xshot::Near(shot.At(p.x, p.y), p.colour))
            << path << ": " << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

const std::vector<Probe> kFrameProbes = {
    {"top bar's top edge", 400, 0, kTopBarBorder},
    {"header plate's gold edge", 5, 30, kGold},
    {"home shirt", 227, 31, kRoversHome},
    {"away shirt", 265, 31, kRoversAway},
};

void OnlineShots(const std::string& dir)
{
    FrameApp app;
    app.Online();
    app.Server().Push("TIME|TIME=1031061900");
    ASSERT_TRUE(app.StepUntil([&] { return app.Text("TheTimeIs").rfind("SERVER TIME ", 0) == 0; }));
    ShootAndProbe(app, dir + "/frame_online.bmp", kFrameProbes);

    auto* menu = dynamic_cast<CMenuBut*>(app.App().Object("MenuButton"));
    ASSERT_NE(menu, nullptr);
    app.Click("MenuButton");
    ASSERT_TRUE(app.StepUntil([&] { return menu->GetMenuState() == CMenuBut::Open; }));
    app.App().MouseMove(700, 500);
    SendEvent("OpenHelp", "Select a screen in the game and move to it");
    ShootAndProbe(app, dir + "/frame_menu_and_help.bmp",
                  {{"last menu entry's edge", 292, 64 + 27 * 9 + 13, kMenuEdge}, {"help bubble's edge", 450, 458, kGold}});
    SendEvent("CloseHelp", "");
    app.Click("MenuButton");
    ASSERT_TRUE(app.StepUntil([&] { return menu->GetMenuState() == CMenuBut::Closed; }));

    app.Click("QuitBut");
    ASSERT_TRUE(app.Visible("QuitBoxPopup"));
    ShootAndProbe(app, dir + "/frame_quit_box.bmp", {{"quit box's edge", 241, 300, kGold}});
    app.Click("QuitCancelBut");

    app.Server().Push("ERROR|MSG=Your offer could not be sent: the player has already signed elsewhere.|DEBUG=x");
    ASSERT_TRUE(app.StepUntil([&] { return app.Visible("ERROR_MESSAGE"); }));
    ShootAndProbe(app, dir + "/frame_error_box.bmp", {{"error box's edge", 211, 300, kErrorBorder}});
    app.Click("ERROR_MESSAGEButOk");
    ASSERT_FALSE(app.Visible("ERROR_MESSAGE"));

    SendEvent("OpenWait", "screenshot");
    ShootAndProbe(app, dir + "/frame_wait_box.bmp", {{"wait box's edge", 281, 300, kGold}});
    SendEvent("CloseWait", "screenshot");

    app.Server().Push("MATCHINIT|DELAY=90");
    ASSERT_TRUE(app.StepUntil([&] { return app.Visible("Start"); }));
    ShootAndProbe(app, dir + "/frame_match_start_box.bmp", {{"match-start box's edge", 241, 300, kGold}});
}

void OfflineShots(const std::string& dir)
{
    FrameApp app;
    app.Offline();
    ShootAndProbe(app, dir + "/frame_offline.bmp", kFrameProbes);
}

void RunShots(const char* test, const std::string& name)
{
    if (!xshot::FindInPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = std::string(TARNWICK_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    const xshot::XvfbRun run = xshot::RunUnderXvfb(std::string("FrameScreenshotE2E.") + test, kShotVariable, dir,
                                                   dir + "/" + name + ".log");
    ASSERT_TRUE(run.ended) << "the run under Xvfb did not end\n" << run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
}

const char* ShotDir()
{
    const char* dir = std::getenv(kShotVariable);
    return dir != nullptr && dir[0] != '\0' ? dir : nullptr;
}

} // namespace

TEST(FrameScreenshotE2E, OnlineFrameAndItsBoxes)
{
    if (const char* dir = ShotDir()) return OnlineShots(dir);
    RunShots("OnlineFrameAndItsBoxes", "frame_online");
}

TEST(FrameScreenshotE2E, OfflineFrame)
{
    if (const char* dir = ShotDir()) return OfflineShots(dir);
    RunShots("OfflineFrame", "frame_offline");
}
