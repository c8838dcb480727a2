/*
 * Reads and writes the text form of FontMetrics. ParseFontMetrics splits the buffer into lines,
 * drops a trailing carriage return, splits each line into words and accepts only the three line
 * kinds with every number checked against its range; the first bad line fails the whole parse,
 * with its number in error. FormatFontMetrics writes the same line forms back, so metrics that
 * parse also format into text that parses again.
 */
#include "platform/font_metrics.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Far beyond any face the build makes, small enough that no sum of them overflows.
constexpr long kMaxAdvance = 255;
// Offsets of ±64 also fit in a signed char.
constexpr long kMaxOffset = 64;

bool Number(const std::string& word, long low, long high, long& value)
{
    // Eight characters at most keep strtol far from overflowing a long.
    if (word.empty() || word.size() > 8) return false;
    size_t i = word[0] == '-' ? 1 : 0;
    // A lone "-" is rejected. A leading "+" or any other sign fails the digit test below. "-0" and
    // leading zeros such as "007" are accepted.
    if (i == word.size()) return false;
    for (size_t j = i; j < word.size(); ++j)
        if (word[j] < '0' || word[j] > '9') return false;
    value = std::strtol(word.c_str(), nullptr, 10);
    return value >= low && value <= high;
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

} // namespace

bool ParseFontMetrics(const char* text, size_t size, FontMetrics& metrics, std::string& error)
{
    // Earlier contents are cleared, but a failed parse may leave the lines read before the bad one
    // in metrics.
    metrics = FontMetrics();
    if (text == nullptr) {
        error = "no text";
        return false;
    }
    bool haveSpace = false;
    int lineNumber = 0;
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && text[end] != '\n') ++end;
        std::string line(text + start, end - start);
        // A last line with no newline is still read. Stepping past the end finishes the loop.
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // One zero byte rejects the whole file.
        if (line.find('\0') != std::string::npos) {
            error = "line " + std::to_string(lineNumber) + " holds a zero byte";
            return false;
        }
        const std::vector<std::string> w = Words(line);
        // "#" only makes a comment at the start of a line's first word. "glyph 65 0 8 # x" has
        // seven words and is rejected.
        if (w.empty() || w[0][0] == '#') continue;
        const auto bad = [&] {
            error = "line " + std::to_string(lineNumber) + " cannot be read";
            return false;
        };
        long a = 0, b = 0, c = 0;
        if (w[0] == "space" && w.size() == 2) {
            // A second space line is an error, not an override.
            if (haveSpace || !Number(w[1], 0, kMaxAdvance, a)) return bad();
            metrics.space = int(a);
            haveSpace = true;
        } else if (w[0] == "glyph" && w.size() == 4) {
            // Bytes run from 1 to 255, so byte 0 can never be described.
            if (!Number(w[1], 1, 255, a) || !Number(w[2], -kMaxOffset, kMaxOffset, b) ||
                !Number(w[3], 0, kMaxAdvance, c))
                return bad();
            // A second glyph line for the same byte is rejected, because emplace keeps the first
            // and reports false.
            if (!metrics.glyphs.emplace(static_cast<unsigned char>(a), FontMetrics::Glyph{int(b), int(c)}).second)
                return bad();
        } else if (w[0] == "kern" && w.size() == 4) {
            if (!Number(w[1], 1, 255, a) || !Number(w[2], 1, 255, b) || !Number(w[3], -kMaxOffset, kMaxOffset, c))
                return bad();
            // A repeated pair is likewise an error.
            if (!metrics.kerning.emplace(std::make_pair(static_cast<unsigned char>(a), static_cast<unsigned char>(b)), int(c))
                     .second)
                return bad();
        } else {
            return bad();
        }
    }
    // Only the word space is required here. Whether every character has a glyph line is left to
    // the reader of the metrics.
    if (!haveSpace) {
        error = "no word space";
        return false;
    }
    return true;
}

std::string FormatFontMetrics(const FontMetrics& metrics)
{
    std::ostringstream out;
    out << "space " << metrics.space << '\n';
    // The maps iterate in ascending byte order, so the output is sorted and holds no comment
    // lines.
    for (const auto& [byte, glyph] : metrics.glyphs) out << "glyph " << int(byte) << ' ' << glyph.left << ' ' << glyph.advance << '\n';
    for (const auto& [pair, adjust] : metrics.kerning)
        out << "kern " << int(pair.first) << ' ' << int(pair.second) << ' ' << adjust << '\n';
    return out.str();
}
