// fontsheet LINE FACE_DIR SHEET.tga [WIDTHS.txt]   (writes SHEET.metrics too)
//
// Renders one font of the manifest (a line "name face-file pixel-size [render=mono]") into a
// glyph sheet: white glyphs on a transparent background, one line high, the characters of the
// default set side by side in order with empty columns between them. The client finds glyphs
// by their gaps: two empty columns end a glyph. So every glyph here is one unbroken run of
// non-empty columns (gaps inside a glyph are bridged with a nearly invisible pixel) and glyphs
// stand three empty columns apart. Beside the sheet goes SHEET.metrics: the face's own advance
// and bearing of each glyph, its word space and its kerning pairs, so that the client spaces
// letters as the face does rather than by their ink. WIDTHS.txt receives the line height and
// each glyph's width, so that tests can check what the client reads back.
#include "image_write.h"
#include "manifest.h"
#include "platform/font.h"
#include "platform/font_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kGap = 3;

struct Glyph {
    int width = 0;
    int rows = 0;
    int top = 0;                  // rows above the baseline
    int left = 0;                 // from the pen to the first inked column
    int advance = 0;              // the face's hinted advance
    std::vector<uint8_t> coverage; // width x rows, 0..255
};

int Fail(const std::string& what)
{
    std::fprintf(stderr, "fontsheet: %s\n", what.c_str());
    return 1;
}

// Copies the rendered bitmap without its empty side columns; false for a glyph without ink.
bool TakeBitmap(const FT_GlyphSlot slot, Glyph& glyph)
{
    const FT_Bitmap& bm = slot->bitmap;
    const int w = int(bm.width);
    const int h = int(bm.rows);
    if (w <= 0 || h <= 0) return false;
    auto value = [&](int x, int y) -> uint8_t {
        const unsigned char* row = bm.buffer + long(y) * bm.pitch;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        return row[x];
    };
    int first = w, last = -1;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (value(x, y) != 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    if (last < 0) return false;
    glyph.width = last - first + 1;
    glyph.left = slot->bitmap_left + first;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.rows = h;
    glyph.top = slot->bitmap_top;
    glyph.coverage.assign(size_t(glyph.width) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < glyph.width; ++x) glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)] = value(first + x, y);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: fontsheet LINE FACE_DIR SHEET.tga [WIDTHS.txt]\n");
        return 2;
    }
    std::string text, error;
    ManifestLine line;
    text = argv[1];
    if (!ParseManifestLine(text, line, error)) return Fail(error + " in: " + text);
    int pixelSize = 0;
    if (line.words.size() != 3 || !ParseInt(line.words[2], 4, 200, pixelSize))
        return Fail("expected \"name face-file pixel-size\", got: " + text);
    bool mono = false;
    for (const auto& [key, value] : line.options) {
        if (key == "render" && (value == "mono" || value == "smooth"))
            mono = value == "mono";
        else
            return Fail("unknown option " + key + "=" + value);
    }
    const std::string facePath = std::string(argv[2]) + "/" + line.words[1];

    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return Fail("FreeType does not start");
    FT_Face face;
    if (FT_New_Face(library, facePath.c_str(), 0, &face) != 0) return Fail("cannot open face " + facePath);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return Fail("face has no size " + line.words[2]);

    const std::string set = kDefaultCharacterSet;
    std::vector<Glyph> glyphs(set.size());
    int above = 0, below = 0;
    const FT_Int32 flags = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    FontMetrics metrics;
    for (size_t i = 0; i < set.size(); ++i) {
        // The character set is Latin-1, whose bytes are their own Unicode code points.
        const FT_ULong code = static_cast<unsigned char>(set[i]);
        if (FT_Get_Char_Index(face, code) == 0) return Fail("face lacks character " + std::to_string(code));
        if (FT_Load_Char(face, code, flags) != 0 || !TakeBitmap(face->glyph, glyphs[i]))
            return Fail("cannot render character " + std::to_string(code));
        above = std::max(above, glyphs[i].top);
        below = std::max(below, glyphs[i].rows - glyphs[i].top);
        metrics.glyphs[static_cast<unsigned char>(code)] = {glyphs[i].left, glyphs[i].advance};
    }
    if (FT_Load_Char(face, ' ', flags) != 0) return Fail("cannot load the blank");
    // A small face's own word space is a pixel or two wider than its letter gaps, too little
    // to read words apart on screen: never less than a third of the em.
    metrics.space = std::max(int((face->glyph->advance.x + 32) >> 6), (pixelSize + 2) / 3);
    if (FT_HAS_KERNING(face))
        for (char a : set)
            for (char b : set) {
                FT_Vector kern;
                const FT_UInt ga = FT_Get_Char_Index(face, static_cast<unsigned char>(a));
                const FT_UInt gb = FT_Get_Char_Index(face, static_cast<unsigned char>(b));
                if (FT_Get_Kerning(face, ga, gb, FT_KERNING_DEFAULT, &kern) != 0) continue;
                const int adjust = int((kern.x + 32) >> 6);
                if (adjust != 0)
                    metrics.kerning[{static_cast<unsigned char>(a), static_cast<unsigned char>(b)}] = adjust;
            }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // The line holds every glyph whole, so nothing is cut off.
    const int height = above + below;
    int width = 0;
    for (const Glyph& g : glyphs) width += g.width + kGap;
    ToolImage sheet(width, height);

    int x = 0;
    for (const Glyph& g : glyphs) {
        const int y0 = above - g.top;
        for (int y = 0; y < g.rows; ++y)
            for (int c = 0; c < g.width; ++c) {
                uint8_t* p = sheet.At(x + c, y0 + y);
                p[0] = p[1] = p[2] = 255;
                p[3] = g.coverage[size_t(y) * size_t(g.width) + size_t(c)];
            }
        // A gap inside a glyph (the two strokes of a double quote, say) would split it in
        // two for the client; a pixel of the least opacity on the baseline keeps it whole.
        for (int c = 0; c < g.width; ++c) {
            bool empty = true;
            for (int y = 0; y < height && empty; ++y) empty = sheet.At(x + c, y)[3] == 0;
            if (empty) {
                uint8_t* p = sheet.At(x + c, std::max(0, above - 1));
                p[0] = p[1] = p[2] = 255;
                p[3] = 1;
            }
        }
        x += g.width + kGap;
    }

    if (!WriteTGA32(argv[3], sheet)) return 1;
    std::string metricsPath = argv[3];
    if (metricsPath.size() > 4 && metricsPath.compare(metricsPath.size() - 4, 4, ".tga") == 0)
        metricsPath.resize(metricsPath.size() - 4);
    metricsPath += ".metrics";
    {
        std::ofstream out(metricsPath, std::ios::trunc);
        out << "# " << line.words[1] << " at " << pixelSize << " px\n" << FormatFontMetrics(metrics);
        if (!out) return Fail("cannot write " + metricsPath);
    }
    if (argc == 5) {
        std::ofstream out(argv[4], std::ios::trunc);
        out << "height " << height << "\nwidths";
        for (const Glyph& g : glyphs) out << ' ' << g.width;
        out << '\n';
        if (!out) return Fail(std::string("cannot write ") + argv[4]);
    }
    return 0;
}
