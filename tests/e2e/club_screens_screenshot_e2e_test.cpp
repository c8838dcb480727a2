// Screenshots of the tactics and first-team screens on a private X server, with the own club
// logged in from the scripted game server, checked by pixel probes on the shirts, the rows and
// the pickers. The pictures go to <build>/screenshots for people to look at.
#include "screens/tactics/club_world.h"
#include "support/xvfb.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "x11_shot.h"

namespace {

// Shows the screen on the X server, saves it and checks the probes.
void ShootScreen(const std::string& screen, const std::string& file, const std::vector<x11shot::Probe>& probes,
                 const std::function<void(ClubWorld&)>& then = nullptr)
{
    XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "Xvfb did not start";
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ClubWorld w;
    ASSERT_TRUE(w.ok);
    w.Open(screen);
    if (then) then(w);
    const std::string dir = std::string(TARNWICK_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    x11shot::ShootAndProbe(w.App(), probes, dir + "/" + file);
}

} // namespace

TEST(TacticsScreenshotE2E, PickersAndShirtsDrawWhereTheLayoutPutsThem)
{
    ShootScreen("TacticsScr", "tactics.bmp",
                {
                    {"captain picker field", 260, 79, CColour(0xFF202C44u)},
                    {"formation picker field", 260, 529, CColour(0xFF202C44u)},
                    {"goalkeeper's shirt", 385 + 184 + 3, 140 + 250 - 50 + 15, CColour(kShirtColour)},
                    {"pitch between the lines", 385 + 20, 140 + 240, CColour(0xFF1F6C27u)},
                    {"labels column", 20, 300, CColour(0xFF11252Bu)},
                });
}

TEST(FirstTeamScreenshotE2E, RowsAndShirtsDrawWhereTheLayoutPutsThem)
{
    ShootScreen("FirstTeamScr", "first_team.bmp",
                {
                    {"number cell of the first row", 20 + 42 + 3, 102 + 3, CColour(0xFF1C3A6Au)},
                    {"name cell of the suspended centre back", 20 + 70 + 3, 102 + 4 * 27 + 3, CColour(0xFF8A2020u)},
                    {"name cell of the injured centre back", 20 + 70 + 3, 102 + 3 * 27 + 3, CColour(0xFF8A6410u)},
                    {"goalkeeper's shirt", 392 + 184 + 3, 139 + 250 - 50 + 15, CColour(kShirtColour)},
                    {"formation picker field", 540, 399, CColour(0xFF202C44u)},
                    {"reserve's name cell", 395 + 70 + 3, 456 + 3, CColour(0xFF16203Au)},
                });
}

TEST(FirstTeamScreenshotE2E, TheQuestionAboutUnsentChangesIsReadable)
{
    ShootScreen("FirstTeamScr", "first_team_question.bmp",
                {
                    {"question box", 190 + 10, 220 + 70, CColour(0xFF182848u)},
                    {"send button", 240 + 6, 310 + 14, CColour(0xFF2C552Cu)},
                    {"leave button", 430 + 6, 310 + 14, CColour(0xFF552C2Cu)},
                },
                [](ClubWorld& w) {
                    w.Click("2");
                    w.Click("16");
                    SwitchScreen("HomeScr", "", "");
                });
}
