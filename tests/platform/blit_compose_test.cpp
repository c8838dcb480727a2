// Full-frame checks of the blit kernels: the word-at-a-time kernels against a plain per-channel
// reference of the blend on random pixels, and a golden hash of a whole 800 x 600 compose.
#include "platform/blit_kernels.h"
#include "platform/clip.h"
#include "platform/surface.h"
#include "support/surface_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kW = 800;
constexpr int kH = 600;

// Small deterministic generator, so the fixtures are the same on every run.
struct Lcg {
    uint32_t state;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state;
    }
};

// Random pixels; a third of them fully transparent or fully opaque in byte 3, since those
// take their own branches in the kernels.
void Randomise(CSurface& s, uint32_t seed)
{
    Lcg rng{seed};
    for (int y = 0; y < s.GetHeight(); ++y)
        for (int x = 0; x < s.GetWidth(); ++x) {
            uint32_t v = rng.Next();
            const uint32_t pick = (v >> 5) % 6;
            if (pick == 0) v |= 0xFF000000u;
            if (pick == 1) v &= 0x00FFFFFFu;
            SetPixel(s, x, y, v);
        }
}

uint8_t Channel(uint32_t v, int i) { return static_cast<uint8_t>(v >> (8 * i)); }

// The blend written out channel by channel, exactly as the drawing rules give it.
uint32_t ReferenceAlpha(uint32_t d, uint32_t s, uint32_t tint)
{
    const int t = Channel(s, 3);
    if (tint == 0 && t == 255) return d;
    uint32_t out = d & 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        const int src = tint != 0 ? (Channel(tint, i) * (255 - t)) >> 8 : Channel(s, i);
        const int v = std::min(255, ((Channel(d, i) * t) >> 8) + src);
        out |= static_cast<uint32_t>(v) << (8 * i);
    }
    return out;
}

uint32_t ReferenceFill(uint32_t d, uint32_t colour)
{
    const int a = Channel(colour, 3);
    uint32_t out = d & 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        const int v = std::min(255, ((Channel(d, i) * (255 - a)) >> 8) + ((Channel(colour, i) * a) >> 8));
        out |= static_cast<uint32_t>(v) << (8 * i);
    }
    return out;
}

class BlitComposeTest : public ::testing::Test {
protected:
    void SetUp() override { SetClipRect(0, 0, kW, kH); }
    void TearDown() override
    {
        SetClipRect(0, 0, kW, kH);
        blit::UseBaselineKernels(false);
    }
};

// Both builds of the 32-bit kernels (baseline and, where the processor has it, AVX2).
const bool kKernelBuilds[] = {false, true};

} // namespace

TEST_F(BlitComposeTest, AlphaKernelsMatchTheReferenceOnRandomPixels)
{
    CSurface src;
    src.Create(kW, kH, kFormatPremul32);
    Randomise(src, 1);

    // Odd offsets and widths, so that every vector tail and the unaligned rows are covered.
    struct Case { int sx, sy, w, h, dx, dy; uint32_t tint; } cases[] = {
        {0, 0, kW, kH, 0, 0, 0},
        {3, 1, 797, 7, 1, 2, 0},
        {0, 0, 13, 600, 787, 0, 0},
        {0, 0, kW, kH, 0, 0, 0x00F0A0A0u},
        {5, 9, 411, 33, 17, 40, 0xFFFFFFFFu},
        {1, 0, 1, 1, 0, 0, 0x000000FFu},
    };
    for (bool baseline : kKernelBuilds)
    for (const auto& c : cases) {
        blit::UseBaselineKernels(baseline);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " tint " + std::to_string(c.tint) +
                     (baseline ? " baseline" : ""));
        for (int destFormat : {kFormatBGRA32, kFormatPremul32}) {
            CSurface dest, before;
            dest.Create(kW, kH, destFormat);
            before.Create(kW, kH, destFormat);
            Randomise(dest, 2);
            Randomise(before, 2);
            src.BlitRegion(c.sx, c.sy, c.w, c.h, c.dx, c.dy, CColour(c.tint), dest);
            int mismatches = 0;
            for (int y = 0; y < kH && mismatches < 5; ++y)
                for (int x = 0; x < kW && mismatches < 5; ++x) {
                    const uint32_t d = GetPixel(before, x, y);
                    const bool inside = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
                    const uint32_t expected = inside
                        ? ReferenceAlpha(d, GetPixel(src, x - c.dx + c.sx, y - c.dy + c.sy), c.tint)
                        : d;
                    if (GetPixel(dest, x, y) != expected) {
                        ++mismatches;
                        ADD_FAILURE() << "pixel " << x << "," << y << " format " << destFormat;
                    }
                }
        }
    }
}

TEST_F(BlitComposeTest, KeyedCopyAndFillMatchTheReferenceOnRandomPixels)
{
    for (bool baseline : kKernelBuilds) {
    SCOPED_TRACE(baseline ? "baseline" : "best");
    blit::UseBaselineKernels(baseline);
    CSurface src, dest, before;
    src.Create(kW, kH, kFormatBGRA32);
    dest.Create(kW, kH, kFormatBGRA32);
    before.Create(kW, kH, kFormatBGRA32);
    Randomise(src, 3);
    // Every fifth pixel the key, some with an alpha that keeps them drawn.
    for (int y = 0; y < kH; ++y)
        for (int x = y % 5; x < kW; x += 5) SetPixel(src, x, y, (x & 8) ? 0x7FFF00FFu : 0xFFFF00FFu);
    Randomise(dest, 4);
    Randomise(before, 4);

    src.BlitRegion(2, 0, 795, kH, 1, 0, CColour(0u), dest);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t d = GetPixel(before, x, y);
            uint32_t expected = d;
            if (x >= 1 && x < 796) {
                const uint32_t s = GetPixel(src, x + 1, y);
                expected = s == 0xFFFF00FFu ? d : s;
            }
            ASSERT_EQ(GetPixel(dest, x, y), expected) << x << "," << y;
        }

    const uint32_t colours[] = {0x80405060u, 0xFFFFFFFFu, 0x00FFFFFFu, 0x01020304u};
    for (uint32_t colour : colours) {
        Randomise(dest, 5);
        Randomise(before, 5);
        dest.FillRect(3, 4, 791, 590, CColour(colour));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t d = GetPixel(before, x, y);
                const bool inside = x >= 3 && x < 794 && y >= 4 && y < 594;
                ASSERT_EQ(GetPixel(dest, x, y), inside ? ReferenceFill(d, colour) : d) << x << "," << y;
            }
    }
    }
}

// A whole frame as the screens draw one: conversions, keyed pictures, blended and tinted
// pictures, fills and outlines under changing clip rectangles. The hash pins the result.
TEST_F(BlitComposeTest, FullFrameComposeHash)
{
    CSurface back;
    back.Create(kW, kH, kFormatBGRA32);

    // Background: a 24-bit picture converted and copied whole.
    CSurface background;
    background.Create(kW, kH, kFormatBGR24);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) SetPixel(background, x, y, Bgra(x & 255, y & 255, (x ^ y) & 255));
    ASSERT_TRUE(background.ConvertFormat(kFormatBGRA32));
    background.Blit(0, 0, back);

    // A keyed panel with a magenta hole.
    CSurface panel;
    MakeSurface(panel, 300, 200, kFormatBGRA32, Bgra(40, 60, 90, 255));
    for (int y = 50; y < 150; ++y)
        for (int x = 100; x < 200; ++x) SetPixel(panel, x, y, 0xFFFF00FFu);
    panel.BlitRegion(0, 0, 300, 200, 250, 200, CColour(0u), back);

    // A premultiplied sprite with a soft edge, plain and tinted, partly off screen.
    CSurface sprite;
    sprite.Create(64, 64, kFormatBGRA32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dist = std::abs(x - 32) + std::abs(y - 32);
            const int alpha = std::clamp(255 - dist * 6, 0, 255);
            SetPixel(sprite, x, y, Bgra(255, 200 - x, 3 * y, alpha));
        }
    ASSERT_TRUE(sprite.ConvertFormat(kFormatPremul32));
    for (int i = 0; i < 20; ++i) {
        const CColour tint(i % 3 == 0 ? 0u : 0xFF000000u | (i * 0x0B3D17u));
        sprite.BlitRegion(0, 0, 64, 64, i * 41 - 20, i * 29 - 10, tint, back);
    }

    // A redraw narrowed to a widget: fill, text-like strips and an outline.
    SetClipRect(100, 400, 500, 150);
    IntersectClipRect(120, 420, 300, 100);
    back.FillRect(0, 0, kW, kH, CColour(0x90203040u));
    for (int x = 0; x < 400; x += 9) sprite.BlitRegion(30, 20, 8, 24, 110 + x, 430, CColour(0x00F0F000u), back);
    back.DrawRectOutline(115, 425, 320, 80, CColour(0xFFFFFFFFu));
    SetClipRect(0, 0, kW, kH);
    back.DrawRectOutline(-5, 2, kW + 10, 500, CColour(0x80FF0000u));
    back.DrawRectOutline(790, 590, 30, 30, CColour(0xC000FF00u));

    EXPECT_EQ(HashPixels(back), 0xf57d3490200b70bdull) << std::hex << HashPixels(back);
}
