// Screenshots under Xvfb of the team-of-the-week screen after a login against the scripted
// game world: a premiership team of clubs with shirts, names on their light boxes (one name
// and one club too long for their box), then a division of one player and ten empty places;
// checked by pixel probes and saved for people to look at.
#include "support/game_world.h"
#include "ui/screen_manager.h"
#include "x11_shot.h"

#include <thread>

namespace {

using namespace x11shot;

const char* const kShotVariable = "TARNWICK_TOW_SHOT";

// Clubs of the sample world whose shirts the pictures hold.
const char* const kClubs[][2] = {{"104", "Stennick Town"}, {"105", "Quayle Harbour"}, {"106", "Brackley Heath"},
                                 {"102", "Hollin Bridge United"}};

void DrawAndProbe(const std::string& shotPath)
{
    AppOptions options = gameworld::WorldOptions();
    options.files["Data/TEAMID.TXT"] = "10,Tarnwick Rovers,20,Hollin Bridge United,30,Marrowgate Athletic,104,"
                                       "Stennick Town,105,Quayle Harbour,106,Brackley Heath,102,Hollin Bridge United\n";
    std::string& players = options.files["Data/PLAYERID.TXT"];
    players.replace(players.find("Surname111"), 10, "Featherstonehaugh-Cholmondeley");
    gameworld::GameWorld world(options);
    // The stand-in frame would take the pointer over the whole picture.
    FindObject("CommonScr")->SetWidth(0);
    ASSERT_TRUE(world.LogIn());
    for (const auto& club : kClubs)
        world.Server().Push(std::string("TEAM|ID=") + club[0] + "|NAME=" + club[1] + "|NATIONALITY=EN|DIVISION=DP");

    std::thread server([&world] {
        if (!world.Server().WaitForLine("GETTOW|DIVISION=DC")) return;
        world.Server().Push("TOW|DIVISION=DP|PLAYERS=101 102 103 104 105 106 107 108 109 110 111|"
                            "TEAMS=104 104 105 105 105 106 106 106 104 105 102");
        world.Server().Push("TOW|DIVISION=D1|PLAYERS=112|TEAMS=106");
        for (const char* code : {"D2", "D3", "DC"})
            world.Server().Push(std::string("TOW|DIVISION=") + code + "|PLAYERS=|TEAMS=");
    });
    SwitchScreen("TeamOfWeekScr", "", "");
    server.join();
    world.App().Step(2);

    // The layout: the keeper's box at 305,454, four defenders at y 356, shirts 6,4 into a box.
    const std::vector<Probe> team = {
        {"keeper's box, left of the texts", 305 + 42, 454 + 46, CColour(0xFFEEF2E6u)},
        {"keeper's shirt (Stennick Town)", 305 + 6 + 17, 454 + 4 + 21, CColour(0xFFF0C820u)},
        {"first defender's shirt (Stennick Town)", 17 + 6 + 17, 356 + 4 + 21, CColour(0xFFF0C820u)},
        {"last midfielder's shirt (Stennick Town)", 593 + 6 + 17, 258 + 4 + 21, CColour(0xFFF0C820u)},
        {"title bar", 30, 80, CColour(0xFF203C6Au)},
    };
    ShootAndProbe(world.App(), team, shotPath);

    // A click on the "division one" tab.
    world.App().LeftClick(171 + 74, 110 + 16);
    world.App().Step(2);
    const std::vector<Probe> division = {
        {"keeper's shirt (Brackley Heath)", 305 + 6 + 17, 454 + 4 + 21, CColour(0xFFE07020u)},
        {"an empty place's box", 17 + 42, 356 + 46, CColour(0xFFEEF2E6u)},
    };
    std::string second = shotPath;
    second.replace(second.rfind(".bmp"), 4, "-division-one.bmp");
    ShootAndProbe(world.App(), division, second);
}

} // namespace

TEST(TeamOfWeekScreenshotE2E, TheTeamOnThePitchLooksFinished)
{
    if (const char* shot = std::getenv(kShotVariable); shot != nullptr && shot[0] != '\0') {
        DrawAndProbe(shot);
        return;
    }
    RunSelfUnderXvfb(kShotVariable, "TeamOfWeekScreenshotE2E.TheTeamOnThePitchLooksFinished", "team_of_week");
}
