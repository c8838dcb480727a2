// Movie frames: decoding one 800 x 600 frame of an MPEG-4 clip and converting it to the
// display format, per frame (goal: under 4 ms), beside the plain copy of a converted frame
// into the back buffer. The clip is made by ffmpeg when the benchmark starts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/movie.h"

namespace {

constexpr int kWidth = 800, kHeight = 600, kFrames = 50;

std::string g_ClipPath;

// A moving test picture with fine detail, closer to a real clip than flat colour.
std::string MakeClip()
{
    std::string& path = g_ClipPath;
    if (!path.empty()) return path;
    char dir[] = "/tmp/tarnwick-bench-XXXXXX";
    if (::mkdtemp(dir) == nullptr) return {};
    path = std::string(dir) + "/clip.bik";
    std::string command = "ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=800x600:rate=25 -frames:v " +
                          std::to_string(kFrames) + " -c:v mpeg4 -q:v 4 -g 25 -f avi " + path + " </dev/null";
    if (std::system(command.c_str()) != 0) path.clear();
    return path;
}

void RemoveClip()
{
    if (!g_ClipPath.empty()) std::filesystem::remove_all(std::filesystem::path(g_ClipPath).parent_path());
}

void BM_DecodeAndConvertFrame(benchmark::State& state)
{
    const std::string path = MakeClip();
    CMovie* movie = path.empty() ? nullptr : OpenVideo(path.c_str());
    if (movie == nullptr) {
        state.SkipWithError("no clip: is ffmpeg installed?");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame > kFrames) {
            state.PauseTiming();
            GotoVideoFrame(movie, 1);
            frame = 1;
            state.ResumeTiming();
        }
        if (!DecodeVideoFrame(movie)) state.SkipWithError("decoding failed");
    }
    state.SetItemsProcessed(state.iterations());
    CloseVideo(movie);
}
BENCHMARK(BM_DecodeAndConvertFrame)->Unit(benchmark::kMillisecond);

void BM_CopyFrameIntoBackBuffer(benchmark::State& state)
{
    const std::string path = MakeClip();
    CMovie* movie = path.empty() ? nullptr : OpenVideo(path.c_str());
    if (movie == nullptr || !DecodeVideoFrame(movie)) {
        state.SkipWithError("no clip: is ffmpeg installed?");
        CloseVideo(movie);
        return;
    }
    std::vector<uint8_t> buffer(size_t(kWidth) * kHeight * 4);
    for (auto _ : state) {
        CopyVideoFrame(movie, buffer.data(), kWidth * 4, kWidth, kHeight, 0, 0);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
    CloseVideo(movie);
}
BENCHMARK(BM_CopyFrameIntoBackBuffer)->Unit(benchmark::kMillisecond);

struct Cleanup {
    ~Cleanup() { RemoveClip(); }
} g_Cleanup;

} // namespace
