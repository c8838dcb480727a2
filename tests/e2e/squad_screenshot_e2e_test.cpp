// Screenshots under Xvfb of the squad screen after a login against the scripted game world:
// the table sorted by name, then by skill with the column highlighted, checked by pixel
// probes and saved for people to look at.
#include "support/game_world.h"
#include "ui/screen_manager.h"
#include "x11_shot.h"

namespace {

using namespace x11shot;

const char* const kShotVariable = "TARNWICK_SQUAD_SHOT";

void DrawAndProbe(const std::string& shotPath)
{
    gameworld::GameWorld world;
    // The stand-in frame would take the pointer over the whole picture.
    FindObject("CommonScr")->SetWidth(0);
    ASSERT_TRUE(world.LogIn());
    SwitchScreen("SquadScr", "", "");
    ASSERT_TRUE(world.StepUntil([] { return FindObject("Players")->GetChildCount() == 17 * 20; }));
    world.App().Step(2);

    const std::vector<Probe> page = {
        {"column labels", 32, 118, CColour(0xFF0C1C34u)},
        {"squad number cell of the first row", 32, 160, CColour(0xFF2D5A9Eu)},
        {"name cell of the first row", 200, 170, CColour(0xFFE8ECF4u)},
        {"skill cell of the last row shown", 271, 557, CColour(0xFFE8ECF4u)},
        {"panel behind the table", 20, 300, CColour(0xFF0C1C34u)},
    };
    ShootAndProbe(world.App(), page, shotPath);

    SendEvent("Button1", "LUp");
    world.App().Step(2);
    const std::vector<Probe> sorted = {
        {"highlighted skill cell", 271, 160, CColour(0xFFF0D070u)},
        {"position cell", 218, 170, CColour(0xFFD0D8F0u)},
    };
    std::string second = shotPath;
    second.replace(second.rfind(".bmp"), 4, "-skill.bmp");
    ShootAndProbe(world.App(), sorted, second);
}

} // namespace

TEST(SquadScreenshotE2E, TheSquadTableLooksFinished)
{
    if (const char* shot = std::getenv(kShotVariable); shot != nullptr && shot[0] != '\0') {
        DrawAndProbe(shot);
        return;
    }
    RunSelfUnderXvfb(kShotVariable, "SquadScreenshotE2E.TheSquadTableLooksFinished", "squad");
}
