/*
 * Bitmap font drawing. CFont is a CSurface that holds its glyph sheet: Load builds a byte-to-glyph
 * index, reads the sheet, cuts it into glyphs with FindGlyphs and, when a metrics file exists,
 * takes the face's widths and kerning through LoadMetrics. GetAdvance is the one spacing rule used
 * by both DrawText and MeasureTextEx, so measured widths match drawn ones. Both walks skip colour
 * codes with CodeStartsAt and track the previous glyph byte for kerning. DrawText measures the
 * text first to align it, then blits each glyph's sheet columns into g_BackBuffer, and GetFont
 * keeps one loaded font per name in g_FontCache.
 */
#include "platform/font.h"

#include "platform/back_buffer.h"
#include "platform/files.h"
#include "platform/font_metrics.h"
#include "platform/trace.h"

#include <cstring>

// A byte's position in this string is its glyph's position on the sheet, counted from the left by
// FindGlyphs, so reordering it mislabels every glyph after the change.
const char* const kDefaultCharacterSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                         "abcdefghijklmnopqrstuvwxyz"
                                         "0123456789"
                                         ".!_+-=\xA3$%^&*(){}[]:@~;'#<>?,/|\\\"";

// Each font is owned here by its unique_ptr. The CFont pointers that GetFont returns stay valid as
// long as their entries stay in the map.
std::map<std::string, std::unique_ptr<CFont>> g_FontCache;

namespace {

// Shadows are drawn in opaque black, a tint that is not 0.
constexpr CColour kShadowTint(0xFF000000u);

// The colour of a code letter; false when the letter is no code.
bool CodeColour(unsigned char letter, CColour& colour)
{
    // Letters are case-sensitive, so "{c}" is not a code and is drawn as text. Only 'N' gives a
    // colour of 0.
    switch (letter) {
    case 'C': colour = CColour(0x0000F0F0u); return true;
    case 'P': colour = CColour(0x00F000F0u); return true;
    case 'Y': colour = CColour(0x00F0F000u); return true;
    case 'L': colour = CColour(0x00C0C0C0u); return true;
    case 'D': colour = CColour(0x00606060u); return true;
    case 'R': colour = CColour(0x00F00000u); return true;
    case 'N': colour = CColour(0u); return true; // no tint: the sheet's own colours
    case 'S': colour = CColour(0x00F0A0A0u); return true;
    case 'I': colour = CColour(0x00A0F0A0u); return true;
    case 'M': colour = CColour(0x00A0A0F0u); return true;
    case 'W': colour = CColour(0xFFFFFFFFu); return true;
    case 'O': colour = CColour(0x00FFA000u); return true;
    case 'B': colour = CColour(0x000000F0u); return true;
    case 'G': colour = CColour(0x0000F000u); return true;
    default: return false;
    }
}

// A code is "{", a code letter and "}"; at position i of a text of length n.
bool CodeStartsAt(const unsigned char* text, size_t i, size_t n)
{
    CColour unused;
    // Example: for "{R}x" with i = 0 and n = 4, 2 < 4 holds, text[2] is '}' and 'R' is a code
    // letter, so the result is true. A "{R" at the very end of the text is drawn as plain
    // characters.
    return text[i] == '{' && i + 2 < n && text[i + 2] == '}' && CodeColour(text[i + 1], unused);
}

} // namespace

CFont::CFont()
{
    // Every byte starts with no glyph, so bytes outside the character set have none.
    for (int& index : m_CharacterIndex) index = -1;
}

void CFont::Load(const std::string& name, const std::string& characterSet)
{
    Free();
    // The index is cleared again so that a reload drops the previous set. If a byte occurs twice
    // in the set, its later position wins.
    for (int& index : m_CharacterIndex) index = -1;
    m_CharacterCount = int(characterSet.size());
    for (size_t i = 0; i < characterSet.size(); ++i)
        m_CharacterIndex[static_cast<unsigned char>(characterSet[i])] = int(i);
    // The glyph tables are sized before the sheet is read, so when the sheet is missing or
    // rejected every glyph keeps width 0. DrawText then draws nothing for it, while indices stay
    // in range.
    m_GlyphX.assign(characterSet.size(), 0);
    m_GlyphWidth.assign(characterSet.size(), 0);
    m_HasMetrics = false;
    m_GlyphLeft.clear();
    m_GlyphAdvance.clear();
    m_Kerning.clear();
    m_SpaceAdvance = 0;

    const std::string file = "Fonts\\" + name + ".tga";
    // A missing sheet leaves an empty font behind. It is still usable, but it draws no glyphs.
    if (!ArchiveFileExists(file.c_str())) {
        ReportError("Font file not found");
        return;
    }
    LoadImageFile(file.c_str());
    if (GetPixels() == nullptr) return; // the loader has reported why
    if (GetFormat() != kFormatPremul32) {
        // Glyphs are found by their transparent gaps and drawn by their coverage.
        ReportError("Font sheet %s has no transparency", file.c_str());
        Free();
        return;
    }
    FindGlyphs(name);
    LoadMetrics(name);
}

void CFont::LoadMetrics(const std::string& name)
{
    const std::string file = "Fonts\\" + name + ".metrics";
    if (!ArchiveFileExists(file.c_str())) return; // a bare sheet spaces letters by their ink
    size_t size = 0;
    const unsigned char* bytes = LoadWholeFile(file.c_str(), &size);
    if (bytes == nullptr) return;
    FontMetrics metrics;
    std::string error;
    if (!ParseFontMetrics(reinterpret_cast<const char*>(bytes), size, metrics, error)) {
        ReportError("Font metrics %s damaged: %s", file.c_str(), error.c_str());
        return;
    }
    // Results are built in locals and stored only at the end. Any early return therefore leaves
    // m_HasMetrics false, and the font is spaced by its ink.
    const size_t count = size_t(m_CharacterCount);
    std::vector<int> left(count, 0), advance(count, 0);
    // Only bytes that have a glyph are looked up. Metrics for bytes outside the set are ignored.
    for (int c = 0; c < 256; ++c) {
        const int glyph = m_CharacterIndex[c];
        if (glyph < 0) continue;
        const auto found = metrics.glyphs.find(static_cast<unsigned char>(c));
        if (found == metrics.glyphs.end()) {
            // Half the letters by the face and half by their ink would space worse than either.
            ReportError("Font metrics %s lack character %d", file.c_str(), c);
            return;
        }
        left[size_t(glyph)] = found->second.left;
        advance[size_t(glyph)] = found->second.advance;
    }
    // The table holds one entry for each ordered glyph pair: 94 glyphs give 8836 entries. The
    // parser keeps adjustments within ±64, so each fits a signed char. Pairs naming a byte without
    // a glyph are dropped.
    m_Kerning.assign(count * count, 0);
    for (const auto& [pair, adjust] : metrics.kerning) {
        const int a = GlyphOf(pair.first), b = GlyphOf(pair.second);
        if (a >= 0 && b >= 0) m_Kerning[size_t(a) * count + size_t(b)] = static_cast<signed char>(adjust);
    }
    m_GlyphLeft = std::move(left);
    m_GlyphAdvance = std::move(advance);
    m_SpaceAdvance = metrics.space;
    m_HasMetrics = true;
}

int CFont::Kerning(int previousGlyph, int glyph) const
{
    // -1 stands for "no previous glyph", so there is no pair. An empty table means no metrics were
    // loaded.
    if (previousGlyph < 0 || glyph < 0 || m_Kerning.empty()) return 0;
    // The row is the previous glyph and the column the current one. With 94 glyphs, previous 2 and
    // glyph 5 read entry 2*94+5 = 193.
    return m_Kerning[size_t(previousGlyph) * size_t(m_CharacterCount) + size_t(glyph)];
}

int CFont::GetAdvance(unsigned char previous, unsigned char c, int spacing) const
{
    // On a bare sheet a blank is three spacings: spacing 2 gives 6.
    if (c == ' ') return m_HasMetrics ? m_SpaceAdvance : 3 * spacing;
    const int glyph = GlyphOf(c);
    // A byte without a glyph moves the pen by the spacing alone.
    if (glyph < 0) return spacing;
    // Example for a bare sheet: a glyph 7 columns wide with spacing 1 advances 8.
    if (!m_HasMetrics) return m_GlyphWidth[size_t(glyph)] + spacing;
    // With metrics the spacing is not used. A previous of 0 becomes -1, so the first glyph, or a
    // glyph after a blank, gets no kerning.
    return m_GlyphAdvance[size_t(glyph)] + Kerning(previous == 0 ? -1 : GlyphOf(previous), glyph);
}

void CFont::FindGlyphs(const std::string& name)
{
    const int width = GetWidth();
    const int height = GetHeight();
    // A column is empty when every pixel in it is fully transparent.
    std::vector<char> empty(size_t(width), 1);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = GetRow(y);
        for (int x = 0; x < width; ++x)
            if (row[4 * x + 3] != 255) empty[size_t(x)] = 0;
    }
    // Beyond the right edge counts as empty, so a glyph may end at the edge.
    auto gap = [&](int x) { return x >= width || empty[size_t(x)]; };

    int x = 0;
    for (int i = 0; i < m_CharacterCount; ++i) {
        while (x < width && empty[size_t(x)]) ++x;
        if (x >= width) {
            ReportError("Character not found in font");
            DebugOut("Font %s ends after %d of %d characters", name.c_str(), i, m_CharacterCount);
            // The glyphs the sheet lacks start at the right edge and are 0 wide. They draw
            // nothing, and on a bare sheet they still advance by the spacing.
            for (; i < m_CharacterCount; ++i) {
                m_GlyphX[size_t(i)] = width;
                m_GlyphWidth[size_t(i)] = 0;
            }
            return;
        }
        const int start = x;
        // A single empty column inside a glyph belongs to it; two end it.
        while (x < width && !(gap(x) && gap(x + 1))) ++x;
        m_GlyphX[size_t(i)] = start;
        m_GlyphWidth[size_t(i)] = x - start;
    }
}

int CFont::GetGlyphWidth(unsigned char c) const
{
    const int glyph = GlyphOf(c);
    // -1 tells a byte with no glyph apart from a glyph that exists but is 0 wide.
    return glyph < 0 ? -1 : m_GlyphWidth[size_t(glyph)];
}

void CFont::DrawText(int x, int y, const char* text, CColour colour, int spacing, int align, bool shadow,
                     int firstLineOffset)
{
    // Text is drawn only into the back buffer. A null text, or no back buffer, draws nothing.
    CSurface* dest = g_BackBuffer;
    if (text == nullptr || dest == nullptr) return;
    const int lineHeight = GetHeight();

    int width = 0;
    int height = 0;
    // The width is that of the widest line, so alignment moves the whole block, not each line.
    // Example: align 2, width 100 and x = 320 start the text at 270. firstLineOffset is added
    // after this measure and does not change it.
    MeasureText(&width, &height, text, spacing, 0);
    if (align == 1)
        x -= width;
    else if (align == 2)
        x -= width / 2;
    const int lineStart = x;
    // Only the first line is shifted, because a line break returns to lineStart.
    x += firstLineOffset;

    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t length = std::strlen(text);
    CColour tint = colour;
    bool inCode = false;
    unsigned char previous = 0; // colour codes sit between letters without parting them
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        if (inCode) {
            if (c == '}')
                inCode = false;
            else
                CodeColour(c, tint);
            continue;
        }
        if (CodeStartsAt(bytes, i, length)) {
            inCode = true;
            continue;
        }
        if (c == '\n') {
            // The previous byte is cleared as well, so kerning never pairs letters across a line
            // break.
            y += lineHeight + spacing;
            x = lineStart;
            previous = 0;
            continue;
        }
        // A blank is treated as having no glyph, even when the character set contains one.
        const int glyph = c == ' ' ? -1 : GlyphOf(c);
        const int step = GetAdvance(previous, c, spacing);
        // A blank or a byte without a glyph resets the previous byte, the same rule MeasureTextEx
        // follows.
        previous = glyph < 0 ? 0 : c;
        if (glyph < 0) {
            x += step;
            continue;
        }
        const int gx = m_GlyphX[size_t(glyph)];
        const int gw = m_GlyphWidth[size_t(glyph)];
        if (gw > 0) {
            // Kerning moves this glyph; the face's bearing places it from the pen.
            const int at = m_HasMetrics ? x + step - m_GlyphAdvance[size_t(glyph)] + m_GlyphLeft[size_t(glyph)] : x;
            // The shadow is blitted first, 2 pixels right and down, so the glyph covers it.
            if (shadow) BlitRegion(gx, 0, gw, lineHeight, at + 2, y + 2, kShadowTint, *dest);
            BlitRegion(gx, 0, gw, lineHeight, at, y, tint, *dest);
        }
        x += step;
    }
}

void CFont::MeasureText(int* width, int* height, const char* text, int spacing, int startWidth) const
{
    MeasureTextEx(width, height, text, spacing, startWidth, nullptr, nullptr);
}

void CFont::MeasureTextEx(int* width, int* height, const char* text, int spacing, int startWidth,
                          int* lastLineWidth, int* heightBelowFirstLine) const
{
    const int lineHeight = GetHeight();
    // Even a null or empty text measures one line high.
    int total = lineHeight;
    // startWidth counts only toward the first line, since a line break sets the width back to 0.
    int line = startWidth;
    int widest = 0;
    if (text != nullptr) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text);
        const size_t length = std::strlen(text);
        bool inCode = false;
        unsigned char previous = 0;
        for (size_t i = 0; i < length; ++i) {
            const unsigned char c = bytes[i];
            if (inCode) {
                if (c == '}') inCode = false;
                // Code letters are skipped without changing anything, because colour has no effect
                // on width.
                continue;
            }
            if (CodeStartsAt(bytes, i, length)) {
                inCode = true;
                continue;
            }
            if (c == '\n') {
                total += lineHeight + spacing;
                // Lines are compared at each break. The last line is compared when the results are
                // written.
                if (line > widest) widest = line;
                line = 0;
                previous = 0;
            } else {
                // Example on a bare sheet: "AB" with glyphs 5 and 6 wide and spacing 1 measures 6
                // + 7 = 13, trailing spacing included.
                line += GetAdvance(previous, c, spacing);
                previous = c == ' ' || GlyphOf(c) < 0 ? 0 : c;
            }
        }
    }
    if (lastLineWidth != nullptr) *lastLineWidth = line;
    // Example: two lines with line height 16 and spacing 2 give a total of 34, of which 18 lie
    // below the first line.
    if (heightBelowFirstLine != nullptr) *heightBelowFirstLine = total - lineHeight;
    if (width != nullptr) *width = line > widest ? line : widest;
    if (height != nullptr) *height = total;
}

bool IsColourCodeAt(const char* text, size_t i, size_t n)
{
    // The i < n test keeps an index past the end from being read.
    return text != nullptr && i < n && CodeStartsAt(reinterpret_cast<const unsigned char*>(text), i, n);
}

CFont* GetFont(const std::string& name)
{
    auto found = g_FontCache.find(name);
    if (found != g_FontCache.end()) return found->second.get();
    // A font is stored even when loading fails. Lookups use the exact name string, so names
    // differing only in case load twice.
    auto font = std::make_unique<CFont>();
    font->Load(name, kDefaultCharacterSet);
    CFont* result = font.get();
    g_FontCache.emplace(name, std::move(font));
    return result;
}
