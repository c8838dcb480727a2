/*
 * Checks the surface class and the global clip rectangle against exact pixel values. It covers how
 * SetClipRect, IntersectClipRect and TestClipRect bound drawing, how surfaces are created, freed,
 * handed over and converted, and how whole blits, region blits, fills and outlines write each
 * pixel format. Tests build tiny surfaces with the fixture's MakeSurface, SetPixel and GetPixel,
 * whose Bgra helper takes channels in byte order, blue first, and compare pixels as hex text so a
 * failure shows every byte. The clip rectangle is state read by region blits, fills and outlines,
 * so each test starts and ends on the full 800 x 600 screen, and unsupported format pairs are
 * checked through the exact message an ErrorRecorder catches.
 */
#include "platform/clip.h"
#include "platform/surface.h"
#include "support/surface_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// These must match the surface code's reports character for character; the region message ends in
// a newline and the other two do not.
const char* const kBlitNoPath = "CSurface::Blit - cant handle format conversion";
const char* const kPremulNoPath = "Tried to premultiply alpha on wrong surface format";
const char* const kRegionNoPath = "Cant do conversion on blit\n";

class SurfaceTest : public ::testing::Test {
protected:
    // Resetting in both SetUp and TearDown keeps a narrowed clip from leaking into the next test,
    // since region blits, fills and outlines all read it.
    void SetUp() override { SetClipRect(0, 0, 800, 600); }
    void TearDown() override { SetClipRect(0, 0, 800, 600); }
};

// Lets a test give a surface a name, as the picture loader does.
struct NamedSurface : CSurface {
    // snprintf cuts the name to the buffer's size and always ends it with a terminator.
    void SetName(const char* name) { std::snprintf(m_Name, sizeof m_Name, "%s", name); }
};

// Always eight hex digits, so 0x441F prints as 0000441F and a mismatch shows which field is off.
std::string Hex(uint32_t v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", v);
    return buffer;
}

} // namespace

// ---- the clip rectangle -----------------------------------------------------------------------

TEST_F(SurfaceTest, SetClipRectLimitsToTheScreenAndGetReportsIt)
{
    // Each row gives x, y, w, h and then what GetClipRect returns: a left or top below 1 becomes
    // 0, the right edge stays x + w - 1 capped at 799, and the width read back is right - left +
    // 1, so -5 + 100 - 1 = 94 gives 95.
    struct Case { int x, y, w, h; int ex, ey, ew, eh; } cases[] = {
        {0, 0, 800, 600, 0, 0, 800, 600},
        {10, 20, 30, 40, 10, 20, 30, 40},
        {-5, -7, 100, 50, 0, 0, 95, 43},    // left edge moves to 0, right stays x + w - 1
        {1, 1, 10, 10, 1, 1, 10, 10},       // 1 is kept (only x < 1 becomes 0)
        {700, 500, 900, 700, 700, 500, 100, 100},  // right and bottom stop at the screen
    };
    for (const auto& c : cases) {
        SetClipRect(c.x, c.y, c.w, c.h);
        int x, y, w, h;
        GetClipRect(&x, &y, &w, &h);
        EXPECT_EQ(x, c.ex) << c.x;
        EXPECT_EQ(y, c.ey) << c.y;
        EXPECT_EQ(w, c.ew) << c.w;
        EXPECT_EQ(h, c.eh) << c.h;
    }
}

TEST_F(SurfaceTest, IntersectClipRectKeepsOneExtraColumnAndRow)
{
    IntersectClipRect(10, 20, 30, 40);
    int x, y, w, h;
    GetClipRect(&x, &y, &w, &h);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 31);
    EXPECT_EQ(h, 41);
    // IntersectClipRect keeps the right edge at x + w = 40, one past SetClipRect's x + w - 1, so
    // the width reads 40 - 10 + 1 = 31.
    EXPECT_EQ(g_ClipRight, 40);
    EXPECT_EQ(g_ClipBottom, 60);

    // A rectangle wider than the clip only narrows the left side.
    IntersectClipRect(0, 0, 800, 600);
    // Intersecting with the whole screen leaves 31 x 41: the clip only ever shrinks.
    GetClipRect(&x, &y, &w, &h);
    EXPECT_EQ(w, 31);
    EXPECT_EQ(h, 41);
}

TEST_F(SurfaceTest, TestClipRectCountsRectanglesEndingJustBeforeTheEdge)
{
    SetClipRect(10, 20, 30, 40); // left 10, right 39, top 20, bottom 59
    struct Case { int x, y, w, h; bool expected; } cases[] = {
        {15, 25, 5, 5, true},
        {0, 25, 10, 5, true},    // x + w == left
        {0, 25, 9, 5, false},
        {39, 25, 5, 5, true},
        {40, 25, 5, 5, false},
        {15, 0, 5, 20, true},    // y + h == top
        {15, 0, 5, 19, false},
        {15, 59, 5, 5, true},
        {15, 60, 5, 5, false},
    };
    // A rectangle counts when x + w >= left and x <= right, and likewise down: one ending exactly
    // at the left edge (0 + 10 = 10) is still reported, while one starting at right + 1 = 40 is
    // not.
    for (const auto& c : cases)
        EXPECT_EQ(TestClipRect(c.x, c.y, c.w, c.h), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
}

// ---- life of a surface ------------------------------------------------------------------------

TEST_F(SurfaceTest, CreateFillsTheFieldsAndStartsZeroed)
{
    CSurface s;
    // A surface with no Create has no pixel buffer and no alpha.
    EXPECT_EQ(s.GetPixels(), nullptr);
    EXPECT_FALSE(s.HasAlpha());

    // Bytes per pixel for each format; only the premultiplied format reports alpha.
    struct Case { int format, bpp; bool alpha; } cases[] = {
        {kFormatBGR16, 2, false}, {kFormat565, 2, false}, {kFormat555, 2, false},
        {kFormatBGR24, 3, false}, {kFormatBGRA32, 4, false}, {kFormatPremul32, 4, true},
    };
    for (const auto& c : cases) {
        // The same surface is created again each round, so Create must replace the earlier buffer,
        // and the new bytes all start at zero.
        ASSERT_TRUE(s.Create(5, 3, c.format)) << c.format;
        EXPECT_EQ(s.GetWidth(), 5);
        EXPECT_EQ(s.GetHeight(), 3);
        EXPECT_EQ(s.GetFormat(), c.format);
        // The pitch is exactly width times bytes per pixel, with no row padding: 5 x 3 = 15 for
        // 24-bit.
        EXPECT_EQ(s.GetPitch(), 5 * c.bpp);
        EXPECT_EQ(s.GetByteSize(), 15 * c.bpp);
        EXPECT_EQ(s.GetPixelCount(), 15);
        EXPECT_EQ(s.HasAlpha(), c.alpha) << c.format;
        for (int i = 0; i < s.GetByteSize(); ++i) ASSERT_EQ(s.GetPixels()[i], 0);
    }
    // Free returns the surface to the state of a default one, format included.
    s.Free();
    EXPECT_EQ(s.GetPixels(), nullptr);
    EXPECT_EQ(s.GetWidth(), 0);
    EXPECT_EQ(s.GetFormat(), kFormatNone);
    EXPECT_EQ(s.GetByteSize(), 0);
}

TEST_F(SurfaceTest, CreateRefusesWhatCannotBeAllocated)
{
    // Rejected: a zero or negative side, kFormatNone, kFormatDisplay8, the codes 6, 10, 11 and -3,
    // and 100000 x 100000 x 4 bytes, which does not fit an int.
    struct Case { int w, h, format; } cases[] = {
        {0, 10, kFormatBGRA32}, {10, -1, kFormatBGRA32}, {10, 10, kFormatNone},
        {10, 10, kFormatDisplay8}, {10, 10, 6}, {10, 10, 10}, {10, 10, 11}, {10, 10, -3},
        {100000, 100000, kFormatBGRA32},  // byte size would not fit an int
    };
    for (const auto& c : cases) {
        CSurface s;
        // A failed Create must leave the surface empty rather than half set up.
        EXPECT_FALSE(s.Create(c.w, c.h, c.format)) << c.w << "x" << c.h << " format " << c.format;
        EXPECT_EQ(s.GetPixels(), nullptr);
        EXPECT_EQ(s.GetWidth(), 0);
    }
}

TEST_F(SurfaceTest, TakeFromMovesThePixelsAndEmptiesTheOther)
{
    NamedSurface a, b;
    MakeSurface(a, 2, 2, kFormatBGRA32, Bgra(1, 2, 3, 4));
    b.Create(7, 7, kFormatBGR24);
    a.SetName("PIC.TGA");
    // Kept to show TakeFrom hands over a's buffer itself instead of copying into b's own 7 x 7
    // one.
    const uint8_t* pixels = a.GetPixels();
    b.TakeFrom(a);
    EXPECT_EQ(b.GetPixels(), pixels);
    EXPECT_EQ(b.GetWidth(), 2);
    EXPECT_EQ(b.GetFormat(), kFormatBGRA32);
    EXPECT_STREQ(b.GetName(), "PIC.TGA");
    EXPECT_EQ(GetPixel(b, 1, 1), Bgra(1, 2, 3, 4));
    // The source ends with no pixels, no size and an empty name.
    EXPECT_EQ(a.GetPixels(), nullptr);
    EXPECT_EQ(a.GetWidth(), 0);
    EXPECT_STREQ(a.GetName(), "");
}

// ---- whole-surface blits and conversion ----------------------------------------------------

TEST_F(SurfaceTest, BlitConvertsEveryPairOfTheTable)
{
    // Premultiplying Bgra(200, 100, 50, 128) stores each channel times alpha over 256, 200 x 128 /
    // 256 = 100, and 255 - 128 = 127 in the fourth byte; alpha 255 gives 199. 16-bit sources widen
    // by shifting with zero low bits: 565 0x1234 splits into 2, 17, 20, read as 16, 68, 160, and
    // 0xFFFF gives 248, 252, 248. 555 to 565 doubles the green field, so 0x7FFF becomes 0xFFDF
    // with green's low bit clear.
    struct Case { int src, dest; uint32_t in, expected; const char* report; } cases[] = {
        {kFormatBGRA32, kFormatPremul32, Bgra(200, 100, 50, 128), Bgra(100, 50, 25, 127), nullptr},
        {kFormatBGRA32, kFormatPremul32, Bgra(200, 100, 50, 255), Bgra(199, 99, 49, 0), nullptr},
        {kFormatBGRA32, kFormatPremul32, Bgra(200, 100, 50, 0), Bgra(0, 0, 0, 255), nullptr},
        {kFormatBGR24, kFormatBGRA32, Bgra(10, 20, 30), Bgra(10, 20, 30, 255), nullptr},
        {kFormatBGRA32, kFormatBGRA32, Bgra(1, 2, 3, 4), Bgra(1, 2, 3, 4), nullptr},
        {kFormat565, kFormatBGRA32, 0x1234, Bgra(160, 68, 16, 255), nullptr},
        {kFormat565, kFormatBGRA32, 0xFFFF, Bgra(248, 252, 248, 255), nullptr},
        {kFormat555, kFormatBGRA32, 0x1234, Bgra(160, 136, 32, 255), nullptr},
        {kFormat555, kFormatBGRA32, 0x7FFF, Bgra(248, 248, 248, 255), nullptr},
        {kFormatBGR24, kFormatBGR24, Bgra(10, 20, 30), Bgra(10, 20, 30), nullptr},
        {kFormatBGRA32, kFormatBGR24, Bgra(10, 20, 30, 40), Bgra(10, 20, 30), nullptr},
        {kFormatBGRA32, kFormat565, Bgra(0xFF, 0x80, 0x40, 9), 0x441F, nullptr},
        {kFormatBGR24, kFormat565, Bgra(0xFF, 0x80, 0x40), 0x441F, nullptr},
        {kFormat555, kFormat565, 0x1234, 0x2454, nullptr},
        {kFormat555, kFormat565, 0x7FFF, 0xFFDF, nullptr},
        {kFormat565, kFormat565, 0x1234, 0x1234, nullptr},
        {kFormatBGRA32, kFormat555, Bgra(0xFF, 0x80, 0x40, 9), 0x221F, nullptr},
        {kFormatBGR24, kFormat555, Bgra(0xFF, 0x80, 0x40), 0x221F, nullptr},
        {kFormat555, kFormat555, 0x1234, 0x1234, nullptr},
        {kFormatBGRA32, kFormatBGR16, Bgra(0xFF, 0x80, 0x40, 9), 0xFC08, nullptr},
        {kFormatBGR24, kFormatBGR16, Bgra(0xFF, 0x80, 0x40), 0xFC08, nullptr},
        // 555 into blue-high 16-bit: red and blue trade places.
        {kFormat555, kFormatBGR16, 0x1234, 0xA444, nullptr},
        {kFormat555, kFormatBGR16, 0x7C00, 0x001F, nullptr},
        // Pairs without a path: reported, the destination keeps its pixel.
        {kFormatPremul32, kFormatBGRA32, Bgra(1, 2, 3, 4), 0xDEADBEEF, kBlitNoPath},
        {kFormatPremul32, kFormatPremul32, Bgra(1, 2, 3, 4), 0xDEADBEEF, kPremulNoPath},
        {kFormatBGR24, kFormatPremul32, Bgra(1, 2, 3), 0xDEADBEEF, kPremulNoPath},
        {kFormat565, kFormatBGR24, 0x1234, 0xADBEEF, kBlitNoPath},
        {kFormat565, kFormat555, 0x1234, 0xBEEF, kBlitNoPath},
        {kFormatBGR16, kFormatBGRA32, 0x1234, 0xDEADBEEF, kBlitNoPath},
        {kFormat565, kFormatBGR16, 0x1234, 0xBEEF, kBlitNoPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.src) + " -> " + std::to_string(c.dest));
        CSurface src, dest;
        MakeSurface(src, 3, 2, c.src, c.in);
        // The destination starts as 0xDEADBEEF so a pixel the blit leaves alone is seen; 24-bit
        // and 16-bit surfaces keep only its low bytes, hence 0xADBEEF and 0xBEEF in the table.
        MakeSurface(dest, 3, 2, c.dest, 0xDEADBEEF);
        // Created right before the blit, so the reports counted below come from the blit.
        ErrorRecorder errors;
        src.Blit(0, 0, dest);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(Hex(GetPixel(dest, x, y)), Hex(c.expected));
        if (c.report) {
            ASSERT_EQ(errors.Errors().size(), 1u);
            EXPECT_EQ(errors.Errors()[0], c.report);
        } else {
            EXPECT_TRUE(errors.Errors().empty());
        }
    }
}

TEST_F(SurfaceTest, BlitIsClippedToTheDestination)
{
    // 4 x 4 source with distinct pixels, 3 x 3 destination.
    CSurface src;
    src.Create(4, 4, kFormatBGRA32);
    // Each pixel holds its own coordinates, so the expected value can be worked back from the
    // destination position.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(src, x, y, Bgra(x, y, 7, 255));

    // Offsets cover the destination partly, wholly, from negative sides and not at all.
    struct Case { int x, y; } cases[] = {{1, 1}, {-1, -2}, {0, 0}, {2, -3}, {3, 3}, {-4, 0}, {50, 50}};
    for (const auto& c : cases) {
        CSurface dest;
        MakeSurface(dest, 3, 3, kFormatBGRA32, 0);
        src.Blit(c.x, c.y, dest);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                // Maps a destination pixel back to the source: at offset -1, -2, destination pixel
                // 0, 0 shows source 1, 2; anything with no source pixel must stay 0.
                const int sx = x - c.x, sy = y - c.y;
                const bool inside = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
                EXPECT_EQ(GetPixel(dest, x, y), inside ? Bgra(sx, sy, 7, 255) : 0u)
                    << "at " << c.x << "," << c.y << " pixel " << x << "," << y;
            }
    }

    // Converting blits are clipped the same way.
    CSurface wide, narrow;
    MakeSurface(wide, 5, 1, kFormatBGR24, Bgra(1, 2, 3));
    MakeSurface(narrow, 2, 1, kFormatBGRA32, 0);
    // At -1 the first source column falls off, and columns 1 and 2 fill the two destination
    // pixels, widened to 32-bit with alpha 255.
    wide.Blit(-1, 0, narrow);
    EXPECT_EQ(GetPixel(narrow, 0, 0), Bgra(1, 2, 3, 255));
    EXPECT_EQ(GetPixel(narrow, 1, 0), Bgra(1, 2, 3, 255));
}

TEST_F(SurfaceTest, ConvertFormat)
{
    ErrorRecorder errors;

    // Same format: nothing at all happens.
    NamedSurface s;
    MakeSurface(s, 2, 2, kFormatBGR24, Bgra(1, 2, 3));
    const uint8_t* before = s.GetPixels();
    // Converting to the format a surface already has returns true without touching or reallocating
    // the buffer.
    EXPECT_TRUE(s.ConvertFormat(kFormatBGR24));
    EXPECT_EQ(s.GetPixels(), before);

    // A real conversion keeps size and name.
    s.SetName("PIC.BMP");
    EXPECT_TRUE(s.ConvertFormat(kFormatBGRA32));
    EXPECT_EQ(s.GetFormat(), kFormatBGRA32);
    EXPECT_EQ(s.GetWidth(), 2);
    // The pitch follows the new format: 2 pixels x 4 bytes.
    EXPECT_EQ(s.GetPitch(), 8);
    EXPECT_STREQ(s.GetName(), "PIC.BMP");
    EXPECT_EQ(GetPixel(s, 1, 1), Bgra(1, 2, 3, 255));

    // Premultiplying sets has alpha.
    SetPixel(s, 0, 0, Bgra(200, 100, 50, 128));
    EXPECT_TRUE(s.ConvertFormat(kFormatPremul32));
    EXPECT_TRUE(s.HasAlpha());
    // 200 x 128 / 256 = 100 with 255 - 128 = 127 in byte 3, while the opaque Bgra(1, 2, 3, 255)
    // becomes 0, 1, 2 because each channel is scaled by 255 / 256 and truncated.
    EXPECT_EQ(GetPixel(s, 0, 0), Bgra(100, 50, 25, 127));
    EXPECT_EQ(GetPixel(s, 1, 0), Bgra(0, 1, 2, 0));
    EXPECT_TRUE(errors.Errors().empty());

    // No path: reported, and the picture stays exactly as it was.
    struct Case { int from, to; const char* report; } cases[] = {
        {kFormatPremul32, kFormatBGRA32, kBlitNoPath},
        {kFormatPremul32, kFormat565, kBlitNoPath},
        {kFormat565, kFormatBGR24, kBlitNoPath},
        {kFormatBGR24, kFormatPremul32, kPremulNoPath},
        {kFormatBGR16, kFormatBGRA32, kBlitNoPath},
    };
    for (const auto& c : cases) {
        CSurface p;
        // A fill plus one different pixel, so the byte-for-byte comparison below catches any
        // conversion that wrote even part of the picture before failing.
        MakeSurface(p, 3, 2, c.from, 0x5A5A5A5A);
        SetPixel(p, 2, 1, 0x01020304);
        const std::vector<uint8_t> bytes(p.GetPixels(), p.GetPixels() + p.GetByteSize());
        const uint8_t* pixels = p.GetPixels();
        errors.Clear();
        EXPECT_FALSE(p.ConvertFormat(c.to));
        EXPECT_EQ(p.GetFormat(), c.from);
        EXPECT_EQ(p.GetPixels(), pixels);
        EXPECT_EQ(std::vector<uint8_t>(p.GetPixels(), p.GetPixels() + p.GetByteSize()), bytes);
        ASSERT_EQ(errors.Errors().size(), 1u);
        EXPECT_EQ(errors.Errors()[0], c.report);
    }

    // An empty surface has nothing to convert.
    CSurface empty;
    errors.Clear();
    // An empty surface fails quietly: false, but no report, unlike the format pairs above.
    EXPECT_FALSE(empty.ConvertFormat(kFormatBGRA32));
    EXPECT_EQ(empty.GetPixels(), nullptr);
    EXPECT_TRUE(errors.Errors().empty());
}

// ---- region blits ---------------------------------------------------------------------------

TEST_F(SurfaceTest, BlitRegionPixelTable)
{
    // A tint of 0 means no tint; any other value, even one with only the fourth byte set, switches
    // tinting on, as the table shows.
    const CColour none(0u);
    const CColour orange(0x00FF8040u); // R 255, G 128, B 64, fourth byte 0
    // The numbers in the rows are format codes: 9 premultiplied, 8 32-bit, 7 24-bit, 4 565, 5 555.
    // The fourth source byte is T, 255 less the coverage: T = 255 skips, T = 0 copies the source,
    // and between them each channel is d x T / 256 + s, capped at 255, so the 9>8 blend gives 100
    // x 128 / 256 + 50 = 100, 200 x 128 / 256 + 60 = 160 and 255 x 128 / 256 + 70 = 197.
    struct Case {
        const char* what;
        int src, dest;
        // With a tint the source colour is ignored and the tint takes its place, scaled by 255 -
        // T: at T = 128 the first channel is 100 x 128 / 256 + 64 x 127 / 256 = 50 + 31 = 81.
        CColour tint;
        uint32_t s, d, expected;
        const char* report;
    } cases[] = {
        // Premultiplied onto 32-bit: skip, replace, blend, clamp; the fourth byte is kept.
        {"9>8 T=255 leaves the pixel", 9, 8, none, Bgra(0, 0, 0, 255), Bgra(10, 20, 30, 40), Bgra(10, 20, 30, 40), nullptr},
        {"9>8 T=255 skips even with colour", 9, 8, none, Bgra(9, 9, 9, 255), Bgra(10, 20, 30, 40), Bgra(10, 20, 30, 40), nullptr},
        {"9>8 T=0 replaces", 9, 8, none, Bgra(1, 2, 3, 0), Bgra(10, 20, 30, 40), Bgra(1, 2, 3, 40), nullptr},
        {"9>8 blend", 9, 8, none, Bgra(50, 60, 70, 128), Bgra(100, 200, 255, 7), Bgra(100, 160, 197, 7), nullptr},
        {"9>8 clamps per channel", 9, 8, none, Bgra(200, 10, 250, 100), Bgra(250, 250, 250, 0), Bgra(255, 107, 255, 0), nullptr},
        {"9>9 blend keeps byte 3", 9, 9, none, Bgra(50, 60, 70, 128), Bgra(100, 200, 255, 99), Bgra(100, 160, 197, 99), nullptr},
        {"9>7 blend", 9, 7, none, Bgra(50, 60, 70, 128), Bgra(100, 200, 255), Bgra(100, 160, 197), nullptr},
        {"9>7 T=255", 9, 7, none, Bgra(50, 60, 70, 255), Bgra(100, 200, 255), Bgra(100, 200, 255), nullptr},
        {"9>7 clamps", 9, 7, none, Bgra(200, 10, 250, 100), Bgra(250, 250, 250), Bgra(255, 107, 255), nullptr},
        // Tinted: every pixel, the tint scaled by coverage.
        {"9>8 tint T=255 scales by 255/256", 9, 8, orange, Bgra(0, 0, 0, 255), Bgra(100, 200, 255, 7), Bgra(99, 199, 254, 7), nullptr},
        {"9>8 tint T=0", 9, 8, orange, Bgra(9, 9, 9, 0), Bgra(100, 200, 255, 7), Bgra(63, 127, 254, 7), nullptr},
        {"9>8 tint blend", 9, 8, orange, Bgra(9, 9, 9, 128), Bgra(100, 200, 255, 7), Bgra(81, 163, 253, 7), nullptr},
        {"9>8 blue-only tint tints", 9, 8, CColour(0x000000FFu), Bgra(9, 9, 9, 0), Bgra(100, 200, 255, 7), Bgra(254, 0, 0, 7), nullptr},
        {"9>8 tint of only the fourth byte is black", 9, 8, CColour(0xFF000000u), Bgra(9, 9, 9, 0), Bgra(100, 200, 255, 7), Bgra(0, 0, 0, 7), nullptr},
        {"9>9 tint blend", 9, 9, orange, Bgra(9, 9, 9, 128), Bgra(100, 200, 255, 7), Bgra(81, 163, 253, 7), nullptr},
        {"9>7 tint blend", 9, 7, orange, Bgra(9, 9, 9, 128), Bgra(100, 200, 255), Bgra(81, 163, 253), nullptr},
        {"9>7 tint T=255", 9, 7, orange, Bgra(0, 0, 0, 255), Bgra(100, 200, 255), Bgra(99, 199, 254), nullptr},
        // Premultiplied onto 565 and 555.
        {"9>4 T=255", 9, 4, none, Bgra(50, 60, 70, 255), 0x1234, 0x1234, nullptr},
        {"9>4 T=0 packs the source", 9, 4, none, Bgra(0xFF, 0x80, 0x40, 0), 0x1234, 0x441F, nullptr},
        {"9>4 blend", 9, 4, none, Bgra(50, 60, 70, 128), 0x1234, 0x4AF0, nullptr},
        {"9>4 tint T=0 writes the tint", 9, 4, orange, Bgra(9, 9, 9, 0), 0x1234, 0xFC08, nullptr},
        {"9>4 tint T=255 skips", 9, 4, orange, Bgra(0, 0, 0, 255), 0x1234, 0x1234, nullptr},
        {"9>4 tint blend", 9, 4, orange, Bgra(9, 9, 9, 128), 0x1234, 0x830D, nullptr},
        {"9>5 T=0 packs the source", 9, 5, none, Bgra(0xFF, 0x80, 0x40, 0), 0x1234, 0x221F, nullptr},
        {"9>5 blend", 9, 5, none, Bgra(50, 60, 70, 128), 0x1234, 0x2A10, nullptr},
        {"9>5 T=255", 9, 5, none, Bgra(50, 60, 70, 255), 0x1234, 0x1234, nullptr},
        {"9>5 tint T=0 writes the tint", 9, 5, orange, Bgra(9, 9, 9, 0), 0x1234, 0x7E08, nullptr},
        // Keyed copies.
        {"8>8 key skipped", 8, 8, none, Bgra(255, 0, 255, 255), Bgra(1, 2, 3, 4), Bgra(1, 2, 3, 4), nullptr},
        {"8>8 key with alpha 254 drawn", 8, 8, none, Bgra(255, 0, 255, 254), Bgra(1, 2, 3, 4), Bgra(255, 0, 255, 254), nullptr},
        {"8>8 all four bytes", 8, 8, none, Bgra(5, 6, 7, 8), Bgra(1, 2, 3, 4), Bgra(5, 6, 7, 8), nullptr},
        {"8>8 tint ignored", 8, 8, orange, Bgra(5, 6, 7, 8), Bgra(1, 2, 3, 4), Bgra(5, 6, 7, 8), nullptr},
        {"8>9 copied", 8, 9, none, Bgra(5, 6, 7, 8), Bgra(1, 2, 3, 4), Bgra(5, 6, 7, 8), nullptr},
        {"7>7 key skipped", 7, 7, none, Bgra(255, 0, 255), Bgra(1, 2, 3), Bgra(1, 2, 3), nullptr},
        {"7>7 near key drawn", 7, 7, none, Bgra(255, 1, 255), Bgra(1, 2, 3), Bgra(255, 1, 255), nullptr},
        {"4>4 565 key skipped", 4, 4, none, 0xF81F, 0x1234, 0x1234, nullptr},
        {"4>4 555 key drawn", 4, 4, none, 0x7C1F, 0x1234, 0x7C1F, nullptr},
        {"5>5 555 key skipped", 5, 5, none, 0x7C1F, 0x1234, 0x1234, nullptr},
        {"5>5 565 key drawn", 5, 5, none, 0xF81F, 0x1234, 0xF81F, nullptr},
        {"4>5 key of the destination", 4, 5, none, 0x7C1F, 0x1234, 0x1234, nullptr},
        {"5>4 key of the destination", 5, 4, none, 0xF81F, 0x1234, 0x1234, nullptr},
        {"5>4 copied as is", 5, 4, none, 0x0421, 0x1234, 0x0421, nullptr},
        // Size families that do not match: nothing drawn, reported.
        {"7>8", 7, 8, none, Bgra(5, 6, 7), Bgra(1, 2, 3, 4), Bgra(1, 2, 3, 4), kRegionNoPath},
        {"8>7", 8, 7, none, Bgra(5, 6, 7, 8), Bgra(1, 2, 3), Bgra(1, 2, 3), kRegionNoPath},
        {"4>8", 4, 8, none, 0x1234, Bgra(1, 2, 3, 4), Bgra(1, 2, 3, 4), kRegionNoPath},
        {"8>4", 8, 4, none, Bgra(5, 6, 7, 8), 0x1234, 0x1234, kRegionNoPath},
        {"9>3", 9, 3, none, Bgra(5, 6, 7, 0), 0x1234, 0x1234, kRegionNoPath},
        {"3>3", 3, 3, none, 0x0001, 0x1234, 0x1234, kRegionNoPath},
    };
    // One-pixel surfaces at 0, 0, so each row tests one pixel rule on its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSurface src, dest;
        MakeSurface(src, 1, 1, c.src, c.s);
        // Keyed copies compare against the destination format's key: the 555 key 0x7C1F is skipped
        // on a 555 destination even from a 565 source, and 16-bit pixels pass between the two
        // unconverted.
        MakeSurface(dest, 1, 1, c.dest, c.d);
        ErrorRecorder errors;
        src.BlitRegion(0, 0, 1, 1, 0, 0, c.tint, dest);
        EXPECT_EQ(Hex(GetPixel(dest, 0, 0)), Hex(c.expected));
        if (c.report) {
            ASSERT_EQ(errors.Errors().size(), 1u);
            EXPECT_EQ(errors.Errors()[0], c.report);
        } else {
            EXPECT_TRUE(errors.Errors().empty());
        }
    }
}

// Which destination pixels a region blit writes, under various clip rectangles and bounds.
TEST_F(SurfaceTest, BlitRegionClipping)
{
    CSurface src;
    src.Create(8, 8, kFormatBGRA32);
    // Pixels hold their coordinates and a fixed 100, 200, so a written destination pixel must
    // equal source x - dx + sx, y - dy + sy.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixel(src, x, y, Bgra(x, y, 100, 200));

    // For the negative source case, columns -2..1 and rows -1..2 drawn at 3, 3 keep only source
    // 0..1 and 0..2, which land on destination x 5..6 and y 4..6.
    struct Case {
        const char* what;
        int clipX, clipY, clipW, clipH;
        bool intersect;              // narrow with IntersectClipRect instead of SetClipRect
        int sx, sy, w, h, dx, dy;
        int left, top, right, bottom; // written destination pixels, inclusive; left > right: none
    } cases[] = {
        {"inside", 0, 0, 800, 600, false, 0, 0, 8, 8, 0, 0, 0, 0, 7, 7},
        {"clip cuts all four sides", 2, 3, 4, 2, false, 0, 0, 8, 8, 0, 0, 2, 3, 5, 4},
        {"intersected clip has one extra column and row", 2, 3, 4, 2, true, 0, 0, 8, 8, 0, 0, 2, 3, 6, 5},
        {"region left of the clip draws nothing", 5, 0, 3, 8, false, 0, 0, 4, 8, 0, 0, 1, 0, 0, 7},
        {"region below the clip draws nothing", 0, 0, 8, 3, false, 0, 0, 8, 4, 0, 4, 1, 0, 0, 7},
        {"destination bounds", 0, 0, 800, 600, false, 0, 0, 8, 8, 5, 6, 5, 6, 7, 7},
        {"negative destination", 0, 0, 800, 600, false, 0, 0, 8, 8, -3, -2, 0, 0, 4, 5},
        {"source bounds", 0, 0, 800, 600, false, 4, 5, 20, 20, 0, 0, 0, 0, 3, 2},
        {"negative source", 0, 0, 800, 600, false, -2, -1, 4, 4, 3, 3, 5, 4, 6, 6},
        {"zero width", 0, 0, 800, 600, false, 0, 0, 0, 8, 0, 0, 1, 0, 0, 7},
        {"huge sizes do not overflow", 0, 0, 800, 600, false, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 1, 1, 1, 1, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset first so IntersectClipRect narrows the whole screen and not the clip the previous
        // case left.
        if (c.intersect) {
            SetClipRect(0, 0, 800, 600);
            IntersectClipRect(c.clipX, c.clipY, c.clipW, c.clipH);
        } else {
            SetClipRect(c.clipX, c.clipY, c.clipW, c.clipH);
        }
        CSurface dest;
        MakeSurface(dest, 8, 8, kFormatBGRA32, 0);
        // The huge case passes 0x7FFFFFFF as width and height with an offset of 1, where adding
        // the two would overflow an int; it must still write only pixels 1..7.
        src.BlitRegion(c.sx, c.sy, c.w, c.h, c.dx, c.dy, CColour(0u), dest);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool written = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                const uint32_t expected = written ? Bgra(x - c.dx + c.sx, y - c.dy + c.sy, 100, 200) : 0u;
                EXPECT_EQ(Hex(GetPixel(dest, x, y)), Hex(expected)) << "pixel " << x << "," << y;
            }
    }
}

// ---- fills and outlines ---------------------------------------------------------------------

TEST_F(SurfaceTest, FillRectPixelTable)
{
    // Per channel the fill gives d x (255 - A) / 256 + c x A / 256, each part truncated: for blue,
    // 100 x 127 / 256 + 50 x 128 / 256 = 49 + 25 = 74, and opaque white gives 255 x 255 / 256 =
    // 254.
    const CColour half(128, 70, 60, 50); // A, R, G, B
    struct Case { const char* what; int format; CColour colour; uint32_t d, expected; } cases[] = {
        {"32-bit", 8, half, Bgra(100, 200, 255, 7), Bgra(74, 129, 161, 7)},
        {"opaque white is 254", 8, CColour(0xFFFFFFFFu), Bgra(100, 200, 255, 7), Bgra(254, 254, 254, 7)},
        {"alpha 0 scales by 255/256", 8, CColour(0x00FFFFFFu), Bgra(100, 200, 255, 7), Bgra(99, 199, 254, 7)},
        {"premultiplied keeps byte 3", 9, half, Bgra(100, 200, 255, 7), Bgra(74, 129, 161, 7)},
        {"24-bit", 7, half, Bgra(100, 200, 255), Bgra(74, 129, 161)},
        {"565", 4, half, 0x1234, 0x29ED},
        {"555", 5, half, 0x1234, 0x198D},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSurface s;
        MakeSurface(s, 4, 3, c.format, c.d);
        s.FillRect(1, 1, 2, 5, c.colour); // runs off the bottom: cut by the surface
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool inside = x >= 1 && x <= 2 && y >= 1;
                EXPECT_EQ(Hex(GetPixel(s, x, y)), Hex(inside ? c.expected : c.d)) << x << "," << y;
            }
    }

    // Clip rectangle, and an unsupported surface.
    SetClipRect(0, 0, 2, 1);
    CSurface s;
    MakeSurface(s, 4, 3, kFormatBGRA32, 0);
    s.FillRect(-5, -5, 100, 100, CColour(0xFFFFFFFFu));
    EXPECT_EQ(GetPixel(s, 0, 0), Bgra(254, 254, 254, 0));
    EXPECT_EQ(GetPixel(s, 1, 0), Bgra(254, 254, 254, 0));
    EXPECT_EQ(GetPixel(s, 2, 0), 0u);
    EXPECT_EQ(GetPixel(s, 0, 1), 0u);

    ErrorRecorder errors;
    CSurface odd;
    // Blue-high 16-bit is not a fill format: the pixel stays as it was and one report is made.
    MakeSurface(odd, 2, 2, kFormatBGR16, 0x1234);
    odd.FillRect(0, 0, 2, 2, half);
    EXPECT_EQ(GetPixel(odd, 1, 1), 0x1234u);
    EXPECT_EQ(errors.Errors().size(), 1u);
}

TEST_F(SurfaceTest, DrawRectOutlineBlendsEachFramePixelOnceAndIsClipped)
{
    const CColour white(0xFFFFFFFFu);
    // Opaque white blends to 254, as in the fill table, while the background's fourth byte 255
    // stays.
    const uint32_t lit = Bgra(254, 254, 254, 255);
    const uint32_t bg = Bgra(0, 0, 0, 255);
    // In the clip case, a 4 x 3 clip sets right 3 and bottom 2, so the 6 x 4 frame at 1, 1 keeps
    // only its top row x 1..3 and its left side rows 1..2; frame parts outside the surface are not
    // drawn.
    struct Case {
        const char* what;
        int clipW, clipH;
        int x, y, w, h;
        const char* picture; // '#' = frame pixel, '.' = untouched; 8 x 6
    } cases[] = {
        {"inside", 800, 600, 1, 1, 5, 4,
         "........"
         ".#####.."
         ".#...#.."
         ".#...#.."
         ".#####.."
         "........"},
        {"off the bottom right corner", 800, 600, 5, 3, 6, 6,
         "........"
         "........"
         "........"
         ".....###"
         ".....#.."
         ".....#.."},
        {"off the top left corner", 800, 600, -2, -1, 5, 4,
         "..#....."
         "..#....."
         "###....."
         "........"
         "........"
         "........"},
        {"clip rectangle", 4, 3, 1, 1, 6, 4,
         "........"
         ".###...."
         ".#......"
         "........"
         "........"
         "........"},
        {"two by two", 800, 600, 0, 0, 2, 2,
         "##......"
         "##......"
         "........"
         "........"
         "........"
         "........"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets its own clip, so the full-screen cases after the narrow one get the whole
        // screen back.
        SetClipRect(0, 0, c.clipW, c.clipH);
        CSurface s;
        MakeSurface(s, 8, 6, kFormatBGRA32, bg);
        s.DrawRectOutline(c.x, c.y, c.w, c.h, white);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(Hex(GetPixel(s, x, y)), Hex(c.picture[y * 8 + x] == '#' ? lit : bg)) << x << "," << y;
    }

    // 24-bit and 16-bit destinations take the same frame.
    SetClipRect(0, 0, 800, 600);
    CSurface s24, s16;
    MakeSurface(s24, 3, 3, kFormatBGR24, 0);
    MakeSurface(s16, 3, 3, kFormat565, 0);
    s24.DrawRectOutline(0, 0, 3, 3, white);
    s16.DrawRectOutline(0, 0, 3, 3, white);
    EXPECT_EQ(GetPixel(s24, 0, 0), Bgra(254, 254, 254));
    // The centre of a 3 x 3 frame stays untouched.
    EXPECT_EQ(GetPixel(s24, 1, 1), 0u);
    EXPECT_EQ(GetPixel(s24, 2, 2), Bgra(254, 254, 254));
    // On 565, 254 packs to 254 >> 3 = 31 and 254 >> 2 = 63, so a frame pixel is 0xFFFF.
    EXPECT_EQ(GetPixel(s16, 2, 1), 0xFFFFu);
    EXPECT_EQ(GetPixel(s16, 1, 1), 0u);
}
