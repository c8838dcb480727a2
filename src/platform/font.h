#pragma once
// Bitmap fonts: one glyph sheet per font ("Fonts\" + name + ".tga"), glyphs side by side in
// character-set order and found by their empty columns; text is drawn into the back buffer.
// When the face's metrics lie beside the sheet ("Fonts\" + name + ".metrics"), letters and
// word spaces advance by the face's own widths and kerning, and the spacing only parts lines;
// without them each glyph advances by its inked width plus the spacing, a blank by three
// spacings.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/surface.h"

// The 94 characters of every font sheet, in sheet order; 0xA3 is the pound sign.
extern const char* const kDefaultCharacterSet;

class CFont : public CSurface {
public:
    CFont();

    // Loads "Fonts\" + name + ".tga" and finds the glyph of each character of the set.
    void Load(const std::string& name, const std::string& characterSet);

    // Draws into g_BackBuffer at (x, y); align 0 left, 1 right, 2 centred on x. "{" code "}"
    // switches the colour; a colour of 0 means the sheet's own colours.
    void DrawText(int x, int y, const char* text, CColour colour, int spacing, int align, bool shadow,
                  int firstLineOffset);
    void MeasureText(int* width, int* height, const char* text, int spacing, int startWidth) const;
    void MeasureTextEx(int* width, int* height, const char* text, int spacing, int startWidth, int* lastLineWidth,
                       int* heightBelowFirstLine) const;

    // Width of the glyph of a byte, or -1 when the font has no glyph for it.
    int GetGlyphWidth(unsigned char c) const;
    // How far the pen moves for c drawn after previous (0 when c starts the text or follows a
    // blank); the one rule that drawing, measuring and wrapping share.
    int GetAdvance(unsigned char previous, unsigned char c, int spacing) const;
    // Room a measured line ends with after its last glyph: the spacing on a bare sheet.
    int GetTrailingSpace(int spacing) const { return m_HasMetrics ? 0 : spacing; }
    bool HasFaceMetrics() const { return m_HasMetrics; }
    int GetCharacterCount() const { return m_CharacterCount; }

private:
    int GlyphOf(unsigned char c) const { return c == 255 ? -1 : m_CharacterIndex[c]; }
    void FindGlyphs(const std::string& name);
    void LoadMetrics(const std::string& name);
    int Kerning(int previousGlyph, int glyph) const;

    std::vector<int> m_GlyphX;
    std::vector<int> m_GlyphWidth;
    int m_CharacterIndex[256];
    int m_CharacterCount = 0;
    bool m_HasMetrics = false;
    std::vector<int> m_GlyphLeft;    // from the pen to the sheet glyph, with face metrics
    std::vector<int> m_GlyphAdvance; // the face's advance, with face metrics
    std::vector<signed char> m_Kerning; // character count squared, by glyph indices
    int m_SpaceAdvance = 0;
};

// True when a colour code ("{" code letter "}") starts at position i of a text of length n; it
// is drawn as nothing.
bool IsColourCodeAt(const char* text, size_t i, size_t n);

// The font of that name, loaded with the default character set on first use and kept (also
// when its sheet is missing, so that the failure is reported once).
CFont* GetFont(const std::string& name);

extern std::map<std::string, std::unique_ptr<CFont>> g_FontCache;
