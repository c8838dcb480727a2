// A movie waiting for its next frame keeps the main loop from sleeping past it.
#include "platform/movie.h"
#include "platform/window.h"
#include "support/media_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

uint32_t g_Now = 0;
uint32_t Clock()
{
    return g_Now;
}

} // namespace

TEST(MovieIdle, AFrameNotYetDueCountsAsLoopActivity)
{
    if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    TempDir dir;
    ASSERT_TRUE(MakeMovie((dir.Path() / "clip.bik").string(), 32, 24, 10, 5, false));
    g_Now = 1000;
    SetMovieClock(Clock);
    CMovie* movie = OpenVideo("clip.bik");
    ASSERT_NE(movie, nullptr);
    bool draw = false;
    PlayVideoFrame(movie, &draw, 0, 0); // the first frame is due at once

    const uint32_t before = LoopActivity();
    EXPECT_FALSE(PlayVideoFrame(movie, &draw, 0, 0)); // the next one is 100 ms away
    EXPECT_FALSE(draw);
    EXPECT_NE(LoopActivity(), before);
    CloseVideo(movie);
    SetMovieClock(nullptr);
}
