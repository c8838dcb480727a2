// Bitmap fonts on a glyph sheet made in code: glyph search, measuring and drawing. Drawing is
// checked against the same glyphs blitted one by one where the test expects them, so these
// tests hold the font's placement and colours, not the blend arithmetic of the blitter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/back_buffer.h"
#include "platform/clip.h"
#include "platform/font.h"
#include "platform/font_metrics.h"
#include "platform/surface.h"
#include "support/picture_files.h"
#include "support/report_log.h"
#include "support/temp_dir.h"

namespace {

// Index i of this string is glyph i on the generated sheet, so find turns a character into its
// glyph index.
const std::string kSet = kDefaultCharacterSet;

// The TGA bytes, plus each glyph's first column x and width w, which the tests use to place the
// glyphs they expect.
struct Sheet {
    std::string tga;
    std::vector<int> x;
    std::vector<int> w;
};

// White glyphs on a transparent background, one empty column in front and two between
// glyphs; the last row is half covered. Glyph 0 has an empty column inside it, and the last
// glyph ends at the right edge.
Sheet MakeSheet(int glyphs, int height)
{
    Sheet sheet;
    std::vector<std::vector<bool>> columns; // per column: covered or not
    // Leading empty column.
    columns.push_back({false});
    for (int i = 0; i < glyphs; ++i) {
        // Two empty columns separate neighbouring glyphs.
        if (i > 0) columns.insert(columns.end(), {{false}, {false}});
        sheet.x.push_back(int(columns.size()));
        if (i == 0) {
            // Glyph 0 is covered, empty, covered: width 3. A single empty column must not split
            // it.
            columns.insert(columns.end(), {{true}, {false}, {true}});
            sheet.w.push_back(3);
        } else {
            // For i = 1, 2, 3, 4 this gives widths 2, 3, 4, 1, repeating.
            const int width = 1 + i % 4;
            for (int c = 0; c < width; ++c) columns.push_back({true});
            sheet.w.push_back(width);
        }
    }
    // With 3 glyphs: 1 + 3 + 2 + 2 + 2 + 3 = 13 columns.
    const int width = int(columns.size());
    // Four bytes per pixel, all zero, which leaves uncovered pixels fully transparent.
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (columns[size_t(x)][0]) {
                uint8_t* p = &rows[(size_t(y) * size_t(width) + size_t(x)) * 4];
                p[0] = p[1] = p[2] = 255;
                // The bottom row of every glyph gets 128 in the fourth byte instead of 255.
                p[3] = y == height - 1 ? 128 : 255;
            }
    sheet.tga = MakeTGA(width, height, 32, rows, 0x08);
    return sheet;
}

constexpr int kHeight = 5;
constexpr CColour kGreen(0xFF00F000u);
constexpr CColour kRed(0x00F00000u);

class FontTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The sheet has one glyph per character in kSet, so every character is found.
        m_Sheet = MakeSheet(int(kSet.size()), kHeight);
        m_Dir.Write("Fonts/Plain.tga", m_Sheet.tga);
        m_Font.Load("Plain", kDefaultCharacterSet);
        m_Glyphs.LoadImageFile("Fonts\\Plain.tga");
        // Expected glyphs are blitted from this surface; the ASSERT stops the test if it did not
        // load as premultiplied 32-bit.
        ASSERT_EQ(m_Glyphs.GetFormat(), kFormatPremul32);
        for (CSurface* s : {&m_Back, &m_Expected}) {
            ASSERT_TRUE(s->Create(800, 600, kFormatBGRA32));
            // Both surfaces start with 0x40 in every byte, so any difference comes from drawing.
            // DrawingIsClipped also relies on 0x40 being left untouched.
            std::memset(s->GetPixels(), 0x40, size_t(s->GetByteSize()));
        }
        // The font draws into the back buffer set here, and TearDown unsets it.
        SetBackBuffer(&m_Back);
        SetClipRect(0, 0, 800, 600);
    }
    void TearDown() override { SetBackBuffer(nullptr); }

    // Meant for characters in kSet; it reads the width straight from the sheet.
    int W(unsigned char c) const { return m_Sheet.w[kSet.find(char(c))]; }

    // Where the test expects a glyph.
    void Expect(unsigned char c, int x, int y, CColour tint)
    {
        const size_t i = kSet.find(char(c));
        ASSERT_NE(i, std::string::npos);
        // Blits the glyph's sheet region into m_Expected with the tint. Expect calls are made in
        // drawing order, so overlapping glyphs such as shadows layer the same way as in the font's
        // own drawing.
        m_Glyphs.BlitRegion(m_Sheet.x[i], 0, m_Sheet.w[i], kHeight, x, y, tint, m_Expected);
    }

    ::testing::AssertionResult SameAsExpected() const
    {
        const uint8_t* a = m_Back.GetPixels();
        const uint8_t* b = m_Expected.GetPixels();
        // On a mismatch, the byte index is turned into a position. For example, byte 3205 is pixel
        // 801, which is x 1, y 1, byte 1.
        for (int i = 0; i < m_Back.GetByteSize(); ++i)
            if (a[i] != b[i])
                return ::testing::AssertionFailure() << "first difference at x " << (i / 4) % 800 << ", y "
                                                     << (i / 4) / 800 << ", byte " << i % 4 << ": " << int(a[i])
                                                     << " drawn, " << int(b[i]) << " expected";
        return ::testing::AssertionSuccess();
    }

    // Rows are 800 pixels of 4 bytes each, so (3, 2) is byte offset 6412.
    const uint8_t* BackPixel(int x, int y) const { return m_Back.GetPixels() + (size_t(y) * 800 + size_t(x)) * 4; }

    TempDir m_Dir;
    Sheet m_Sheet;
    CFont m_Font;
    CSurface m_Glyphs;
    CSurface m_Back;
    CSurface m_Expected;
};

TEST_F(FontTest, GlyphsAreFoundByTwoEmptyColumns)
{
    // 94 glyphs, matching the size of the default set.
    ASSERT_EQ(m_Font.GetCharacterCount(), 94);
    EXPECT_EQ(m_Font.GetHeight(), kHeight);
    for (size_t i = 0; i < kSet.size(); ++i)
        EXPECT_EQ(m_Font.GetGlyphWidth(static_cast<unsigned char>(kSet[i])), m_Sheet.w[i]) << "character " << i;
    EXPECT_EQ(m_Font.GetGlyphWidth('A'), 3); // its inner empty column belongs to it
    EXPECT_EQ(kSet.find('\xA3'), 68u);        // the pound sign is a byte above 127
    EXPECT_EQ(m_Font.GetGlyphWidth(0xA3), m_Sheet.w[68]);
    // Characters with no place in the set give -1, unlike set characters missing from the sheet.
    EXPECT_EQ(m_Font.GetGlyphWidth(' '), -1);
    EXPECT_EQ(m_Font.GetGlyphWidth(0xFF), -1);
}

TEST_F(FontTest, SheetWithTooFewGlyphsIsReportedOnce)
{
    // A sheet with only the first 10 glyphs.
    const Sheet shortSheet = MakeSheet(10, kHeight);
    m_Dir.Write("Fonts/Short.tga", shortSheet.tga);
    ReportLog log;
    CFont font;
    font.Load("Short", kDefaultCharacterSet);
    // Load reports once, not once per missing character.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Character not found in font");
    // The glyphs found keep their widths; the first missing one reads 0.
    EXPECT_EQ(font.GetGlyphWidth(static_cast<unsigned char>(kSet[9])), shortSheet.w[9]);
    EXPECT_EQ(font.GetGlyphWidth(static_cast<unsigned char>(kSet[10])), 0);
}

TEST_F(FontTest, Measuring)
{
    struct Case {
        const char* text;
        int spacing;
        int startWidth;
        int width;
        int height;
        int lastLine;
    };
    const int s = 2;
    // Each glyph advances by its width plus the spacing. With W('A') 3 and W('B') 2 this gives 3 +
    // 2 + 4 = 9.
    const int ab = W('A') + W('B') + 2 * s;
    // Height is lines × kHeight plus spacing between lines. A trailing newline starts an empty
    // last line, so lastLine is 0. In "A\nAB\n" with start 7, the first line is 7 + 3 + 2 = 12,
    // which beats 9, and the height is 3 × 5 + 2 × 2 = 19.
    const Case cases[] = {
        {"", s, 0, 0, kHeight, 0},
        {"AB", s, 0, ab, kHeight, ab},
        {"AB", s, 10, 10 + ab, kHeight, 10 + ab},
        {" ", 1, 0, 3, kHeight, 3}, // a blank is three spacings, whatever the font
        {" ", 5, 0, 15, kHeight, 15},
        {"{R}AB", s, 0, ab, kHeight, ab},                         // codes take no room
        {"{R}", s, 0, 0, kHeight, 0},
        {"{N}A{W}B{G}", s, 0, ab, kHeight, ab},
        {"{X}", s, 0, W('{') + W('X') + W('}') + 3 * s, kHeight, W('{') + W('X') + W('}') + 3 * s},
        {"A{R", s, 0, W('A') + W('{') + W('R') + 3 * s, kHeight, W('A') + W('{') + W('R') + 3 * s},
        {"{R}}", s, 0, W('}') + s, kHeight, W('}') + s},
        {"AB\nA", s, 0, ab, 2 * kHeight + s, W('A') + s},
        {"A\nAB\n", s, 7, 7 + W('A') + s, 3 * kHeight + 2 * s, 0}, // the start widens the first line
        {"\xA3", s, 0, W(0xA3) + s, kHeight, W(0xA3) + s},
        {"\xFF\t", s, 0, 2 * s, kHeight, 2 * s}, // no glyph: spacing only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" spacing " << c.spacing);
        int width = -1, height = -1, lastLine = -1, below = -1;
        m_Font.MeasureTextEx(&width, &height, c.text, c.spacing, c.startWidth, &lastLine, &below);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(lastLine, c.lastLine);
        // below is the distance from the top of the first line to the top of the last.
        EXPECT_EQ(below, c.height - kHeight);
        int plainWidth = -1, plainHeight = -1;
        m_Font.MeasureText(&plainWidth, &plainHeight, c.text, c.spacing, c.startWidth);
        // The plain measure must agree with the extended one.
        EXPECT_EQ(plainWidth, width);
        EXPECT_EQ(plainHeight, height);
    }
}

TEST_F(FontTest, ColourCodeSwitchesTheColourOfWhatFollows)
{
    // The arguments after the text are colour, spacing, alignment, shadow and first-line offset;
    // the other tests show 1 as right and 2 as centred.
    m_Font.DrawText(10, 20, "A{R}B", kGreen, 1, 0, false, 0);
    Expect('A', 10, 20, kGreen);
    // B follows A's width plus a spacing of 1, in the code's colour.
    Expect('B', 10 + W('A') + 1, 20, kRed);
    EXPECT_TRUE(SameAsExpected());
    // A fully covered pixel of B is the code's red over nothing of the background.
    const uint8_t* p = BackPixel(10 + W('A') + 1, 20);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 0);
    EXPECT_GE(p[2], 230);
}

TEST_F(FontTest, BracesThatAreNoCodeAreDrawn)
{
    // A letter outside the list, and a code cut off by the end of the text.
    m_Font.DrawText(5, 5, "{X}A{R", kGreen, 1, 0, false, 0);
    int x = 5;
    for (char c : std::string("{X}A{R")) {
        Expect(static_cast<unsigned char>(c), x, 5, kGreen);
        x += W(static_cast<unsigned char>(c)) + 1;
    }
    EXPECT_TRUE(SameAsExpected());
}

TEST_F(FontTest, NCodeGivesTheSheetsOwnColours)
{
    m_Font.DrawText(30, 30, "{R}A{N}B", kGreen, 2, 0, false, 0);
    Expect('A', 30, 30, kRed);
    // A zero tint in the expected blit stands for the sheet's own colour, which the check below
    // proves is white.
    Expect('B', 30 + W('A') + 2, 30, CColour(0u));
    EXPECT_TRUE(SameAsExpected());
    const uint8_t* p = BackPixel(30 + W('A') + 2, 30);
    for (int i = 0; i < 3; ++i) EXPECT_GE(p[i], 250) << "channel " << i; // white, not black
}

TEST_F(FontTest, CentredTwoLinesShareTheirStart)
{
    const int s = 1;
    // The first line, "ABC", is the widest.
    const int wide = W('A') + W('B') + W('C') + 3 * s;
    m_Font.DrawText(100, 50, "ABC\nD", kGreen, s, 2, false, 4);
    // Centred text starts at x - wide / 2. With widths 3, 2 and 3 and s = 1, wide is 11, so start
    // is 95 after integer division.
    const int start = 100 - wide / 2;
    // The first-line offset moves the first line only.
    Expect('A', start + 4, 50, kGreen);
    Expect('B', start + 4 + W('A') + s, 50, kGreen);
    Expect('C', start + 4 + W('A') + W('B') + 2 * s, 50, kGreen);
    // The second line ignores the offset and sits kHeight + s lower.
    Expect('D', start, 50 + kHeight + s, kGreen);
    EXPECT_TRUE(SameAsExpected());
}

TEST_F(FontTest, RightAlignedWithBlankAndShadow)
{
    const int s = 2;
    // E advances W('E') + s, the blank 3s, and F W('F') + s.
    const int width = W('E') + 4 * s + W('F') + s;
    m_Font.DrawText(300, 60, "E F", kGreen, s, 1, true, 0);
    // Right alignment makes the text end at x 300.
    const int x = 300 - width;
    const CColour black(0xFF000000u);
    // The shadow is black, 2 right and 2 down, and is drawn first so the letter covers it.
    Expect('E', x + 2, 62, black);
    Expect('E', x, 60, kGreen);
    Expect('F', x + W('E') + 4 * s + 2, 62, black);
    Expect('F', x + W('E') + 4 * s, 60, kGreen);
    EXPECT_TRUE(SameAsExpected());
}

TEST_F(FontTest, DrawingIsClipped)
{
    // Only x below 12 is drawable while the text starts at 10.
    SetClipRect(0, 0, 12, 600);
    m_Font.DrawText(10, 0, "AB", kGreen, 1, 0, false, 0);
    SetClipRect(0, 0, 800, 600);
    // Only columns 10 and 11 may change.
    for (int y = 0; y < 600; ++y)
        for (int x = 12; x < 800; ++x)
            ASSERT_EQ(BackPixel(x, y)[0], 0x40) << x << ", " << y;
    // Column 10 changed, which proves that something was drawn at all.
    EXPECT_NE(BackPixel(10, 0)[1], 0x40);
}

// The same sheet with the face's metrics beside it: every glyph sits one column right of the pen
// and advances by its ink width plus 2, "A" then "V" close up by 3, a word space is 7 wide.
class FaceMetricsFontTest : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        // Every glyph gets a left bearing of 1 and an advance of its sheet width plus 2.
        for (char c : kSet) m_Metrics.glyphs[static_cast<unsigned char>(c)] = {1, W(static_cast<unsigned char>(c)) + 2};
        m_Metrics.glyphs['j'].left = -1; // a descender that hangs back under the letter before
        m_Metrics.space = 7;
        // Only the ordered pair A then V is kerned, by -3.
        m_Metrics.kerning[{'A', 'V'}] = -3;
        m_Dir.Write("Fonts/Face.tga", m_Sheet.tga);
        m_Dir.Write("Fonts/Face.metrics", FormatFontMetrics(m_Metrics));
        m_Face.Load("Face", kDefaultCharacterSet);
        // The metrics file must be accepted, or the tests below would measure with the sheet's
        // spacing.
        ASSERT_TRUE(m_Face.HasFaceMetrics());
    }
    // These read back the metrics the test wrote, so expected positions come from the same
    // numbers.
    int Advance(unsigned char c) const { return m_Metrics.glyphs.at(c).advance; }
    int Left(unsigned char c) const { return m_Metrics.glyphs.at(c).left; }

    FontMetrics m_Metrics;
    CFont m_Face;
};

TEST_F(FaceMetricsFontTest, LettersAdvanceByTheFaceWithKerningWhateverTheSpacing)
{
    struct Case {
        const char* text;
        int width; // from the metrics alone
    } cases[] = {
        {"ab", Advance('a') + Advance('b')},
        {"AV", Advance('A') + Advance('V') - 3},
        {"VA", Advance('V') + Advance('A')},              // kerning has an order
        {"A V", Advance('A') + 7 + Advance('V')},         // a blank parts the pair
        {"A{R}V", Advance('A') + Advance('V') - 3},       // a colour code does not
        {"ab\nAV", Advance('a') + Advance('b')},          // the wider line
    };
    for (const Case& c : cases)
        for (int spacing : {0, 1, 3}) {
            int w = 0, h = 0;
            m_Face.MeasureText(&w, &h, c.text, spacing, 0);
            // Letter advances come from the metrics, so the spacing must not change the width.
            EXPECT_EQ(w, c.width) << c.text << " at spacing " << spacing;
        }
    // Lines are still parted by the spacing.
    int w = 0, h = 0;
    m_Face.MeasureText(&w, &h, "a\nb", 3, 0);
    // Line height still uses the spacing: 2 × 5 + 3 = 13.
    EXPECT_EQ(h, 2 * kHeight + 3);
}

TEST_F(FaceMetricsFontTest, GlyphsAreDrawnAtTheirBearingFromTheKernedPen)
{
    SetBackBuffer(&m_Back);
    m_Face.DrawText(20, 10, "AVij", kGreen, 1, 0, false, 0);
    int pen = 20;
    Expect('A', pen + Left('A'), 10, kGreen);
    // The pen moves by A's advance with the A–V kerning applied, and each glyph is drawn at pen
    // plus its bearing.
    pen += Advance('A') - 3;
    Expect('V', pen + Left('V'), 10, kGreen);
    pen += Advance('V');
    Expect('i', pen + Left('i'), 10, kGreen);
    pen += Advance('i');
    // j has a bearing of -1, so it is drawn one column left of the pen.
    Expect('j', pen + Left('j'), 10, kGreen);
    EXPECT_TRUE(SameAsExpected());
}

TEST_F(FaceMetricsFontTest, WrappingMeasuresAsDrawingDoes)
{
    // The wrap measures letter by letter; its sum must match the measure of the whole line.
    int w = 0, h = 0;
    m_Face.MeasureText(&w, &h, "AVA VA", 1, 0);
    int sum = 0;
    unsigned char previous = 0;
    for (char c : std::string("AVA VA")) {
        // previous starts at 0 and is reset to 0 at a blank, so no kerning pair spans the blank,
        // just as in the whole-line measure.
        sum += m_Face.GetAdvance(previous, static_cast<unsigned char>(c), 1);
        previous = c == ' ' ? 0 : static_cast<unsigned char>(c);
    }
    EXPECT_EQ(sum, w);
}

TEST_F(FaceMetricsFontTest, DamagedOrIncompleteMetricsLeaveTheSheetsOwnSpacing)
{
    // The complete formatted metrics, which each case damages in one way.
    const std::string whole = FormatFontMetrics(m_Metrics);
    FontMetrics lacking = m_Metrics;
    // 'Q' is character 81, the number the report must name.
    lacking.glyphs.erase('Q');
    struct Case {
        const char* name;
        std::string metrics;
        const char* report;
    } cases[] = {
        {"Garbled", whole + "glyph 65 x 3\n", "damaged"},
        {"TooWide", whole + "kern 65 66 900\n", "damaged"},
        {"Twice", whole + "space 4\n", "damaged"},
        {"NoSpace", whole.substr(whole.find('\n') + 1), "damaged"},
        {"Lacking", FormatFontMetrics(lacking), "lack character 81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Dir.Write(std::string("Fonts/") + c.name + ".tga", m_Sheet.tga);
        m_Dir.Write(std::string("Fonts/") + c.name + ".metrics", c.metrics);
        ReportLog log;
        CFont font;
        font.Load(c.name, kDefaultCharacterSet);
        EXPECT_TRUE(log.Contains(c.report));
        EXPECT_FALSE(font.HasFaceMetrics());
        int w = 0, h = 0;
        font.MeasureText(&w, &h, "AV B", 1, 0);
        // Fallback spacing: each letter is its width plus 1, and the blank is three spacings, that
        // is 3.
        EXPECT_EQ(w, W('A') + 1 + W('V') + 1 + 3 + W('B') + 1);
    }
}

TEST(FontMetrics, FormattedMetricsReadBackAndCommentsAreSkipped)
{
    FontMetrics m;
    m.space = 5;
    m.glyphs['a'] = {0, 7};
    m.glyphs['f'] = {-1, 4};
    m.kerning[{'T', 'a'}] = -2;
    // A comment line and a blank line are put in front of the formatted metrics; both must be
    // skipped.
    const std::string text = "# a face\n\n" + FormatFontMetrics(m);
    FontMetrics back;
    std::string error;
    ASSERT_TRUE(ParseFontMetrics(text.data(), text.size(), back, error)) << error;
    EXPECT_EQ(back.space, 5);
    // Only the two glyphs written come back.
    ASSERT_EQ(back.glyphs.size(), 2u);
    EXPECT_EQ(back.glyphs['f'].left, -1);
    EXPECT_EQ(back.glyphs['f'].advance, 4);
    EXPECT_EQ((back.kerning[{'T', 'a'}]), -2);
}

TEST(Font, MissingSheetIsReportedOnceAndDrawsNothing)
{
    TempDir dir;
    CSurface back;
    ASSERT_TRUE(back.Create(800, 600, kFormatBGRA32));
    SetBackBuffer(&back);
    SetClipRect(0, 0, 800, 600);
    ReportLog log;
    // A missing sheet still yields a font, and that font is cached: the second call returns the
    // same pointer without a second report.
    CFont* font = GetFont("NoSuchFontAnywhere");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetFont("NoSuchFontAnywhere"), font);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Font file not found");
    int width = 0, height = 0;
    font->MeasureText(&width, &height, "AB C", 3, 0);
    // With no glyphs, every character is spacing only: 3 + 3 + 3 × 3 + 3 = 18.
    EXPECT_EQ(width, 3 + 3 + 9 + 3);
    font->DrawText(10, 10, "AB C", kGreen, 3, 0, true, 0);
    // DrawText, shadow included, must leave every byte of the back buffer at zero.
    for (int i = 0; i < back.GetByteSize(); ++i) ASSERT_EQ(back.GetPixels()[i], 0);
    SetBackBuffer(nullptr);
}

TEST(Font, GetFontLoadsOnceFromTheFontsFolder)
{
    TempDir dir;
    // A sheet 7 rows high, to tell its height apart from kHeight.
    dir.Write("Fonts/CacheFace.tga", MakeSheet(94, 7).tga);
    CFont* font = GetFont("CacheFace");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetHeight(), 7);
    // 'A' is glyph 0, whose width is 3.
    EXPECT_EQ(font->GetGlyphWidth('A'), 3);
    EXPECT_EQ(GetFont("CacheFace"), font);
}

TEST(Font, OpaqueSheetIsRejected)
{
    TempDir dir;
    // 24 bits per pixel: no transparency byte.
    dir.Write("Fonts/Opaque.tga", MakeTGA(4, 2, 24, std::vector<uint8_t>(4 * 2 * 3, 255)));
    ReportLog log;
    CFont font;
    font.Load("Opaque", kDefaultCharacterSet);
    EXPECT_TRUE(log.Contains("no transparency"));
    // A rejected sheet keeps no pixels, and every glyph width reads 0.
    EXPECT_EQ(font.GetPixels(), nullptr);
    EXPECT_EQ(font.GetGlyphWidth('A'), 0);
}

} // namespace
