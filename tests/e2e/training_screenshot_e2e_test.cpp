// Screenshots under Xvfb of the training screen after a login against the scripted game
// world: the squad tab with every player's cycler, then the question about unsent changes,
// checked by pixel probes and saved for people to look at.
#include "support/game_world.h"
#include "ui/screen_manager.h"
#include "x11_shot.h"

namespace {

using namespace x11shot;

const char* const kShotVariable = "TARNWICK_TRAINING_SHOT";

void DrawAndProbe(const std::string& shotPath)
{
    gameworld::GameWorld world;
    // The stand-in frame would take the pointer over the whole picture.
    FindObject("CommonScr")->SetWidth(0);
    ASSERT_TRUE(world.LogIn());
    SwitchScreen("TrainingScr", "", "");
    ASSERT_TRUE(world.StepUntil([] { return FindObject("GroupLB0")->GetChildCount() == 17 * 7; }));
    SendEvent("Trning105Rht", "LUp");
    world.App().Step(2);

    const std::vector<Probe> page = {
        {"column labels", 126, 154, CColour(0xFF0C1C34u)},
        {"squad number cell of the first row", 126, 178, CColour(0xFF2D5A9Eu)},
        {"name cell of the first row", 290, 196, CColour(0xFFE8ECF4u)},
        {"panel side", 118, 152, CColour(0xFFC8A040u)},
    };
    ShootAndProbe(world.App(), page, shotPath);

    SendEvent("ChangeScreen", "HomeScr");
    world.App().Step(2);
    const std::vector<Probe> question = {
        {"question box", 206, 210, CColour(0xFF102040u)},
    };
    std::string second = shotPath;
    second.replace(second.rfind(".bmp"), 4, "-question.bmp");
    ShootAndProbe(world.App(), question, second);
}

} // namespace

TEST(TrainingScreenshotE2E, TheTrainingPageAndItsQuestionLookFinished)
{
    if (const char* shot = std::getenv(kShotVariable); shot != nullptr && shot[0] != '\0') {
        DrawAndProbe(shot);
        return;
    }
    RunSelfUnderXvfb(kShotVariable, "TrainingScreenshotE2E.TheTrainingPageAndItsQuestionLookFinished", "training");
}
