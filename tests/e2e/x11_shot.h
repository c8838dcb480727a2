#pragma once
// Screenshots of the client's window under Xvfb for the end-to-end tests, on the shared
// shooting code of test support: a test runs itself again inside xvfb-run with SDL's real X11
// video driver; that second run draws, reads the window back, saves it as a BMP for people to
// look at, and probes pixels.
#include "support/app_harness.h"

#include <gtest/gtest.h>
// After gtest: Xlib defines macros (None, Bool) that gtest's own names would collide with.
#include "support/x11_shot.h"

namespace x11shot {

using namespace xshot;

// Steps the main loop and shoots until every probe holds, saves the picture and reports the
// probes that do not hold.
inline void ShootAndProbe(AppHarness& app, const std::vector<Probe>& probes, const std::string& path)
{
    Shot shot;
    ASSERT_TRUE(ShootWhenRight([&app] { app.Step(); }, probes, path, shot)) << "no picture of the window";
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(shot.At(p.x, p.y), p.colour))
            << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

// The second run ended by itself and its one test passed.
inline void ExpectPassed(const XvfbRun& run)
{
    ASSERT_TRUE(run.ended) << "the run under Xvfb did not end\n" << run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
}

// Runs this test program once more under xvfb-run with only `test` selected and the variable
// set to the shot's path, and checks that the run passed and saved its picture in
// <build>/screenshots/<shotName>.bmp. Skips when xvfb-run is missing.
inline void RunSelfUnderXvfb(const char* variable, const std::string& test, const std::string& shotName)
{
    if (!FindInPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";

    std::string dir = std::string(TARNWICK_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    std::string shotPath = dir + "/" + shotName + ".bmp";
    std::filesystem::remove(shotPath);

    XvfbRun run = RunUnderXvfb(test, variable, shotPath, dir + "/" + shotName + ".log");
    ExpectPassed(run);
    EXPECT_TRUE(std::filesystem::exists(shotPath));
}

// The screenshots folder that the outer run hands over in `variable`; null in the outer run.
inline const char* ShotFolder(const char* variable)
{
    const char* dir = std::getenv(variable);
    return dir != nullptr && dir[0] != '\0' ? dir : nullptr;
}

// For a test that saves several pictures: runs this test program once more under xvfb-run with
// only `test` selected and the variable naming <build>/screenshots, where that run saves them,
// and checks that it passed; its output goes to <build>/screenshots/<log>.
inline void RunShotsUnderXvfb(const char* variable, const std::string& test, const std::string& log)
{
    if (!FindInPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = std::string(TARNWICK_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    ExpectPassed(RunUnderXvfb(test, variable, dir, dir + "/" + log));
}

} // namespace x11shot
