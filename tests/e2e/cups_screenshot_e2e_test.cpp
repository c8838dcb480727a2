// Screenshots under Xvfb of the seven cups and fixtures layouts with rows from the scripted
// server, the fixtures menu and the arrange-friendly pop-up, checked by pixel probes of the
// built pictures.
#include "screens/cups/cups_app.h"

#include <gtest/gtest.h>

#include "x11_shot.h"

namespace {

// When ShotFolder finds this variable, the test draws into that folder. Otherwise the variable is
// handed to RunShotsUnderXvfb along with this test's name.
const char* const kShotVariable = "TARNWICK_CUPS_SHOT";

// Colours of the pictures (assets/pictures.txt).
constexpr CColour kGold(0xFFC8A040u), kMenuEdge(0xFF9CC0F0u), kScoreFace(0xFFF0F2F6u), kPanelEdge(0xFF8090B0u);

using xshot::Probe;


// ShootWhenRight steps the app between attempts. Afterwards each probe is checked again against
// the saved shot, so a failure names the probe, its position and the colour found, in hex.
void ShootAndProbe(CupsApp& app, const std::string& path, const std::vector<Probe>& probes)
{
    xshot::Shot shot;
    ASSERT_TRUE(xshot::ShootWhenRight([&] { app.App().Step(); }, probes, path, shot, 50)) << "no picture of the window";
    for (const Probe& p : probes)
        EXPECT_TRUE(xshot::Near(shot.At(p.x, p.y), p.colour))
            << path << ": " << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

// Fills the shown list of the current screen and waits for the rebuild.
void Fill(CupsApp& app, const std::string& division, const std::string& round, const std::string& team1,
          const std::string& team2)
{
    // The wait ends only when a cell of the shown tab reads ListTime=16:00. That cell comes from
    // the rows pushed here, so the screen has rebuilt from this data rather than from older rows.
    app.Server().Push("TIME|TIME=2000000000");
    app.PushTable("RESULTS|DIVISION=" + division, kResultHeader,
                  {"11|" + division + "|" + round + "|1015340400|" + team1 + "|" + team2 +
                       "|PENS|1001 1001|1020|720 3420|2040|N N|O|2|2|5|4|2|2",
                   "12|" + division + "|" + round + "|1015340400|104|105|NORMAL|1004||1000||||1|0||||"});
    app.PushTable("FIXTURES|DIVISION=" + division, kFixtureHeader,
                  {"21|" + division + "|" + round + "|1015340400|106|101|OK",
                   "22|" + division + "|" + round + "|1015344000|107|108|OK"});
    const int tab = app.Screen()->GetShownTab();
    ASSERT_TRUE(app.StepUntil([&] {
        for (const std::string& cell : app.Cells(tab))
            if (cell == "ListTime=16:00") return true;
        return false;
    }));
    for (int i = 0; i < 5; ++i) app.App().Step();
}

// Probes shared by every screen. The list backdrop's edge is at y 400 on cup screens and at y 350
// on the others.
std::vector<Probe> Common(bool cup)
{
    std::vector<Probe> probes = {
        {"title box's gold edge", 20, 120, kGold},
        {"list backdrop's gold edge", 20, cup ? 400 : 350, kGold},
        {"fixtures menu button's edge", 8, 80, kMenuEdge},
    };
    return probes;
}

void LayoutShots(const std::string& dir)
{
    CupsApp app("UTC", 1015340400, true);
    app.Online(CupsLoginChain());
    const struct {
        const char* screen;
        const char* division;
        const char* round;
        bool cup;
    } screens[] = {
        {"CupEnglishScr", "EN", "1 1", true}, {"CupEuroScr", "EU", "1 2", true}, {"CupLeagueScr", "LC", "1", true},
        {"FixtureScr", "D1", "1", false},     {"FriendlyScr", "FR", "1", false}, {"CharityScr", "CS", "1", false},
    };
    for (const auto& s : screens) {
        app.Enter(s.screen);
        // Each screen must first request its own division's fixtures, so that the tables pushed by
        // Fill answer that request.
        ASSERT_TRUE(app.Server().WaitForLine(testnet::Pattern("GETFIXTURES\\|DIVISION=" + std::string(s.division) + ".*")));
        Fill(app, s.division, s.round, "101", "102");
        std::vector<Probe> probes = Common(s.cup);
        // The first match row's home-side face, below the heading row when there is one.
        const int listTop = s.cup ? 314 : 216;
        // Worked example: cup round "1 1" is longer than one character, so the probe lands at 314
        // + 35 + 4 = 353. FixtureScr's round "1" gives 216 + 0 + 4 = 220.
        probes.push_back({"first score row's face", 33, listTop + (std::string(s.round).size() > 1 ? 35 : 0) + 4, kScoreFace});
        ShootAndProbe(app, dir + "/cups_" + s.screen + ".bmp", probes);
    }

    app.Enter("CupChampionScr");
    app.Click("RoundTab2");
    // Round tab 2 makes the screen request round 2's league table. Its rows are pushed before
    // Fill, so both the table and the results are present when the shot is taken.
    ASSERT_TRUE(app.Server().WaitForLine("GETLEAGUETABLE|DIVISION=CL|ROUND=2"));
    app.PushTable("LEAGUETABLE|DIVISION=CL", kTableHeader,
                  {"2|1|1|101|3|2|1|0|5|2|7", "2|1|2|102|3|1|1|1|4|4|4", "2|1|3|103|3|1|0|2|3|5|3",
                   "2|1|4|104|3|0|0|3|1|8|0"});
    Fill(app, "CL", "2 1", "101", "102");
    ShootAndProbe(app, dir + "/cups_CupChampionScr.bmp", Common(true));

    app.Enter("FriendlyScr");
    SendEvent("FriendlyPopup", "Setteam=105");
    app.Click("ArrangeFriendlyBut");
    app.Server().Push("FIXTURESLOT|TIME=1015365600 1015452000 1015538400");
    // The shot waits until FriendlyAccept2 is shown, meaning the offered slots from FIXTURESLOT
    // have become rows in the pop-up.
    ASSERT_TRUE(app.StepUntil([&] { return app.Shown("FriendlyAccept2") != nullptr; }));
    ShootAndProbe(app, dir + "/cups_friendly_popup.bmp",
                  {{"pop-up's gold edge", 151, 300, kGold}, {"offer row's team face", 300, 304, kScoreFace},
                   {"opponent field's edge", 400, 224, kPanelEdge}});
}

} // namespace

TEST(CupsScreenshotE2E, SevenLayoutsMenuAndFriendlyPopup)
{
    // When the folder variable is set, this process draws the shots. Otherwise the run is handed
    // to RunShotsUnderXvfb with this test's full name and the name of its log file.
    if (const char* dir = x11shot::ShotFolder(kShotVariable)) return LayoutShots(dir);
    x11shot::RunShotsUnderXvfb(kShotVariable, "CupsScreenshotE2E.SevenLayoutsMenuAndFriendlyPopup", "cups.log");
}
