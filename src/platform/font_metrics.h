#pragma once
// The face metrics that travel beside a glyph sheet ("Fonts\" + name + ".metrics"): where each
// glyph sits from the pen, how far the pen moves on, the word space and the kerning pairs.
// A sheet alone only gives each glyph's inked width, which spaces letters by their ink.
//
// Text lines, "#" starts a comment:
//   space ADVANCE
//   glyph BYTE LEFT ADVANCE      (one per character of the set)
//   kern BYTE BYTE ADJUST        (only pairs the face moves)
#include <cstddef>
#include <map>
#include <string>
#include <utility>

struct FontMetrics {
    struct Glyph {
        int left = 0;    // from the pen to the glyph's first sheet column
        int advance = 0; // how far the pen moves after it
    };
    int space = 0;
    std::map<unsigned char, Glyph> glyphs;
    std::map<std::pair<unsigned char, unsigned char>, int> kerning;
};

// False, with a reason, for anything but well-formed lines with values in range.
bool ParseFontMetrics(const char* text, size_t size, FontMetrics& metrics, std::string& error);
std::string FormatFontMetrics(const FontMetrics& metrics);
