#pragma once
// Checking and taking apart WAV files held in memory. Nothing in a header is trusted: every
// chunk must lie inside the bytes that are there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The format record of a WAV file: the 16 PCM bytes, plus the extra bytes that a format other
// than plain PCM declares.
struct WavFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> extra;
};

struct WavLayout {
    WavFormat format;
    size_t dataOffset = 0; // offset of the first data byte in the file
    uint32_t dataBytes = 0;
};

// A RIFF "WAVE" file with a "fmt " chunk of at least 16 bytes and a "data" chunk, both found
// from the start of the RIFF contents. False when anything is missing or a size points past
// the bytes given.
bool ParseWav(const uint8_t* bytes, size_t size, WavLayout& out);

// A minimal well-formed WAV file of the format and data (for the mixer and for tests).
std::string BuildWav(const WavFormat& format, const uint8_t* data, size_t dataBytes);
