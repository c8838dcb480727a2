// The video widget on a screen of the headless application, with clips made by ffmpeg and the
// movie clock driven by the test.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/movie.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"
#include "ui/video_object.h"
#include "support/widget_app.h"

namespace {

uint32_t g_FakeNow = 0;
uint32_t FakeClock()
{
    return g_FakeNow;
}

constexpr int kFrames = 20; // at 10 frames a second

// Grey of frame n (from 1): luma 16 + (n - 1) * 10.
int Grey(int frame)
{
    return (frame - 1) * 10 * 255 / 219;
}

class VideoTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
        m_App = std::make_unique<WidgetApp>();
        const auto movies = m_App->App().InstallDir() / "movies";
        std::filesystem::create_directories(movies);
        ASSERT_TRUE(MakeMovie((movies / "clip.bik").string(), 64, 48, 10, kFrames, false));
        g_FakeNow = 1000;
        SetMovieClock(FakeClock);
    }
    void TearDown() override { SetMovieClock(nullptr); }

    CVideoObject* AddVideo(bool loop, bool viaBackBuffer, const char* file = "movies\\clip.bik", int x = 50,
                           int y = 60)
    {
        auto* video = m_App->Add(new CVideoObject("Intro", file, loop, viaBackBuffer, false));
        video->SetX(x);
        video->SetY(y);
        return video;
    }
    // One main-loop pass with the movie clock a frame later.
    void Pass()
    {
        m_App->App().Step();
        g_FakeNow += 100;
    }
    int GreyAt(int x, int y) { return m_App->App().BackBufferPixel(x, y).G(); }

    std::unique_ptr<WidgetApp> m_App;
};

} // namespace

TEST_F(VideoTest, PlaysThroughTheBackBufferAndEndsOnce)
{
    CVideoObject* video = AddVideo(false, true);
    SendEvent("Intro", "START");
    ASSERT_TRUE(video->IsOpen());
    EXPECT_EQ(video->GetWidth(), 64);
    EXPECT_EQ(video->GetHeight(), 48);
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_NEAR(GreyAt(50 + 32, 60 + 24), Grey(5), 4);
    EXPECT_TRUE(m_App->TakeEvents().size() == 1) << "only the START so far";
    for (int i = 5; i < kFrames; ++i) Pass();
    EXPECT_FALSE(video->IsOpen());
    EXPECT_EQ(m_App->TakeEvents(), (Events{"VideoEnds=movies\\clip.bik"}));
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_TRUE(m_App->TakeEvents().empty());
}

TEST_F(VideoTest, LoopingMovieReportsEveryPassAndRestartDoesNot)
{
    CVideoObject* video = AddVideo(true, true);
    SendEvent("Intro", "START");
    m_App->TakeEvents();
    for (int i = 0; i < 2 * kFrames; ++i) Pass();
    EXPECT_TRUE(video->IsOpen());
    EXPECT_EQ(m_App->TakeEvents(), (Events{"VideoEnds=movies\\clip.bik", "VideoEnds=movies\\clip.bik"}));

    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_EQ(GetVideoFrameNumber(video->GetMovie()), 6);
    SendEvent("Intro", "START");
    EXPECT_EQ(GetVideoFrameNumber(video->GetMovie()), 1);
    Pass();
    EXPECT_NEAR(GreyAt(50 + 32, 60 + 24), Grey(1), 4);
    EXPECT_EQ(m_App->TakeEvents(), (Events{"Intro=START"}));
}

TEST_F(VideoTest, EscapeEndsAndHidingClosesSilently)
{
    CVideoObject* video = AddVideo(false, true);
    SendEvent("Intro", "START");
    Pass();
    m_App->App().KeyDown(VK_ESCAPE);
    Pass();
    EXPECT_FALSE(video->IsOpen());
    EXPECT_EQ(m_App->TakeEvents(), (Events{"Intro=START", "VideoEnds=movies\\clip.bik"}));
    m_App->App().KeyUp(VK_ESCAPE);

    SendEvent("Intro", "START");
    Pass();
    video->Hide();
    EXPECT_FALSE(video->IsOpen());
    video->Show();
    for (int i = 0; i < kFrames; ++i) Pass();
    EXPECT_EQ(m_App->TakeEvents(), (Events{"Intro=START"}));

    // STOP closes without an end report; SetVideo switches the file.
    SendEvent("Intro", "START");
    SendEvent("Intro", "STOP");
    EXPECT_FALSE(video->IsOpen());
    video->SetVideo("movies\\other.bik", false);
    EXPECT_EQ(video->GetMovieFile(), "movies\\other.bik");
    Pass();
    EXPECT_EQ(m_App->TakeEvents(), (Events{"Intro=START", "Intro=STOP"}));
}

TEST_F(VideoTest, MissingMovieEndsAtOnceWithOnePlaceholder)
{
    CVideoObject* video = AddVideo(false, true, "movies\\absent.bik");
    SendEvent("Intro", "START");
    EXPECT_FALSE(video->IsOpen());
    ASSERT_EQ(video->GetChildCount(), 1);
    EXPECT_EQ(video->GetChild(0)->GetName(), "Intro");
    Pass();
    EXPECT_EQ(m_App->TakeEvents(), (Events{"Intro=START", "VideoEnds=movies\\absent.bik"}));
    SendEvent("Intro", "START");
    EXPECT_EQ(video->GetChildCount(), 1) << "one placeholder is enough";
    Pass();
    Pass();
    EXPECT_EQ(m_App->TakeEvents(), (Events{"Intro=START", "VideoEnds=movies\\absent.bik"}));

    // The placeholder takes a still picture in the movie's place.
    SendEvent("Intro", "ChangeGraphic=stills\\none");
    EXPECT_EQ(static_cast<CStaticGraphic*>(video->GetChild(0))->GetGraphicName(), "stills\\none");
}

TEST_F(VideoTest, MovieReachingPastTheBackBufferIsClipped)
{
    const auto movies = m_App->App().InstallDir() / "movies";
    ASSERT_TRUE(MakeMovie((movies / "big.bik").string(), 320, 240, 10, 4, false));
    CVideoObject* video = AddVideo(false, true, "movies\\big.bik", 700, 500);
    SendEvent("Intro", "START");
    ASSERT_TRUE(video->IsOpen());
    for (int i = 0; i < 3; ++i) Pass();
    EXPECT_NEAR(GreyAt(799, 599), Grey(3), 4);
    EXPECT_NEAR(GreyAt(700, 500), Grey(3), 4);
}

// Either way a movie is made, its frames reach the window only through the screen's draw: a
// later sibling over part of it is never painted over, not even when something beside it
// redraws and the frame is copied again.
class VideoCoverTest : public VideoTest, public testing::WithParamInterface<bool> {
protected:
    // The cover's blue, not a grey of the movie (0xRRGGBB; the fill may round a step).
    static bool IsCoverBlue(uint32_t rgb) { return (rgb & 0xFFu) > 240 && ((rgb >> 8) & 0xFFu) < 16 && (rgb >> 16 & 0xFFu) < 16; }
};

TEST_P(VideoCoverTest, WhatLiesOverAMovieStaysOverItInTheBackBufferAndTheWindow)
{
    auto* ticker = m_App->Add(new CTextObject("Ticker", "", "Plain", CColour(0xFF00A000u), CColour(0u), 40, 70, 20,
                                              10, false, ""));
    CVideoObject* video = AddVideo(false, GetParam());
    m_App->Add(new CTextObject("Cover", "", "Plain", CColour(0xFF0000FFu), CColour(0u), 90, 70, 30, 30, false, ""));
    SendEvent("Intro", "START");
    ASSERT_TRUE(video->IsOpen());
    for (int i = 1; i <= 5; ++i) {
        Pass();
        ticker->Redraw();
        EXPECT_TRUE(IsCoverBlue(m_App->App().BackBufferPixel(100, 80).m_Value)) << "pass " << i;
        EXPECT_TRUE(IsCoverBlue(WindowPixel(100, 80))) << "pass " << i;
    }
    EXPECT_NEAR(GreyAt(70, 90), Grey(5), 4) << "the movie itself shows beside the cover";
}

INSTANTIATE_TEST_SUITE_P(BothWays, VideoCoverTest, testing::Bool());
