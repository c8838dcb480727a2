// Screenshots under Xvfb of the league tables screen: a division with every zone from the
// scripted server, the discipline and top-scorer pop-ups, and the sample copy offline,
// checked by pixel probes of the built pictures.
#include "screens/tables/tables_app.h"

#include <gtest/gtest.h>

#include "x11_shot.h"

namespace {

const char* const kShotVariable = "TARNWICK_TABLES_SHOT";

// Colours of the pictures (assets/pictures.txt).
constexpr CColour kGold(0xFFC8A040u), kBoxFace(0xFF141C2Au), kPointsFace(0xFF22324Cu), kClose(0xFFC03030u),
    kButtonEdge(0xFFA0D8B8u);

using xshot::Probe;

void ShootAndProbe(TablesApp& app, const std::string& path, const std::vector<Probe>& probes)
{
    xshot::Shot shot;
    ASSERT_TRUE(xshot::ShootWhenRight([&] { app.App().Step(); }, probes, path, shot, 50)) << "no picture of the window";
    for (const Probe& p : probes)
        EXPECT_TRUE(xshot::Near(shot.At(p.x, p.y), p.colour))
            << path << ": " << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

// The table's own boxes on its first row: the club box and the points box, away from texts.
std::vector<Probe> TableProbes()
{
    return {{"title box's gold edge", 21, 120, kGold},
            {"first row's club box", 300, 222, kBoxFace},
            {"first row's points box", 618, 222, kPointsFace},
            {"list's gold bottom bar", 400, 496, kGold}};
}

// A pop-up's frame and close button, and the button beside the one clicked (which the pointer
// lights up) whole where the frame is widest.
std::vector<Probe> PopUpProbes(bool scorers)
{
    return {{"pop-up frame's gold edge", 141, 300, kGold},
            {"close button", 626, 126, kClose},
            scorers ? Probe {"worst discipline button's top edge", 600, 513, kButtonEdge}
                    : Probe {"top goal scorers button's top edge", 200, 513, kButtonEdge}};
}

void Shots(const std::string& dir)
{
    {
        TablesApp app;
        app.OnlineInD1();
        app.EnterOnline();
        // Division one from top to bottom: blue, green, plain and red rows; the own club fourth.
        std::vector<std::string> rows;
        const char* clubs[] = {"20", "30", "20", "10", "30", "20", "30", "20", "30", "20", "30", "20",
                               "30", "20", "30", "20", "30", "20", "30", "20", "30", "20", "30", "20"};
        for (int p = 1; p <= 24; ++p)
            rows.push_back("D1|" + std::to_string(p) + "|" + clubs[p - 1] + "|20|" + std::to_string(16 - p / 2) + "|3|" +
                           std::to_string(1 + p / 2) + "|" + std::to_string(44 - p) + "|" + std::to_string(12 + p) + "|" +
                           std::to_string(51 - p) + "|WWDLWL|" + (p == 1 ? "C" : p == 24 ? "" : "N"));
        app.PushTableRows(rows);
        ASSERT_TRUE(app.StepUntilRows(1, 24));
        ShootAndProbe(app, dir + "/tables_online_top.bmp", TableProbes());
        // Scrolled to the bottom, where the red rows are.
        app.Screen()->GetDivisionList(1)->Arrange(100, 0);
        app.Screen()->Redraw();
        ShootAndProbe(app, dir + "/tables_online_bottom.bmp", TableProbes());
        app.Screen()->GetDivisionList(1)->Arrange(0, 0);
        app.Screen()->Redraw();

        app.Server().Push("DISCIPLINE|BEST=601 602|DIVISION=D1|WORST=501 502");
        ASSERT_TRUE(app.StepUntil([&] { return app.Server().WaitForLine("GETPLAYER|ID=602", testnet::Millis(0)); }));
        app.App().Step();
        app.Click("DiscpBut");
        ShootAndProbe(app, dir + "/tables_discipline.bmp", PopUpProbes(false));
        app.Click("CloseDBut");
        app.Click("GoalsBut");
        ShootAndProbe(app, dir + "/tables_scorers.bmp", PopUpProbes(true));
    }
}

void OfflineShot(const std::string& dir)
{
    TablesApp app(SampleOptions());
    app.OfflineIn("1ST DIVISION");
    app.Enter("TablesScr");
    ASSERT_TRUE(app.StepUntilRows(1, 16));
    ShootAndProbe(app, dir + "/tables_offline.bmp", TableProbes());
    app.Click("GoalsBut");
    ShootAndProbe(app, dir + "/tables_offline_scorers.bmp", PopUpProbes(true));
}

} // namespace

TEST(TablesScreenshotE2E, ZonesAndBothPopUps)
{
    if (const char* dir = x11shot::ShotFolder(kShotVariable)) return Shots(dir);
    x11shot::RunShotsUnderXvfb(kShotVariable, "TablesScreenshotE2E.ZonesAndBothPopUps", "tables_zones.log");
}

TEST(TablesScreenshotE2E, OfflineSample)
{
    if (const char* dir = x11shot::ShotFolder(kShotVariable)) return OfflineShot(dir);
    x11shot::RunShotsUnderXvfb(kShotVariable, "TablesScreenshotE2E.OfflineSample", "tables_offline.log");
}
