// Movies made by ffmpeg at test time: opening by content, frame count, decoding into the
// display format, going to a frame, frame timing on an injected clock, drawing flags, clipped
// copies, and files that are no movie.
#include <gtest/gtest.h>

#include "platform/movie.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "support/media_files.h"
#include "support/report_log.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

uint32_t g_FakeNow = 0;
uint32_t FakeClock()
{
    return g_FakeNow;
}

struct MovieCloser {
    void operator()(CMovie* m) const { CloseVideo(m); }
};
using MoviePtr = std::unique_ptr<CMovie, MovieCloser>;

class MovieTest : public testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 48, kFps = 10, kFrames = 20;

    void SetUp() override
    {
        if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
        ASSERT_TRUE(MakeMovie((m_Dir.Path() / "clip.bik").string(), kWidth, kHeight, kFps, kFrames, false));
        g_FakeNow = 5000;
        SetMovieClock(FakeClock);
    }
    void TearDown() override { SetMovieClock(nullptr); }

    // The grey level of the current frame, read back through a copy.
    static int Level(CMovie* movie)
    {
        std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4, 0);
        CopyVideoFrame(movie, pixels.data(), kWidth * 4, kWidth, kHeight, 0, 0);
        const uint8_t* p = &pixels[(size_t(kHeight / 2) * kWidth + kWidth / 2) * 4];
        EXPECT_EQ(p[3], 255) << "opaque";
        return p[1];
    }
    // Frame n (from 1) has the luma 16 + (n - 1) * 10, which is the grey (n - 1) * 10 * 255 / 219.
    static int Expected(int frame) { return (frame - 1) * 10 * 255 / 219; }

    TempDir m_Dir;
};

} // namespace

TEST_F(MovieTest, OpensByContentWithSizeAndFrameCount)
{
    MoviePtr movie(OpenVideo("clip.bik"));
    ASSERT_NE(movie, nullptr);
    int w = 0, h = 0;
    GetVideoSize(movie.get(), &w, &h);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(GetVideoFrameCount(movie.get()), kFrames);
    EXPECT_EQ(GetVideoFrameNumber(movie.get()), 1);
    EXPECT_EQ(g_MovieSurfaceFormat, kFormatBGRA32);
}

TEST_F(MovieTest, DecodesEveryFrameInOrderAndGoesToFrames)
{
    MoviePtr movie(OpenVideo("clip.bik"));
    ASSERT_NE(movie, nullptr);
    for (int frame = 1; frame <= kFrames; ++frame) {
        ASSERT_TRUE(DecodeVideoFrame(movie.get())) << frame;
        EXPECT_NEAR(Level(movie.get()), Expected(frame), 4) << "frame " << frame;
    }
    EXPECT_FALSE(DecodeVideoFrame(movie.get())) << "nothing after the last frame";

    for (int frame : {13, 2, 7, 20, 1}) {
        GotoVideoFrame(movie.get(), frame);
        EXPECT_EQ(GetVideoFrameNumber(movie.get()), frame);
        ASSERT_TRUE(DecodeVideoFrame(movie.get())) << frame;
        EXPECT_NEAR(Level(movie.get()), Expected(frame), 4) << "after going to frame " << frame;
    }
    GotoVideoFrame(movie.get(), 0);
    EXPECT_EQ(GetVideoFrameNumber(movie.get()), 1);
    GotoVideoFrame(movie.get(), 999);
    EXPECT_EQ(GetVideoFrameNumber(movie.get()), kFrames);
}

TEST_F(MovieTest, FramesComeWhenDueAndTheLastEndsTheMovie)
{
    SetWindowActive(false); // no drawing to the window in this test
    MoviePtr movie(OpenVideo("clip.bik"));
    ASSERT_NE(movie, nullptr);
    bool draw = false;
    EXPECT_FALSE(PlayVideoFrame(movie.get(), &draw, 0, 0)) << "the first frame is due at once";
    EXPECT_EQ(g_MovieWaiting, 0);
    EXPECT_EQ(GetVideoFrameNumber(movie.get()), 2);

    draw = true;
    g_FakeNow += 99;
    EXPECT_FALSE(PlayVideoFrame(movie.get(), &draw, 0, 0));
    EXPECT_FALSE(draw) << "not due: nothing to draw";
    EXPECT_EQ(g_MovieWaiting, 1);
    EXPECT_EQ(GetVideoFrameNumber(movie.get()), 2);

    g_FakeNow += 1; // 100 ms at 10 frames a second
    EXPECT_FALSE(PlayVideoFrame(movie.get(), &draw, 0, 0));
    EXPECT_EQ(g_MovieWaiting, 0);
    EXPECT_EQ(GetVideoFrameNumber(movie.get()), 3);
    EXPECT_NEAR(Level(movie.get()), Expected(2), 4);

    // A late caller gets one frame per call, each due at once, until the last one.
    g_FakeNow += 10000;
    int steps = 0;
    bool finished = false;
    while (!finished && steps < 100) {
        finished = PlayVideoFrame(movie.get(), &draw, 0, 0);
        ++steps;
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(steps, kFrames - 2);
    EXPECT_NEAR(Level(movie.get()), Expected(kFrames), 4);

    // Back to the start, the clock starts again from now.
    GotoVideoFrame(movie.get(), 0);
    EXPECT_FALSE(PlayVideoFrame(movie.get(), &draw, 0, 0));
    EXPECT_NEAR(Level(movie.get()), Expected(1), 4);
    EXPECT_FALSE(PlayVideoFrame(movie.get(), &draw, 0, 0));
    EXPECT_EQ(g_MovieWaiting, 1);
}

TEST_F(MovieTest, DrawFlagFollowsTheWindowState)
{
    MoviePtr movie(OpenVideo("clip.bik"));
    ASSERT_NE(movie, nullptr);
    bool draw = false;
    // Inactive window: the flag flips on every decoded frame.
    SetWindowActive(false);
    for (bool expected : {true, false, true}) {
        g_FakeNow += 100;
        PlayVideoFrame(movie.get(), &draw, 0, 0);
        EXPECT_EQ(draw, expected);
    }
    // Active window: a false flag asks the caller to draw; a true one means the movie drew
    // the frame itself, and the flag is cleared.
    SetWindowActive(true);
    draw = false;
    g_FakeNow += 100;
    PlayVideoFrame(movie.get(), &draw, 0, 0);
    EXPECT_TRUE(draw);
    g_FakeNow += 100;
    PlayVideoFrame(movie.get(), &draw, 0, 0);
    EXPECT_FALSE(draw);
    SetWindowActive(false);
}

TEST_F(MovieTest, CopiesAreClippedToTheDestination)
{
    MoviePtr movie(OpenVideo("clip.bik"));
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(DecodeVideoFrame(movie.get()));
    const int level = Level(movie.get());
    constexpr int W = 100, H = 80;
    struct Case {
        int x, y;
    };
    // Past the right, the bottom, both, the top-left, and entirely outside.
    for (Case c : {Case{70, 10}, Case{10, 60}, Case{90, 70}, Case{-30, -20}, Case{W, 0}, Case{0, -kHeight}}) {
        // Exactly the destination's bytes: any write past them is caught by AddressSanitizer.
        auto pixels = std::make_unique<uint8_t[]>(size_t(W) * H * 4);
        std::fill_n(pixels.get(), size_t(W) * H * 4, uint8_t(1));
        CopyVideoFrame(movie.get(), pixels.get(), W * 4, W, H, c.x, c.y);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool inside = x >= c.x && x < c.x + kWidth && y >= c.y && y < c.y + kHeight;
                const uint8_t* p = &pixels[(size_t(y) * W + x) * 4];
                if (inside) ASSERT_NEAR(p[1], level, 4) << c.x << "," << c.y << " at " << x << "," << y;
                else ASSERT_EQ(p[1], 1) << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

TEST_F(MovieTest, FilesThatAreNoMovieGiveNoHandle)
{
    m_Dir.Write("movies/noise.bik", std::string(4096, '\x5A'));
    m_Dir.Write("movies/empty.bik", "");
    ReportLog log;
    for (const char* name : {"movies\\missing.bik", "movies\\noise.bik", "movies\\empty.bik"}) {
        EXPECT_EQ(OpenVideo(name), nullptr) << name;
        EXPECT_TRUE(log.Contains(std::string("Cant open movie ") + name)) << name;
    }
    bool draw = false;
    EXPECT_TRUE(PlayVideoFrame(nullptr, &draw, 0, 0));
    CloseVideo(nullptr);
}

TEST_F(MovieTest, SoundIsMutedWhenTheVolumeWasZeroAtOpen)
{
    ASSERT_TRUE(MakeMovie((m_Dir.Path() / "talk.bik").string(), kWidth, kHeight, kFps, kFrames, true));
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetSoundEnabled(true);
    ASSERT_TRUE(InitSound());
    SetSoundVolume(0);
    MoviePtr silent(OpenVideo("talk.bik"));
    ASSERT_NE(silent, nullptr);
    SetSoundVolume(100);
    EXPECT_FALSE(VideoHasSound(silent.get())) << "raising the volume does not unmute it";
    silent.reset();

    MoviePtr loud(OpenVideo("talk.bik"));
    ASSERT_NE(loud, nullptr);
    EXPECT_TRUE(VideoHasSound(loud.get()));
    for (int i = 0; i < kFrames; ++i) DecodeVideoFrame(loud.get());
    loud.reset();
    ShutdownSound();

    // Without a sound system movies play silently.
    SetSoundEnabled(false);
    MoviePtr quiet(OpenVideo("talk.bik"));
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(VideoHasSound(quiet.get()));
    EXPECT_TRUE(DecodeVideoFrame(quiet.get()));
}
