// Screenshots under Xvfb of the diary: a month online with fixtures, results and cup rounds
// from the scripted server, and the shipped sample month working offline, checked by pixel
// probes of the built pictures.
#include "screens/diary/diary_world.h"

#include "x11_shot.h"

namespace {

const char* const kShotVariable = "TARNWICK_DIARY_SHOT";

// Colours of the pictures (assets/pictures.txt).
constexpr CColour kGold(0xFFC8A040u), kDateFace(0xFFF0F2F6u), kTimeFace(0xFF1C2C4Cu), kOpponentFace(0xFFF6F7FAu),
    kCompetitionFace(0xFFE6EAF2u);

using xshot::Probe;

void ShootAndProbe(DiaryWorld& diary, const std::string& path)
{
    // The right-hand ends of the first visible row's four cells, where no text reaches.
    const std::vector<Probe> probes = {
        {"title box's gold edge", 330, 170, kGold},
        {"event list backdrop's gold edge", 20, 400, kGold},
        {"day grid backdrop's gold edge", 20, 170, kGold},
        {"date cell's face", 125, 288, kDateFace},
        {"time cell's face", 185, 288, kTimeFace},
        {"opponent cell's face", 525, 288, kOpponentFace},
        {"competition cell's face", 741, 288, kCompetitionFace},
    };
    xshot::Shot shot;
    ASSERT_TRUE(xshot::ShootWhenRight([&] { diary.App().Step(); }, probes, path, shot, 50)) << "no picture of the window";
    for (const Probe& p : probes)
        EXPECT_TRUE(xshot::Near(shot.At(p.x, p.y), p.colour))
            << path << ": " << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

// The world's clubs and the sample's, so that both months name their opponents.
AppOptions ShotOptions()
{
    AppOptions options = WithSampleClub(gameworld::WorldOptions());
    const std::string game = std::string(TARNWICK_BINARY_DIR) + "/game/Data/";
    options.files["Data/TEAMID.TXT"] =
        "10,Tarnwick Rovers,20,Hollin Bridge United,30,Marrowgate Athletic," + ReadFileBytes(game + "TEAMID.TXT");
    options.files["Data/MYDIARY.TXT"] = ReadFileBytes(game + "MYDIARY.TXT");
    return options;
}

void OnlineShot(const std::string& dir)
{
    DiaryWorld diary("UTC", kNoon5March, ShotOptions());
    ASSERT_TRUE(diary.LogIn());
    ASSERT_TRUE(diary.EnterAndWaitForMonth());
    ASSERT_TRUE(diary.PushUntil(
        {Results({Result("D1", "", March(2, 15), "20", "10", "2", "1"), Result("EN", "2", March(4, 19, 45), "10", "30", "3", "0")}),
         Fixtures({Fixture("501", "D1", "", "1015340400", "10", "20"), Fixture("502", "EN", "3", March(9, 15), "30", "10"),
                   Fixture("503", "D1", "", March(16, 15), "30", "10")})},
        [&] { return diary.EventCount() == 8 + 5; }));
    ASSERT_TRUE(diary.StepUntil([&] { return !diary.Screen()->IsBusy(); }));
    diary.Click("2d");
    ShootAndProbe(diary, dir + "/diary_online.bmp");
}

// Its own process: a session online would keep its own month and club over the sample's.
void OfflineShot(const std::string& dir)
{
    DiaryWorld diary("UTC", kNoon5March, ShotOptions());
    diary.GoOffline();
    diary.EnterOffline();
    ASSERT_EQ(diary.EventCount(), 9u);
    ShootAndProbe(diary, dir + "/diary_offline.bmp");
}

} // namespace

TEST(DiaryScreenshotE2E, OnlineMonth)
{
    if (const char* dir = x11shot::ShotFolder(kShotVariable)) return OnlineShot(dir);
    x11shot::RunShotsUnderXvfb(kShotVariable, "DiaryScreenshotE2E.OnlineMonth", "diary_online.log");
}

TEST(DiaryScreenshotE2E, OfflineSample)
{
    if (const char* dir = x11shot::ShotFolder(kShotVariable)) return OfflineShot(dir);
    x11shot::RunShotsUnderXvfb(kShotVariable, "DiaryScreenshotE2E.OfflineSample", "diary_offline.log");
}
