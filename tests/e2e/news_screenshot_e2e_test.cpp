// Screenshots under Xvfb of a news page filled in two columns from the scripted server and of
// the offline sample's own division page, checked by pixel probes of the built pictures and
// the story boxes' marker bars.
#include "screens/news/news_app.h"

#include <gtest/gtest.h>

#include "x11_shot.h"

namespace {

// Set to a folder, this variable marks the run under Xvfb that takes the pictures; unset, each
// test starts that run itself.
const char* const kShotVariable = "TARNWICK_NEWS_SHOT";

// Colours of the pictures (assets/pictures.txt) and of the first two story boxes.
constexpr CColour kGold(0xFFC8A040u), kBoxBody(0xFF24344Eu), kFirstBar(0xFFFA0000u), kSecondBar(0xFF006400u),
    kThirdBar(0xFF0F148Cu);

using xshot::Probe;

// Steps the news app rather than a match world while waiting, and checks the probes with Near's
// own tolerance.
void ShootAndProbe(NewsApp& app, const std::string& path, const std::vector<Probe>& probes)
{
    xshot::Shot shot;
    ASSERT_TRUE(xshot::ShootWhenRight([&] { app.App().Step(); }, probes, path, shot, 50)) << "no picture of the window";
    for (const Probe& p : probes)
        EXPECT_TRUE(xshot::Near(shot.At(p.x, p.y), p.colour))
            << path << ": " << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

// The list's corner (assets/Layout/NewsScr.TXT) and the box's width.
constexpr int kListX = 24, kListY = 228, kBoxWidth = 356;

// Boxes in the right column start one box width over: the second bar is probed at 24 + 356 + 8 =
// 388, 15 below the list's top at 243.
std::vector<Probe> TwoColumns()
{
    return {
        {"title box's gold edge", 20, 120, kGold},
        {"rule under the tabs", 400, 185, kGold},
        {"first box's bar, left", kListX + 8, kListY + 15, kFirstBar},
        {"second box's bar, right", kListX + kBoxWidth + 8, kListY + 15, kSecondBar},
        {"first box's dark body", kListX + kBoxWidth - 6, kListY + 40, kBoxBody},
    };
}

void OnlineShot(const std::string& dir)
{
    NewsApp app;
    app.LogIn("D1");
    app.Enter("NewsScr");
    // The stories are pushed only after the client has asked for the news, so they answer that
    // request.
    ASSERT_TRUE(app.Server().WaitForLine("GETNEWS|TIME=01033898400"));
    app.PushStory("D1", "Rovers turn it round",
                  "Tarnwick Rovers came from behind to beat Brackley Heath 2-1 at home. Dean Fairley levelled "
                  "with a header before Liam Jessop struck the winner with eight minutes left.");
    app.PushStory("D1", "Oswin Park clear out", "Oswin Park Rangers have placed three players on the list.");
    app.PushStory("D1", "Stand closure", "The east stand closes for two home matches while its roof is mended.");
    // Page 2 is the division page; three boxes there mean all three stories have been laid out.
    ASSERT_TRUE(app.StepUntil([&] { return app.Page(2).size() == 3; }));
    std::vector<Probe> probes = TwoColumns();
    const CScreenObject* third = app.Box(2, 2);
    ASSERT_NE(third, nullptr);
    // The second story is shorter than the first, so the third box lands in the right column at 24
    // + 356 = 380.
    EXPECT_EQ(third->GetX(), kListX + kBoxWidth) << "the third box goes under the shorter second";
    // The third bar's height depends on the boxes above it, so its probe is taken from the box's
    // own position.
    probes.push_back({"third box's bar", third->GetX() + 8, third->GetY() + 15, kThirdBar});
    ShootAndProbe(app, dir + "/news_online.bmp", probes);
}

void OfflineShot(const std::string& dir)
{
    NewsApp app;
    // The offline page comes from the built game's copy of MYNEWS.TXT, written into the app's own
    // data first.
    app.WriteFile("Data/MYNEWS.TXT", ReadFileBytes(std::string(TARNWICK_BINARY_DIR) + "/game/Data/MYNEWS.TXT"));
    g_MyTeam.DIVISION = "1ST DIVISION";
    app.Offline();
    // Any notice that pops up when going offline is dismissed so that it does not cover the news
    // page.
    if (app.Visible("Unpop")) app.Click("UNOK");
    app.Enter("NewsScr");
    ASSERT_TRUE(app.StepUntil([&] { return app.Page(2).size() == 3; }));
    ShootAndProbe(app, dir + "/news_offline.bmp", TwoColumns());
    app.Click("Tab0");
    ASSERT_TRUE(app.StepUntil([&] { return app.Page(0).size() == 3; }));
    // The colours go on from the boxes made before.
    ShootAndProbe(app, dir + "/news_offline_general.bmp",
                  {{"title box's gold edge", 20, 120, kGold},
                   {"fourth box made, left", kListX + 8, kListY + 15, CColour(0xFF640096u)},
                   {"fifth box made, right", kListX + kBoxWidth + 8, kListY + 15, CColour(0xFFFF6400u)}});
}

} // namespace

TEST(NewsScreenshotE2E, TwoColumnPageOnline)
{
    // Inside the Xvfb run the shot is taken; otherwise this test runs again under Xvfb, logging to
    // news_online.log.
    if (const char* dir = x11shot::ShotFolder(kShotVariable)) return OnlineShot(dir);
    x11shot::RunShotsUnderXvfb(kShotVariable, "NewsScreenshotE2E.TwoColumnPageOnline", "news_online.log");
}

TEST(NewsScreenshotE2E, OfflineSample)
{
    if (const char* dir = x11shot::ShotFolder(kShotVariable)) return OfflineShot(dir);
    x11shot::RunShotsUnderXvfb(kShotVariable, "NewsScreenshotE2E.OfflineSample", "news_offline.log");
}
