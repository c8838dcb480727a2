#pragma once
// One line of an asset manifest: blank-separated words, where a double-quoted stretch may hold
// blanks (caption="PLEASE WAIT"); words of the form key=value are options.
#include <map>
#include <string>
#include <vector>

struct ManifestLine {
    std::vector<std::string> words;            // plain words in order
    std::map<std::string, std::string> options; // key=value words
};

// False with a reason in error for an unterminated quote or an option given twice. Blank lines
// and lines starting with "#" give no words.
bool ParseManifestLine(const std::string& text, ManifestLine& line, std::string& error);

// Number parsing for option values; false on anything but the whole text being a number in
// the given range.
bool ParseInt(const std::string& text, long low, long high, int& value);
bool ParseDouble(const std::string& text, double low, double high, double& value);
// RRGGBB or RRGGBBAA in hexadecimal, into straight B, G, R, A bytes (alpha 255 when absent).
bool ParseColour(const std::string& text, unsigned char bgra[4]);
