// Screenshots under Xvfb of the home page after a login against the scripted game world: the
// panels and the directory of managers, then with the pending-transfers pop-up open, checked
// by pixel probes and saved for people to look at.
#include "data/user_data.h"
#include "support/game_world.h"
#include "ui/screen_manager.h"
#include "x11_shot.h"

namespace {

using namespace x11shot;

const char* const kShotVariable = "TARNWICK_HOME_SHOT";

void DrawAndProbe(const std::string& shotPath)
{
    gameworld::GameWorld world;
    // The stand-in frame would take the pointer over the whole picture.
    FindObject("CommonScr")->SetWidth(0);
    ASSERT_TRUE(world.LogIn());
    SwitchScreen("HomeScr", "", "");
    ASSERT_TRUE(world.StepUntil([] { return *FindObject("Stad")->GetText() == "Kelvor Park"; }));
    ASSERT_TRUE(world.StepUntil([] { return FindObject("OnlineList")->GetChildCount() == 4; }));
    // All managers: a second row, whose manager is not online.
    SendEvent("Topbut", "LUp");
    ASSERT_TRUE(world.StepUntil([] { return FindObject("OnlineList")->GetChildCount() == 8; }));

    const std::vector<Probe> page = {
        {"directory column heading", 413, 108, CColour(0xFF0C1C34u)},
        {"mail icon of the first row", 632, 134, CColour(0xFFF0F0E0u)},
        {"call icon of an online manager", 680, 134, CColour(0xFF30A040u)},
        {"call icon of a manager offline", 680, 178, CColour(0xFF606060u)},
        {"message box", 780, 470, CColour(0xFFE8ECF4u)},
        {"directory side bar", 404, 74, CColour(0xFFC8A040u)},
    };
    ShootAndProbe(world.App(), page, shotPath);

    SendEvent("TranspendingBut", "LUp");
    world.Server().Push("TRANSFERBIDS");
    world.Server().Push("PLAYER|TEAM|TYPE|VALUE|ID|STATUS");
    world.Server().Push("201|20|+|1500|77|BID");
    world.Server().Push("102|30|-|750|78|CLUB");
    world.Server().Push(".");
    ASSERT_TRUE(world.StepUntil([] { return FindObject("TransPendingOutList")->GetChildCount() == 5; }));
    const std::vector<Probe> popUp = {
        {"value cell of the bid", 547, 167, CColour(0xFF2D5A9Eu)},
        {"pop-up panel", 28, 120, CColour(0xFF102040u)},
    };
    std::string second = shotPath;
    second.replace(second.rfind(".bmp"), 4, "-pending.bmp");
    ShootAndProbe(world.App(), popUp, second);
}

} // namespace

TEST(HomeScreenshotE2E, TheHomePageAndAPopUpLookFinished)
{
    if (const char* shot = std::getenv(kShotVariable); shot != nullptr && shot[0] != '\0') {
        DrawAndProbe(shot);
        return;
    }
    RunSelfUnderXvfb(kShotVariable, "HomeScreenshotE2E.TheHomePageAndAPopUpLookFinished", "home");
}
