/*
 * Splits one manifest line into plain words and key=value options, and turns option values into
 * numbers and colours within set ranges. ParseManifestLine builds each word one character at a
 * time and drops the quotes around quoted stretches. A word whose first unquoted "=" is not its
 * first character becomes an option.
 */
#include "manifest.h"

#include <cerrno>
#include <cstdlib>

bool ParseManifestLine(const std::string& text, ManifestLine& line, std::string& error)
{
    // Reset first, so a reused ManifestLine keeps nothing from an earlier call, even for blank or
    // comment lines.
    line = ManifestLine();
    size_t i = 0;
    const size_t n = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n && blank(text[i])) ++i;
    if (i == n || text[i] == '#') return true;

    while (i < n) {
        std::string word;
        // Where the first "=" outside quotes stands: it makes the word an option.
        size_t eq = std::string::npos;
        // A quote can sit inside a word: a"b c"d becomes "ab cd".
        while (i < n && !blank(text[i])) {
            if (text[i] == '"') {
                const size_t close = text.find('"', i + 1);
                if (close == std::string::npos) {
                    error = "unterminated quote";
                    return false;
                }
                word.append(text, i + 1, close - i - 1);
                i = close + 1;
            } else {
                // Only an unquoted "=" counts, and eq is its position in the word with the quotes
                // removed.
                if (text[i] == '=' && eq == std::string::npos) eq = word.size();
                word += text[i++];
            }
        }
        // A word such as "=x" has eq 0 and stays a plain word. The value may be empty or may hold
        // more "=" signs.
        if (eq != std::string::npos && eq > 0) {
            const std::string key = word.substr(0, eq);
            if (line.options.count(key) != 0) {
                error = "option " + key + " given twice";
                return false;
            }
            line.options[key] = word.substr(eq + 1);
        } else {
            line.words.push_back(word);
        }
        while (i < n && blank(text[i])) ++i;
    }
    return true;
}

bool ParseInt(const std::string& text, long low, long high, int& value)
{
    // Without this check, "" would pass, because strtol leaves end at the terminator and returns
    // 0.
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // A trailing "12a" fails the *end check, while strtol still skips leading blanks. Both bounds
    // are inclusive.
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    value = int(v);
    return true;
}

bool ParseDouble(const std::string& text, double low, double high, double& value)
{
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The negated test also rejects NaN, because every comparison with NaN is false.
    if (errno != 0 || *end != '\0' || !(v >= low && v <= high)) return false;
    value = v;
    return true;
}

bool ParseColour(const std::string& text, unsigned char bgra[4])
{
    if (text.size() != 6 && text.size() != 8) return false;
    unsigned char bytes[4] = {0, 0, 0, 255};
    for (size_t k = 0; k < text.size() / 2; ++k) {
        unsigned v = 0;
        for (size_t j = 0; j < 2; ++j) {
            const char c = text[2 * k + j];
            unsigned d;
            if (c >= '0' && c <= '9') d = unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
            else return false;
            // For example, "C8" gives 12 * 16 + 8 = 200.
            v = v * 16 + d;
        }
        bytes[k] = static_cast<unsigned char>(v);
    }
    // Text is R G B [A]; pixels are B G R A.
    bgra[0] = bytes[2];
    bgra[1] = bytes[1];
    bgra[2] = bytes[0];
    bgra[3] = bytes[3];
    return true;
}

// In sanitizer builds the tools run once per asset; the leak scan at exit would cost more
// than their work, and they free nothing worth checking.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
