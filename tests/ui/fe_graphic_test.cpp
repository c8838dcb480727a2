// The picture cache and CFEGraphic on picture files made in code: states, frame runs, the
// placeholder, sharing, and conversion to the display format.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/back_buffer.h"
#include "platform/clip.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "support/app_harness.h"
#include "support/picture_files.h"
#include "support/report_log.h"
#include "support/temp_dir.h"
#include "ui/fe_graphic.h"

namespace {

// The rgb value is 0xRRGGBB; alpha is forced to 0xFF so the picture is fully opaque.
std::string Solid(int w, int h, uint32_t rgb)
{
    return MakeSolidTga(w, h, CColour(0xFF000000u | rgb));
}

// A 24-bit BMP where the first byte of every pixel, the blue one in BMP's byte order, is `blue`
// and the rest are zero.
std::string Bmp(int w, int h, uint8_t blue)
{
    std::vector<uint8_t> rows(size_t(w) * h * 3, 0);
    for (size_t i = 0; i < rows.size(); i += 3) rows[i] = blue;
    return MakeBMP(w, h, 24, rows);
}

// Each test draws into its own 800 by 600 back buffer in the display format, clipped to the whole
// buffer. TearDown unhooks the buffer before m_Buffer is destroyed, so no later drawing reaches a
// dead surface.
class FEGraphicTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_Buffer.Create(800, 600, GetDisplayFormat());
        SetBackBuffer(&m_Buffer);
        SetClipRect(0, 0, 800, 600);
    }
    void TearDown() override { SetBackBuffer(nullptr); }

    uint32_t Pixel(int x, int y)
    {
        // Four bytes per pixel, blue first: bytes 33 22 11 read back as 0x112233.
        const uint8_t* p = m_Buffer.GetRow(y) + x * 4;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

    TempDir m_Dir;
    CSurface m_Buffer;
};

} // namespace

// Looks are numbered 0 normal, 1 _OVER, 2 _DOWN. A look with no file of its own reuses the one
// before it.
TEST_F(FEGraphicTest, StatesFallBackToTheLookBefore)
{
    m_Dir.Write("ok.TGA", Solid(10, 6, 0x112233));
    m_Dir.Write("ok_OVER.TGA", Solid(10, 6, 0x445566));
    CFEGraphic graphic;
    graphic.Load("ok");
    EXPECT_EQ(graphic.GetFrameCount(0), 1);
    EXPECT_EQ(graphic.GetWidth(), 10);
    EXPECT_EQ(graphic.GetHeight(), 6);
    ASSERT_NE(graphic.GetFrame(0, 0), nullptr);
    ASSERT_NE(graphic.GetFrame(1, 0), nullptr);
    EXPECT_NE(graphic.GetFrame(1, 0), graphic.GetFrame(0, 0));
    EXPECT_EQ(graphic.GetFrame(2, 0), graphic.GetFrame(1, 0)) << "no _DOWN: the _OVER look";

    // The 10 by 6 picture at (100, 50) covers x 100 to 109 and y 50 to 55. x 110 is outside it and
    // keeps the buffer's zero.
    graphic.Draw(100, 50, 1, 0);
    EXPECT_EQ(Pixel(100, 50), 0x445566u);
    EXPECT_EQ(Pixel(109, 55), 0x445566u);
    EXPECT_EQ(Pixel(110, 55), 0u);
    graphic.Draw(300, 50, 0, 7); // a frame that is not there draws nothing
    EXPECT_EQ(Pixel(300, 50), 0u);
}

// anim, anim_1 and anim_2 load, but anim_3 is missing, so anim_4 is never reached: three frames.
// The over look starts at b_OVER and continues at b_OVER_2.
TEST_F(FEGraphicTest, FrameRunsStopAtTheFirstGap)
{
    for (const char* name : {"anim.BMP", "anim_1.BMP", "anim_2.BMP", "anim_4.BMP", "b.BMP", "b_OVER.BMP",
                             "b_OVER_1.BMP", "b_OVER_2.BMP"})
        m_Dir.Write(name, Bmp(4, 4, 200));
    CFEGraphic anim;
    anim.Load("anim");
    EXPECT_EQ(anim.GetFrameCount(0), 3);
    EXPECT_NE(anim.GetFrame(0, 2), nullptr);
    EXPECT_EQ(anim.GetFrame(0, 3), nullptr);

    CFEGraphic button;
    button.Load("b");
    EXPECT_EQ(button.GetFrameCount(0), 1);
    EXPECT_EQ(button.GetFrameCount(1), 2);
    EXPECT_EQ(button.GetFrame(1, 1), g_SurfaceCache.at("b_OVER_2"));
    EXPECT_EQ(g_SurfaceCache.count("b_OVER_1"), 0u) << "over frames are numbered from 2";
}

// The given extension is dropped and BMP is tried before TGA. The cache key is the name without
// extension, "pics\\ok".
TEST_F(FEGraphicTest, ExtensionOfTheNameIsReplacedByTheFirstFound)
{
    m_Dir.Write("pics/ok.BMP", Bmp(3, 3, 90));
    m_Dir.Write("pics/ok.TGA", Solid(5, 5, 0xFF0000));
    CFEGraphic graphic;
    graphic.Load("pics\\ok.tga");
    ASSERT_NE(graphic.GetFrame(0, 0), nullptr);
    EXPECT_EQ(graphic.GetWidth(), 3) << "the BMP comes first";
    EXPECT_EQ(graphic.GetFrame(0, 0), g_SurfaceCache.at("pics\\ok"));
}

// With no file and no placeholder picture, the graphic is empty and drawing it is harmless. Once
// generic/nographic exists, it stands in as one frame for every look.
TEST_F(FEGraphicTest, MissingPicturesShowThePlaceholderOrNothing)
{
    CFEGraphic none;
    none.Load("absent");
    EXPECT_EQ(none.GetFrame(0, 0), nullptr);
    EXPECT_EQ(none.GetFrameCount(0), 0);
    EXPECT_EQ(none.GetWidth(), 0);
    none.Draw(0, 0, 0, 0);

    m_Dir.Write("generic/nographic.TGA", Solid(7, 2, 0x00FF00));
    CFEGraphic placeholder;
    placeholder.Load("absent");
    EXPECT_EQ(placeholder.GetFrameCount(0), 1);
    EXPECT_EQ(placeholder.GetWidth(), 7);
    EXPECT_EQ(placeholder.GetFrame(2, 0), placeholder.GetFrame(0, 0));
}

// The cache is keyed by name alone and loads each picture once. A 24-bit picture is converted to
// the display format, while one with alpha keeps its own format. A file that fails to load still
// leaves an entry with no pixels, and later requests return that same entry.
TEST_F(FEGraphicTest, PicturesAreLoadedOnceAndConvertedUnlessTheyHaveAlpha)
{
    m_Dir.Write("shared.TGA", Solid(4, 4, 0x010203));
    std::vector<uint8_t> rows(4 * 4 * 4, 128); // half transparent
    m_Dir.Write("glass.TGA", MakeTGA(4, 4, 32, rows, 0x28));
    CFEGraphic a, b;
    a.Load("shared");
    b.Load("shared");
    EXPECT_EQ(a.GetFrame(0, 0), b.GetFrame(0, 0)) << "one surface for both";
    std::filesystem::remove(m_Dir.Path() / "shared.TGA");
    CSurface* cached = GetCachedSurface("shared", ".TGA"); // the disk is not asked again
    EXPECT_EQ(a.GetFrame(0, 0), cached);
    EXPECT_EQ(cached->GetFormat(), GetDisplayFormat()) << "24-bit picture converted at load";

    CSurface* glass = GetCachedSurface("glass", ".TGA");
    EXPECT_TRUE(glass->HasAlpha());
    EXPECT_EQ(GetCachedSurface("glass", ".BMP"), glass) << "the extension is ignored once cached";

    ReportLog log;
    CSurface* broken = GetCachedSurface("broken", ".TGA");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetPixels(), nullptr);
    EXPECT_EQ(GetCachedSurface("broken", ".TGA"), broken) << "a failed file stays cached";
}
