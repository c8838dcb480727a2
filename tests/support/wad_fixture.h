#pragma once
// Archive part files made in code, including damaged ones.
#include <cstdint>
#include <string>
#include <vector>

struct WadFixtureEntry {
    std::string name; // up to 255 bytes are stored; 255 leaves the name unterminated
    uint32_t offset = 0;
    uint32_t uncompressedSize = 0;
    uint32_t compressedSize = 0;
};

struct WadFixturePart {
    std::string data; // the bytes in front of the directory
    std::vector<WadFixtureEntry> entries;
    std::string tag = "fixture";

    // Compresses content, appends it to the data and records an entry for it.
    WadFixtureEntry& AddFile(const std::string& name, const std::string& content);
    // The part file; countOverride replaces the entry count written in the trailer.
    std::string Bytes(int64_t countOverride = -1) const;
};

std::string Deflate(const std::string& bytes);
