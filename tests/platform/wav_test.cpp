// WAV checking on files made in code: good files of each shape, and headers that lie.
#include <gtest/gtest.h>

#include "platform/wav.h"
#include "support/media_files.h"
#include "support/picture_files.h"

#include <cstring>
#include <functional>

namespace {

// ParseWav takes raw bytes, so the string's buffer is viewed as uint8_t without copying.
const uint8_t* Bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

// The offset of a chunk's header in a file made by MakeWav (RIFF, fmt, data in that order).
size_t DataHeader(const std::string& wav)
{
    // The search starts at 12 so it begins past the RIFF size and WAVE tag.
    return wav.find("data", 12);
}

} // namespace

TEST(Wav, GoodFilesGiveFormatAndData)
{
    // Two 16-bit channels make 4-byte blocks, so 100 blocks give blockAlign 4 and 400 data bytes.
    const std::string pcm = MakeWav(2, 22050, 16, 100);
    WavLayout layout;
    ASSERT_TRUE(ParseWav(Bytes(pcm), pcm.size(), layout));
    EXPECT_EQ(layout.format.formatTag, 1);
    EXPECT_EQ(layout.format.channels, 2);
    EXPECT_EQ(layout.format.samplesPerSec, 22050u);
    EXPECT_EQ(layout.format.blockAlign, 4);
    EXPECT_EQ(layout.format.bitsPerSample, 16);
    EXPECT_TRUE(layout.format.extra.empty());
    EXPECT_EQ(layout.dataBytes, 400u);
    // The samples start after the 8-byte chunk header (four-byte id plus four-byte size).
    EXPECT_EQ(layout.dataOffset, DataHeader(pcm) + 8);

    // Another format tag carries its extra bytes.
    const std::string adpcm = MakeWav(1, 8000, 8, 10, 2, std::string("\x01\x02\x03", 3));
    ASSERT_TRUE(ParseWav(Bytes(adpcm), adpcm.size(), layout));
    EXPECT_EQ(layout.format.formatTag, 2);
    EXPECT_EQ(layout.format.extra, (std::vector<uint8_t>{1, 2, 3}));

    // An odd-sized chunk before the data is skipped with its pad byte.
    std::string junk = pcm.substr(0, 36) + "LIST" + std::string("\x03\0\0\0abc\0", 8) + pcm.substr(36);
    // The RIFF size at offset 4 is rewritten as file size minus 8 to cover the inserted chunk.
    Put32(junk, 4, uint32_t(junk.size() - 8));
    ASSERT_TRUE(ParseWav(Bytes(junk), junk.size(), layout));
    EXPECT_EQ(layout.dataBytes, 400u);
    EXPECT_EQ(std::memcmp(junk.data() + layout.dataOffset, pcm.data() + DataHeader(pcm) + 8, 400), 0);
}

TEST(Wav, LyingOrDamagedHeadersAreRejected)
{
    const std::string good = MakeWav(1, 11025, 16, 64);
    const size_t data = DataHeader(good);
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // Each damage works on a fresh copy of the good file. Offsets are fixed by MakeWav's layout:
    // 16 fmt size, 20 format tag, 22 channels, 24 sample rate, 32 block align.
    const Case cases[] = {
        {"empty", [](std::string& w) { w.clear(); }},
        {"cut inside the RIFF header", [](std::string& w) { w.resize(11); }},
        {"not RIFF", [](std::string& w) { w[0] = 'X'; }},
        {"not WAVE", [](std::string& w) { w[8] = 'X'; }},
        {"RIFF size past the end", [](std::string& w) { Put32(w, 4, uint32_t(w.size())); }},
        {"RIFF size huge", [](std::string& w) { Put32(w, 4, 0xFFFFFFFFu); }},
        {"fmt under 16 bytes", [](std::string& w) { Put32(w, 16, 14); }},
        {"fmt size past the end", [](std::string& w) { Put32(w, 16, 0x7FFFFFFFu); }},
        {"no fmt chunk", [](std::string& w) { w.replace(12, 4, "fmX "); }},
        {"no data chunk", [data](std::string& w) { w.replace(data, 4, "dat "); }},
        {"data size past the end", [data](std::string& w) { Put32(w, data + 4, 129); }},
        {"data cut short", [](std::string& w) { w.resize(w.size() - 10); }},
        {"no channels", [](std::string& w) { Put16(w, 22, 0); }},
        {"no block align", [](std::string& w) { Put16(w, 32, 0); }},
        {"no sample rate", [](std::string& w) { Put32(w, 24, 0); }},
        {"extra count without room", [](std::string& w) { Put16(w, 20, 2); }},
    };
    for (const Case& c : cases) {
        std::string wav = good;
        c.damage(wav);
        WavLayout layout;
        EXPECT_FALSE(ParseWav(Bytes(wav), wav.size(), layout)) << c.what;
    }

    // A non-PCM extra-byte count larger than its chunk.
    std::string extra = MakeWav(1, 8000, 8, 10, 2, "ab");
    // Offset 36 is the extra-byte count right after the 16-byte body. Setting it to 40 claims far
    // more than the two bytes written.
    Put16(extra, 36, 40);
    WavLayout layout;
    EXPECT_FALSE(ParseWav(Bytes(extra), extra.size(), layout));
}

TEST(Wav, BuiltFileParsesBackToTheSameSound)
{
    WavFormat format;
    format.formatTag = 2;
    format.channels = 2;
    format.samplesPerSec = 44100;
    format.avgBytesPerSec = 44100 * 4;
    format.blockAlign = 4;
    format.bitsPerSample = 16;
    format.extra = {9, 8, 7};
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    // Five data bytes and three extra bytes are both odd sizes, and the built file must still
    // parse back to the same format and samples.
    const std::string wav = BuildWav(format, data, sizeof data);
    WavLayout layout;
    ASSERT_TRUE(ParseWav(Bytes(wav), wav.size(), layout));
    EXPECT_EQ(layout.format.extra, format.extra);
    EXPECT_EQ(layout.format.samplesPerSec, 44100u);
    ASSERT_EQ(layout.dataBytes, 5u);
    EXPECT_EQ(std::memcmp(wav.data() + layout.dataOffset, data, 5), 0);
}
