// Picture decoders and CSurface::LoadImageFile on files written by the tests themselves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/surface.h"
#include "platform/trace.h"
#include "support/picture_files.h"
#include "support/report_log.h"
#include "support/temp_dir.h"

namespace {

// A w x h picture of distinct bytes, so that a wrong row or column shows.
std::vector<uint8_t> Pattern(int width, int height, int bytesPerPixel, int seed = 1)
{
    // Sized as width times height times bytes per pixel. Because 7 is odd, i * 7 gives each of the
    // first 256 bytes a different value, so the 36 bytes of a 3 x 4, 24-bit pattern are all
    // distinct. The seed shifts the whole sequence.
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * size_t(bytesPerPixel));
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = uint8_t(i * 7 + size_t(seed) * 13);
    return rows;
}

// Picks the decoder by kind, and any kind other than bmp or tga goes to the JPEG decoder. Each
// decoder gets the string's bytes and size together with a fixed file name.
bool Decode(const std::string& kind, const std::string& bytes, DecodedPicture& out)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (kind == "bmp") return DecodeBMP(data, bytes.size(), "TEST.BMP", out);
    if (kind == "tga") return DecodeTGA(data, bytes.size(), "TEST.TGA", out);
    return DecodeJPEG(data, bytes.size(), "TEST.JPG", out);
}

TEST(PictureDecode, BmpTrueColourDepths)
{
    struct Case { int bits; int format; };
    // Each depth must give its own format code in the decoded picture, with the pixel bytes coming
    // back exactly as written, row padding removed.
    for (Case c : {Case{16, 5}, Case{24, 7}, Case{32, 8}}) {
        SCOPED_TRACE(c.bits);
        // Width 3 makes 16- and 24-bit rows need padding.
        const auto rows = Pattern(3, 4, c.bits / 8);
        DecodedPicture out;
        ASSERT_TRUE(Decode("bmp", MakeBMP(3, 4, c.bits, rows), out));
        EXPECT_EQ(out.width, 3);
        EXPECT_EQ(out.height, 4);
        EXPECT_EQ(out.format, c.format);
        EXPECT_EQ(out.pixels, rows);
    }
}

TEST(PictureDecode, BmpAlphaFlagFollowsFourthByte)
{
    // Every byte is 255, including each fourth byte, so the picture reads as opaque.
    std::vector<uint8_t> rows(2 * 2 * 4, 255);
    DecodedPicture out;
    ASSERT_TRUE(Decode("bmp", MakeBMP(2, 2, 32, rows), out));
    EXPECT_FALSE(out.hasAlpha);
    // Byte 15 is the fourth byte of the last pixel. Lowering it only to 254 is enough to set the
    // flag, so any value below 255 counts.
    rows[4 * 3 + 3] = 254;
    ASSERT_TRUE(Decode("bmp", MakeBMP(2, 2, 32, rows), out));
    EXPECT_TRUE(out.hasAlpha);
}

TEST(PictureDecode, BmpPaletteColours)
{
    // Indices 0..3 against a palette of two entries: the indices beyond it are black.
    const std::vector<uint8_t> indices = {0, 1, 2, 1, 0, 3};
    const std::vector<uint32_t> palette = {0x112233, 0xA0B0C0};
    DecodedPicture out;
    // The last argument is the palette's entry count, here two.
    ASSERT_TRUE(Decode("bmp", MakeBMP(3, 2, 8, indices, palette, 2), out));
    EXPECT_EQ(out.format, 7);
    // Output is three bytes per pixel, and each palette value 0xRRGGBB is laid out as blue, green,
    // red. Rows keep the order of the indices, and indices 2 and 3 give 0, 0, 0.
    const std::vector<uint8_t> expected = {0x33, 0x22, 0x11, 0xC0, 0xB0, 0xA0, 0, 0, 0,
                                           0xC0, 0xB0, 0xA0, 0x33, 0x22, 0x11, 0, 0, 0};
    EXPECT_EQ(out.pixels, expected);

    // A count of 0 means a full palette of 256 entries.
    std::vector<uint32_t> full(256);
    // Entry i is the grey i in every channel, so index 200 decodes to 200 in all three bytes.
    for (size_t i = 0; i < full.size(); ++i) full[i] = uint32_t(i * 0x010101);
    ASSERT_TRUE(Decode("bmp", MakeBMP(1, 1, 8, {200}, full, 0), out));
    EXPECT_EQ(out.pixels, (std::vector<uint8_t>{200, 200, 200}));

    // A count above 256 is capped; the pixels are found by the header's offset.
    ASSERT_TRUE(Decode("bmp", MakeBMP(1, 1, 8, {200}, full, 100000), out));
    EXPECT_EQ(out.pixels, (std::vector<uint8_t>{200, 200, 200}));
}

TEST(PictureDecode, BmpHonoursPixelOffset)
{
    // Some writers leave a gap between the headers and the pixels.
    std::string bytes = MakeBMP(1, 1, 24, {1, 2, 3});
    // The pixels of this file start at byte 54. Inserting six bytes there moves them to 60, which
    // is written into the pixel-offset field at byte 10.
    bytes.insert(54, "GAPGAP");
    Put32(bytes, 10, 60);
    DecodedPicture out;
    ASSERT_TRUE(Decode("bmp", bytes, out));
    EXPECT_EQ(out.pixels, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(PictureDecode, TgaDepthsAndRowOrders)
{
    struct Case { int bits; uint8_t descriptor; int format; };
    // For 16 bits, a descriptor with 0x04 set gives format 3 instead of 4. The 0x20 bit marks a
    // file written top row first.
    const Case cases[] = {
        {16, 0x00, 4}, {16, 0x20, 4}, {16, 0x04, 3}, {16, 0x24, 3},
        {24, 0x00, 7}, {24, 0x20, 7}, {32, 0x08, 8}, {32, 0x28, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, descriptor " << int(c.descriptor));
        auto rows = Pattern(3, 2, c.bits / 8);
        // Alpha is set to 255 everywhere, so hasAlpha must stay false even for 32 bits.
        if (c.bits == 32)
            for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
        DecodedPicture out;
        ASSERT_TRUE(Decode("tga", MakeTGA(3, 2, c.bits, rows, c.descriptor), out));
        EXPECT_EQ(out.format, c.format);
        // The top-to-bottom bit is ignored: a file written top row first comes out upside down.
        auto expected = rows;
        // With exactly two rows, swapping the first half of the bytes with the second half is the
        // same as flipping the rows.
        if (c.descriptor & 0x20) {
            const size_t rowBytes = expected.size() / 2;
            std::swap_ranges(expected.begin(), expected.begin() + long(rowBytes), expected.begin() + long(rowBytes));
        }
        EXPECT_EQ(out.pixels, expected);
        EXPECT_FALSE(out.hasAlpha);
    }
}

TEST(PictureDecode, TgaSkipsImageIdAndColourMapAndFindsAlpha)
{
    std::vector<uint8_t> rows(2 * 1 * 4, 255);
    // The first pixel's alpha of 0 must set hasAlpha. The pixels only line up if the image id text
    // after the header is skipped.
    rows[3] = 0;
    DecodedPicture out;
    ASSERT_TRUE(Decode("tga", MakeTGA(2, 1, 32, rows, 0, "made by a test"), out));
    EXPECT_EQ(out.pixels, rows);
    EXPECT_TRUE(out.hasAlpha);

    // A colour map, unused by a true-colour picture, is stepped over as well.
    std::string mapped = MakeTGA(2, 1, 32, rows, 0, "id");
    // Byte 1 is the colour map type, bytes 5 and 6 hold the entry count and byte 7 the entry size
    // in bits. Two entries of 24 bits take six bytes, inserted after the 18-byte header and the
    // 2-byte id.
    mapped[1] = 1;
    Put16(mapped, 5, 2); // two entries
    mapped[7] = 24;      // of three bytes
    mapped.insert(18 + 2, "MAPMAP");
    ASSERT_TRUE(Decode("tga", mapped, out));
    EXPECT_EQ(out.pixels, rows);
}

TEST(PictureDecode, JpegColourAndGrey)
{
    // Two flat halves survive compression at full quality almost unchanged.
    std::vector<uint8_t> rows;
    // The left and right halves are each one flat colour, so compression leaves every byte within
    // 3 of its input.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool left = x < 16;
            rows.insert(rows.end(), {uint8_t(left ? 40 : 200), uint8_t(left ? 120 : 60), uint8_t(left ? 200 : 30)});
        }
    DecodedPicture out;
    ASSERT_TRUE(Decode("jpg", MakeJPEG(32, 16, 3, rows), out));
    ASSERT_EQ(out.width, 32);
    ASSERT_EQ(out.height, 16);
    EXPECT_EQ(out.format, 7);
    ASSERT_EQ(out.pixels.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_NEAR(out.pixels[i], rows[i], 3) << "byte " << i;

    // A single-channel JPEG still decodes to format 7 with three bytes per pixel, hence a size
    // three times the input.
    std::vector<uint8_t> grey(16 * 8, 90);
    ASSERT_TRUE(Decode("jpg", MakeJPEG(16, 8, 1, grey), out));
    EXPECT_EQ(out.format, 7);
    ASSERT_EQ(out.pixels.size(), grey.size() * 3);
    for (uint8_t v : out.pixels) ASSERT_NEAR(v, 90, 2);
}

TEST(PictureDecode, JpegRepairsKeyColour)
{
    struct Case { uint8_t b, g, r; bool keyed; };
    // (230, 10, 240) is close enough to magenta; a blue of 200 is not.
    for (Case c : {Case{230, 10, 240, true}, Case{200, 10, 240, false}}) {
        std::vector<uint8_t> rows;
        for (int i = 0; i < 16 * 16; ++i) rows.insert(rows.end(), {c.b, c.g, c.r});
        DecodedPicture out;
        ASSERT_TRUE(Decode("jpg", MakeJPEG(16, 16, 3, rows), out));
        // A keyed picture must come out exactly blue 255, green 0, red 255 in every pixel, not
        // merely close to it.
        if (c.keyed) {
            for (size_t i = 0; i < out.pixels.size(); i += 3)
                ASSERT_EQ(std::vector<uint8_t>(out.pixels.begin() + long(i), out.pixels.begin() + long(i) + 3),
                          (std::vector<uint8_t>{255, 0, 255}));
        } else {
            // Unkeyed, the pixels stay near the input. A nonzero green shows the key colour was
            // not forced.
            EXPECT_NEAR(out.pixels[0], c.b, 3);
            EXPECT_NE(out.pixels[1], 0);
        }
    }
}

// Files whose headers lie or that end early: each is reported and gives no picture.
TEST(PictureDecode, BadFilesAreReportedAndRejected)
{
    // bmp8 is a 2 x 2 picture with a two-entry palette. With 54 bytes of headers and four bytes
    // per palette entry, its palette runs from 54 to 62, so an offset of 58 falls inside it.
    const std::string bmp = MakeBMP(4, 4, 24, Pattern(4, 4, 3));
    const std::string bmp8 = MakeBMP(2, 2, 8, {0, 1, 1, 0}, {0xFF0000, 0x00FF00}, 2);
    const std::string tga = MakeTGA(4, 4, 24, Pattern(4, 4, 3));
    std::vector<uint8_t> jpegRows(16 * 16 * 3, 77);
    const std::string jpeg = MakeJPEG(16, 16, 3, jpegRows);
    // Takes the bytes by value, so each case changes its own copy and the base files stay intact
    // for the cases after it.
    auto with = [](std::string bytes, auto change) {
        change(bytes);
        return bytes;
    };
    // The offsets follow the BMP and TGA headers. For BMP, 10 is the pixel offset, 14 the info
    // header size, 18 the width, 22 the height, 28 the bit depth, 30 the compression and 46 the
    // palette count. For TGA, 0 is the image id length, 1 the colour map type, 2 the image type, 5
    // the colour map count, 7 the entry size, 12 the width, 14 the height and 16 the pixel depth.
    struct Case { const char* what; std::string kind; std::string bytes; const char* report; };
    // Worked sizes: a TGA header cut to 17 bytes is one short of 18. A colour map of 256 entries
    // of 3 bytes needs 768 bytes against a file of 18 + 48. A height of -4 written as unsigned
    // marks a top-down BMP, which is rejected. A palette count of 200 needs 800 bytes the file
    // lacks.
    const std::vector<Case> cases = {
        {"empty bmp", "bmp", "", "Not a BMP"},
        {"bmp without info header", "bmp", bmp.substr(0, 30), "Not a BMP"},
        {"bmp signature", "bmp", with(bmp, [](std::string& b) { b[0] = 'X'; }), "Not a BMP"},
        {"bmp info size 12", "bmp", with(bmp, [](std::string& b) { Put32(b, 14, 12); }), "Bad header"},
        {"bmp info size past end", "bmp", with(bmp, [](std::string& b) { Put32(b, 14, 5000); }), "Bad header"},
        {"bmp rle", "bmp", with(bmp, [](std::string& b) { Put32(b, 30, 1); }), "Unsupported BMP compression"},
        {"bmp 4 bits", "bmp", with(bmp, [](std::string& b) { Put16(b, 28, 4); }), "Unsupported pixel depth"},
        {"bmp 1 bit", "bmp", with(bmp, [](std::string& b) { Put16(b, 28, 1); }), "Unsupported pixel depth"},
        {"bmp 48 bits", "bmp", with(bmp, [](std::string& b) { Put16(b, 28, 48); }), "Unsupported pixel depth"},
        {"bmp width 0", "bmp", with(bmp, [](std::string& b) { Put32(b, 18, 0); }), "Bad picture size"},
        {"bmp top-down", "bmp", with(bmp, [](std::string& b) { Put32(b, 22, uint32_t(-4)); }), "Bad picture size"},
        {"bmp huge", "bmp", with(bmp, [](std::string& b) { Put32(b, 18, 60000); Put32(b, 22, 60000); }), "too large"},
        {"bmp taller than its data", "bmp", with(bmp, [](std::string& b) { Put32(b, 22, 400); }), "too short"},
        {"bmp truncated", "bmp", bmp.substr(0, bmp.size() - 5), "too short"},
        {"bmp offset past end", "bmp", with(bmp, [](std::string& b) { Put32(b, 10, 100000); }), "Bad header"},
        {"bmp offset inside header", "bmp", with(bmp, [](std::string& b) { Put32(b, 10, 20); }), "Bad header"},
        {"bmp offset inside palette", "bmp", with(bmp8, [](std::string& b) { Put32(b, 10, 58); }), "Bad header"},
        {"bmp palette past end", "bmp", with(bmp8, [](std::string& b) { Put32(b, 46, 200); }), "Bad header"},
        {"tga header cut", "tga", tga.substr(0, 17), "too short"},
        {"tga colour-mapped", "tga", with(tga, [](std::string& b) { b[2] = 1; }), "Unsupported image type"},
        {"tga rle", "tga", with(tga, [](std::string& b) { b[2] = 10; }), "Unsupported image type"},
        {"tga 8 bits", "tga", with(tga, [](std::string& b) { b[16] = 8; }), "Unsupported image type"},
        {"tga 20 bits", "tga", with(tga, [](std::string& b) { b[16] = 20; }), "Unknown pixel depth"},
        {"tga colour map type 7", "tga", with(tga, [](std::string& b) { b[1] = 7; }), "Bad header"},
        {"tga height 0", "tga", with(tga, [](std::string& b) { Put16(b, 14, 0); }), "Bad picture size"},
        {"tga huge", "tga", with(tga, [](std::string& b) { Put16(b, 12, 65535); Put16(b, 14, 65535); }), "too large"},
        {"tga truncated", "tga", tga.substr(0, tga.size() - 1), "too short"},
        {"tga image id past end", "tga", with(tga, [](std::string& b) { b[0] = char(200); }), "too short"},
        {"tga colour map past end", "tga",
         with(tga, [](std::string& b) { b[1] = 1; Put16(b, 5, 256); b[7] = 24; }), "too short"},
        {"jpeg empty", "jpg", "", "Empty file"},
        {"jpeg garbage", "jpg", "this is not a picture at all", "Bad JPEG"},
        {"jpeg header only", "jpg", jpeg.substr(0, 20), "Bad JPEG"},
        {"jpeg cut in half", "jpg", jpeg.substr(0, jpeg.size() / 2), "Bad JPEG"},
        {"jpeg four channels", "jpg", MakeJPEG(8, 8, 4, std::vector<uint8_t>(8 * 8 * 4, 50)), "channels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportLog log;
        DecodedPicture out;
        // Every case must fail with width 0, no pixels and exactly one error. A decoder that
        // reports twice, or fills part of the picture before failing, fails the case.
        EXPECT_FALSE(Decode(c.kind, c.bytes, out));
        EXPECT_EQ(out.width, 0);
        EXPECT_TRUE(out.pixels.empty());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.Contains(c.report)) << log.Errors()[0];
    }
}

// Through CSurface::LoadImageFile and the file layer. The file layer answers a repeated name
// from its last load, so every test uses names of its own.

TEST(PictureLoad, NameInEitherCaseLoadsTheSameFileAndIsStoredUpperCase)
{
    // The file is written in mixed case with slashes, and both spellings must find it. The stored
    // name is the upper-case form with backslashes.
    TempDir dir;
    dir.Write("Pics/Ball.tga", MakeTGA(2, 1, 24, {1, 2, 3, 4, 5, 6}));
    for (const char* name : {"pics\\ball.tga", "PICS\\BALL.TGA"}) {
        SCOPED_TRACE(name);
        CSurface s;
        s.LoadImageFile(name);
        EXPECT_STREQ(s.GetName(), "PICS\\BALL.TGA");
        ASSERT_EQ(s.GetFormat(), kFormatBGR24);
        // A one-row TGA without the 0x20 bit comes out byte for byte as written, three bytes per
        // pixel.
        EXPECT_EQ(std::memcmp(s.GetPixels(), "\x01\x02\x03\x04\x05\x06", 6), 0);
    }
}

TEST(PictureLoad, AlphaDecidesBetweenFormat8And9)
{
    TempDir dir;
    std::vector<uint8_t> opaque = {10, 20, 30, 255, 40, 50, 60, 255};
    std::vector<uint8_t> oneClear = opaque;
    oneClear[7] = 0;
    dir.Write("opaque32.tga", MakeTGA(2, 1, 32, opaque));
    dir.Write("clear32.tga", MakeTGA(2, 1, 32, oneClear));
    dir.Write("zero32.bmp", MakeBMP(2, 1, 32, {10, 20, 30, 0, 40, 50, 60, 0}));

    CSurface a;
    a.LoadImageFile("opaque32.tga");
    EXPECT_EQ(a.GetFormat(), kFormatBGRA32);
    EXPECT_FALSE(a.HasAlpha());

    // One transparent pixel makes the whole picture premultiplied, with T = 255 - A.
    CSurface b;
    b.LoadImageFile("clear32.tga");
    ASSERT_EQ(b.GetFormat(), kFormatPremul32);
    EXPECT_TRUE(b.HasAlpha());
    // Pixel bytes are blue, green, red, T. The opaque pixel's T is 0 and the clear one's is 255.
    // The clear pixel's colour, 40 times an alpha of 0, becomes 0.
    EXPECT_EQ(b.GetPixels()[3], 0);
    EXPECT_EQ(b.GetPixels()[7], 255);
    EXPECT_EQ(b.GetPixels()[4], 0);

    // A BMP written with a zero fourth byte is taken at its word: fully transparent.
    CSurface c;
    c.LoadImageFile("zero32.bmp");
    ASSERT_EQ(c.GetFormat(), kFormatPremul32);
    for (int i = 0; i < 2; ++i) {
        // Both pixels have alpha 0, so each ends with colour 0 and T 255.
        EXPECT_EQ(c.GetPixels()[4 * i + 0], 0);
        EXPECT_EQ(c.GetPixels()[4 * i + 3], 255);
    }
}

TEST(PictureLoad, EachKindGivesItsFormat)
{
    TempDir dir;
    std::vector<uint8_t> grey(8 * 8, 128);
    dir.Write("kind16.bmp", MakeBMP(1, 1, 16, {0x1F, 0x7C}));
    dir.Write("kind8.bmp", MakeBMP(1, 1, 8, {1}, {0, 0x102030}, 2));
    dir.Write("kind16.tga", MakeTGA(1, 1, 16, {0x1F, 0xF8}, 0x24));
    dir.Write("kind.jpg", MakeJPEG(8, 8, 1, grey));
    struct Case { const char* name; int format; };
    // A 16-bit BMP gives kFormat555, while a 16-bit TGA with descriptor 0x24 gives kFormatBGR16. A
    // palette BMP and a grey JPEG both become kFormatBGR24.
    for (Case c : {Case{"kind16.bmp", kFormat555}, Case{"kind8.bmp", kFormatBGR24}, Case{"kind16.tga", kFormatBGR16},
                   Case{"kind.jpg", kFormatBGR24}}) {
        SCOPED_TRACE(c.name);
        ReportLog log;
        CSurface s;
        s.LoadImageFile(c.name);
        EXPECT_EQ(s.GetFormat(), c.format);
        EXPECT_NE(s.GetPixels(), nullptr);
        EXPECT_FALSE(s.HasAlpha());
        // None of these kinds may log an error.
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST(PictureLoad, FailuresLeaveTheSurfaceEmpty)
{
    TempDir dir;
    dir.Write("picture.png", "\x89PNG whatever");
    dir.Write("noext", "BM");
    std::string lying = MakeBMP(4, 4, 24, Pattern(4, 4, 3));
    // A height of 5000 at byte 22 claims far more rows than the file holds, which must give the
    // too short report.
    Put32(lying, 22, 5000);
    dir.Write("lying.bmp", lying);
    // Cuts an 8 x 8 grey JPEG to its first 40 bytes.
    dir.Write("short.jpg", MakeJPEG(8, 8, 1, std::vector<uint8_t>(64, 1)).substr(0, 40));
    struct Case { const char* name; const char* report; };
    // A missing TGA and a missing BMP are reported with different texts. An unknown extension, or
    // none, fails without any report.
    const Case cases[] = {
        {"picture.png", nullptr},  // not a picture kind of ours: quietly nothing
        {"noext", nullptr},
        {"lying.bmp", "too short"},
        {"short.jpg", "Bad JPEG"},
        {"missing.tga", "Failed to open file MISSING.TGA"},
        {"missing.bmp", "Could not open file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportLog log;
        CSurface s;
        s.LoadImageFile(c.name);
        EXPECT_EQ(s.GetPixels(), nullptr);
        EXPECT_EQ(s.GetWidth(), 0);
        EXPECT_EQ(s.GetFormat(), kFormatNone);
        if (c.report == nullptr)
            EXPECT_TRUE(log.Errors().empty());
        else
            EXPECT_TRUE(log.Contains(c.report));
    }
}

TEST(PictureLoad, LoadingIntoAUsedSurfaceReplacesIt)
{
    TempDir dir;
    dir.Write("first.tga", MakeTGA(3, 3, 24, Pattern(3, 3, 3)));
    dir.Write("second.tga", MakeTGA(1, 2, 24, {9, 9, 9, 8, 8, 8}));
    CSurface s;
    // The second load must replace the size and the name rather than keep the 3 x 3 picture's
    // values.
    s.LoadImageFile("first.tga");
    s.LoadImageFile("second.tga");
    EXPECT_EQ(s.GetWidth(), 1);
    EXPECT_EQ(s.GetHeight(), 2);
    EXPECT_STREQ(s.GetName(), "SECOND.TGA");
}

} // namespace
