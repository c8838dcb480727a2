#pragma once
// Bitmap fonts: one glyph sheet per font ("Fonts\" + name + ".tga"), glyphs side by side in
// character-set order and found by their empty columns; text is drawn into the back buffer.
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
    int GetCharacterCount() const { return m_CharacterCount; }

private:
    int GlyphOf(unsigned char c) const { return c == 255 ? -1 : m_CharacterIndex[c]; }
    void FindGlyphs(const std::string& name);

    std::vector<int> m_GlyphX;
    std::vector<int> m_GlyphWidth;
    int m_CharacterIndex[256];
    int m_CharacterCount = 0;
};

// True when a colour code ("{" code letter "}") starts at position i of a text of length n; it
// is drawn as nothing.
bool IsColourCodeAt(const char* text, size_t i, size_t n);

// The font of that name, loaded with the default character set on first use and kept (also
// when its sheet is missing, so that the failure is reported once).
CFont* GetFont(const std::string& name);

extern std::map<std::string, std::unique_ptr<CFont>> g_FontCache;
