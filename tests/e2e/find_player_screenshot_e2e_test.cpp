// Screenshots under Xvfb of the find-player screen after a login against the scripted game
// world: the criteria and a scout's result rows by shot stopping, then the rows sorted by
// price; checked by pixel probes and saved for people to look at.
#include "support/game_world.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"
#include "x11_shot.h"

namespace {

using namespace x11shot;

const char* const kShotVariable = "TARNWICK_FIND_SHOT";

void DrawAndProbe(const std::string& shotPath)
{
    gameworld::GameWorld world;
    // The stand-in frame would take the pointer over the whole picture.
    FindObject("CommonScr")->SetWidth(0);
    ASSERT_TRUE(world.LogIn());
    world.Server().Push("PLAYER");
    world.Server().Push("ID|TEAM|NAME|POSITION|AGE|PRICE|SKILL|EU_STATUS|SHOTSTOPPING");
    world.Server().Push("301|20|Tam Ives|ST CF|24|250|59|Y|71");
    world.Server().Push("302|99|Ugo Prell|GK|31|1500|61|N|40");
    world.Server().Push("303|20|Vic Ashe|CM|19|25000|100|Y|55");
    world.Server().Push("304|10|Wes Orme|LB|27|1000000|65|Y|88");
    world.Server().Push(".");
    SwitchScreen("FPlyrScr", "", "");
    world.App().Step(2);
    // The longest attribute's name heads its column.
    for (int i = 0; i < 9; ++i) SendEvent("AttrButRht", "LUp");
    SendEvent("ScoutBut", "LUp");
    world.Server().Push("SCOUTRESULT|PLAYERS=301 302 303 304");
    CScreenObject* results = FindObject("FPlyrScr")->FindChild("Results");
    ASSERT_TRUE(world.StepUntil([results] { return results->GetChildCount() == 4 * 8; }));
    world.App().Step(2);

    // Rows from y 344, 22 high; columns from x 30: name 140, EU 30, position 36, skill 44,
    // age 40, attribute 116, club 170, price 124.
    const std::vector<Probe> page = {
        {"nationality drop-down", 130 + 25, 116 + 21, CColour(0xFF202C44u)},
        {"status drop-down, its arrows outside", 616 + 4, 140 + 12, CColour(0xFF202C44u)},
        {"name box", 410, 292, CColour(0xFFF4F4F4u)},
        {"name column button", 32, 322, CColour(0xFF203C6Au)},
        {"name cell of the first row", 30 + 130, 344 + 18, CColour(0xFF1C3A6Au)},
        {"club cell of the second row", 436 + 164, 366 + 18, CColour(0xFF24447Au)},
        {"price cell of the last row", 606 + 4, 410 + 18, CColour(0xFF2A5A2Au)},
    };
    ShootAndProbe(world.App(), page, shotPath);

    SendEvent("But7", "LUp");
    world.App().Step(2);
    std::string second = shotPath;
    second.replace(second.rfind(".bmp"), 4, "-by-price.bmp");
    ShootAndProbe(world.App(), {{"price cell of the first row", 606 + 4, 344 + 18, CColour(0xFF2A5A2Au)}}, second);
}

} // namespace

TEST(FindPlayerScreenshotE2E, TheCriteriaAndResultRowsLookFinished)
{
    if (const char* shot = std::getenv(kShotVariable); shot != nullptr && shot[0] != '\0') {
        DrawAndProbe(shot);
        return;
    }
    RunSelfUnderXvfb(kShotVariable, "FindPlayerScreenshotE2E.TheCriteriaAndResultRowsLookFinished", "find_player");
}
