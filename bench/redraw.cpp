// A full redraw of a screen with 200 objects as screens have them: opaque keyed pictures
// (panels, buttons), soft-edged pictures blended over them, and lines of text in a font of the
// game directory; the clip set to the whole picture, every object drawn into the back buffer,
// the picture presented. Reported per frame, with the ratio to copying the back buffer once
// with memcpy. Also the idle event pump of the main loop.
#include "platform/back_buffer.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/settings.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"

#include "bench_display.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A panel or button: an opaque picture with a few key-colour corners, drawn keyed.
class CPanel : public CScreenObject {
public:
    CPanel(int index, const CSurface& picture) : CScreenObject("Panel" + std::to_string(index)), m_Picture(picture)
    {
        m_X = (index % 10) * 80;
        m_Y = (index / 10) * 75;
        m_Width = picture.GetWidth();
        m_Height = picture.GetHeight();
    }
    void Draw() override
    {
        if (!m_Visible) return;
        m_Picture.BlitRegion(0, 0, m_Width, m_Height, m_X, m_Y, CColour(0u), *GetBackBuffer());
        CScreenObject::Draw();
    }

private:
    const CSurface& m_Picture;
};

// A shirt, badge or highlight: a premultiplied picture with soft edges, blended.
class CBlended : public CPanel {
public:
    using CPanel::CPanel;
};

// A line of text, as list rows and captions draw it.
class CLabel : public CScreenObject {
public:
    CLabel(int index, CFont* font) : CScreenObject("Label" + std::to_string(index)), m_Font(font)
    {
        m_X = (index % 4) * 200 + 4;
        m_Y = (index / 4) * 40 + 20;
        m_Text = "Player " + std::to_string(1000 + index * 37) + "  MF  \xA3" + std::to_string(index * 13) + ",000";
    }
    void Draw() override
    {
        if (!m_Visible) return;
        m_Font->DrawText(m_X, m_Y, m_Text.c_str(), CColour(0xFFF0F0F0u), 1, 0, true, 0);
        CScreenObject::Draw();
    }

private:
    CFont* m_Font;
    std::string m_Text;
};

void MakePanel(CSurface& s)
{
    s.Create(76, 70, kFormatBGRA32);
    for (int y = 0; y < s.GetHeight(); ++y)
        for (int x = 0; x < s.GetWidth(); ++x) {
            uint8_t* p = s.GetRow(y) + 4 * x;
            const bool corner = (x < 3 || x >= 73) && (y < 3 || y >= 67);
            p[0] = corner ? 255 : static_cast<uint8_t>(60 + y);
            p[1] = corner ? 0 : static_cast<uint8_t>(40 + x);
            p[2] = corner ? 255 : 90;
            p[3] = 255;
        }
}

void MakeBlended(CSurface& s)
{
    s.Create(64, 64, kFormatBGRA32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = s.GetRow(y) + 4 * x;
            const int d2 = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            p[0] = 200;
            p[1] = static_cast<uint8_t>(4 * x);
            p[2] = static_cast<uint8_t>(4 * y);
            p[3] = static_cast<uint8_t>(d2 > 1024 ? 0 : d2 > 700 ? 128 : 255);
        }
    s.ConvertFormat(kFormatPremul32); // as the loader stores pictures with transparency
}

CScreen* SetUpScreen()
{
    static CScreen* screen = nullptr;
    if (screen != nullptr) return screen;
    // The font sheets come from the game directory that the build assembles.
    if (::chdir(TARNWICK_GAME_DIR) != 0) return nullptr;
    OpenWad(".\\", "WADFILE");
    CFont* font = GetFont("mbRoman14");
    if (font == nullptr || font->GetPixels() == nullptr) return nullptr;
    SetUpBenchDisplay();
    static CSurface panel, blended;
    MakePanel(panel);
    MakeBlended(blended);
    screen = new CScreen("BenchScr");
    for (int i = 0; i < 80; ++i) screen->AddChild(new CPanel(i, panel));
    for (int i = 0; i < 60; ++i) screen->AddChild(new CBlended(i + 3, blended));
    for (int i = 0; i < 60; ++i) screen->AddChild(new CLabel(i, font));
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
    if (screen == nullptr) {
        state.SkipWithError("no game directory with font sheets: build the game_dir target");
        return;
    }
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
    if (SetUpScreen() == nullptr) {
        state.SkipWithError("no game directory with font sheets: build the game_dir target");
        return;
    }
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
