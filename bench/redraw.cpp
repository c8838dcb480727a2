// A full redraw of a screen with 200 objects: the clip set to the whole picture, every object
// drawn into the back buffer, the picture presented. Reported per frame, with the ratio to
// copying the back buffer once with memcpy. Also the idle event pump of the main loop.
#include "platform/back_buffer.h"
#include "platform/display.h"
#include "platform/settings.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"

#include "bench_display.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A widget that fills its rectangle, as panels and buttons cover theirs.
class CBox : public CScreenObject {
public:
    CBox(int index) : CScreenObject("Box" + std::to_string(index))
    {
        m_X = (index % 20) * 40;
        m_Y = (index / 20) * 60;
        m_Width = 36;
        m_Height = 56;
        m_Colour = CColour(0xFF000000u | (0x010203u * static_cast<unsigned>(index)));
    }
    void Draw() override
    {
        if (!m_Visible) return;
        GetBackBuffer()->FillRect(m_X, m_Y, m_Width, m_Height, m_Colour);
        CScreenObject::Draw();
    }
};

CScreen* SetUpScreen()
{
    static CScreen* screen = nullptr;
    if (screen != nullptr) return screen;
    SetUpBenchDisplay();
    screen = new CScreen("BenchScr");
    for (int i = 0; i < 200; ++i) screen->AddChild(new CBox(i));
    RegisterScreen(screen);
    SwitchScreen("BenchScr", "", "");
    return screen;
}

double MemcpySecondsPerFrame()
{
    std::vector<uint8_t> from(800 * 600 * 4, 1), to(800 * 600 * 4);
    const int rounds = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_FullRedraw200Objects(benchmark::State& state)
{
    CScreen* screen = SetUpScreen();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        screen->Redraw();
        benchmark::ClobberMemory();
    }
    double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    state.counters["x_memcpy_of_buffer"] = perFrame / MemcpySecondsPerFrame();
}
BENCHMARK(BM_FullRedraw200Objects)->Unit(benchmark::kMicrosecond);

void BM_DrawOnly200Objects(benchmark::State& state)
{
    SetUpScreen();
    for (auto _ : state) {
        DrawScreen();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawOnly200Objects)->Unit(benchmark::kMicrosecond);

// A main-loop pass with nothing to do waits for events instead of spinning: the processor
// time per pass is far below the wall time (the network thread gets the processor).
void BM_IdleEventPump(benchmark::State& state)
{
    SetUpScreen();
    std::clock_t cpuStart = std::clock();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) PumpMessages();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.counters["cpu_share_of_wall"] = wall > 0 ? cpu / wall : 0;
}
BENCHMARK(BM_IdleEventPump)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
