// Text drawing: a screenful of about 2,000 glyphs, each a tinted premultiplied region blit,
// into an 800 x 600 32-bit back buffer. One iteration is one screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/back_buffer.h"
#include "platform/clip.h"
#include "platform/font.h"
#include "platform/surface.h"

namespace {

constexpr int kLineHeight = 16;

// A 32-bit TGA sheet of the default set: glyphs 5 to 9 columns wide with soft edges, two
// empty columns between them, as the sheet maker draws them.
std::string MakeSheet()
{
    std::vector<int> coverage; // per column: 0 empty, else the opacity of its pixels
    coverage.push_back(0);
    for (int i = 0; i < 94; ++i) {
        if (i > 0) coverage.insert(coverage.end(), {0, 0});
        const int width = 5 + i % 5;
        for (int c = 0; c < width; ++c) coverage.push_back(c == 0 || c == width - 1 ? 96 : 255);
    }
    const int width = int(coverage.size());
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = char(width & 0xFF);
    tga[13] = char(width >> 8);
    tga[14] = char(kLineHeight);
    tga[16] = 32;
    tga[17] = 0x28; // top row first
    for (int y = 0; y < kLineHeight; ++y)
        for (int x = 0; x < width; ++x) {
            // Leave the top and bottom rows of each glyph partly empty, like real letters.
            const int a = (y < 2 || y > 12) ? coverage[size_t(x)] / 3 : coverage[size_t(x)];
            const char v = a ? char(255) : 0;
            tga += {v, v, v, char(a)};
        }
    return tga;
}

struct Screen {
    std::string text;
    int glyphs = 0;
};

// 25 lines of 80 glyphs with blanks between words.
Screen MakeScreen()
{
    const std::string set = kDefaultCharacterSet;
    Screen screen;
    size_t next = 0;
    for (int line = 0; line < 25; ++line) {
        for (int g = 0; g < 80; ++g) {
            screen.text += set[next++ % set.size()];
            ++screen.glyphs;
            if (g % 6 == 5) screen.text += ' ';
        }
        screen.text += '\n';
    }
    return screen;
}

class FontFixture {
public:
    FontFixture()
    {
        char pattern[] = "/tmp/tarnwick-bench-text-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        m_Dir = pattern;
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Dir);
        std::filesystem::create_directory("Fonts");
        std::ofstream("Fonts/BenchFace.tga", std::ios::binary) << MakeSheet();
        m_Font.Load("BenchFace", kDefaultCharacterSet);
        std::filesystem::current_path(m_Previous);
        std::filesystem::remove_all(m_Dir);
        if (m_Font.GetFormat() != kFormatPremul32) std::abort();
        if (!m_Back.Create(800, 600, kFormatBGRA32)) std::abort();
    }
    CFont m_Font;
    CSurface m_Back;

private:
    std::filesystem::path m_Dir;
    std::filesystem::path m_Previous;
};

void DrawScreen(benchmark::State& state, bool shadow)
{
    static FontFixture fixture;
    const Screen screen = MakeScreen();
    SetBackBuffer(&fixture.m_Back);
    SetClipRect(0, 0, 800, 600);
    for (auto _ : state) {
        fixture.m_Font.DrawText(4, 4, screen.text.c_str(), CColour(0xFFF0F0F0u), 1, 0, shadow, 0);
        benchmark::DoNotOptimize(fixture.m_Back.GetPixels());
        benchmark::ClobberMemory();
    }
    SetBackBuffer(nullptr);
    const int blits = screen.glyphs * (shadow ? 2 : 1);
    state.SetLabel("time per screen of " + std::to_string(screen.glyphs) + " glyphs");
    state.counters["glyph_blits"] = blits;
    state.counters["ns_per_glyph"] =
        benchmark::Counter(double(blits), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TextScreen(benchmark::State& state) { DrawScreen(state, false); }
void BM_TextScreenShadowed(benchmark::State& state) { DrawScreen(state, true); }

} // namespace

BENCHMARK(BM_TextScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextScreenShadowed)->Unit(benchmark::kMicrosecond);
