/*
 * Reads and writes RIFF WAVE files held in memory, little-endian throughout. ParseWav checks the
 * RIFF header and limits the chunk walk to the declared RIFF length. It then calls FindChunk twice
 * from the start of the contents, once for "fmt " and once for "data", so the order of the two
 * chunks in the file does not matter. Apart from the format's extra bytes, it returns offsets into
 * the caller's bytes rather than copies. BuildWav does the reverse: it writes a header, one "fmt "
 * chunk and one "data" chunk.
 */
#include "platform/wav.h"

#include <cstring>

namespace {

uint16_t Get16(const uint8_t* p)
{
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void Append16(std::string& s, uint16_t v)
{
    s += char(v & 0xFF);
    s += char(v >> 8);
}

void Append32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// Finds a chunk by its four-character code among the chunks in [begin, end). A chunk whose
// header or body does not fit ends the search as a failure, since nothing after it can be
// trusted.
bool FindChunk(const uint8_t* bytes, size_t begin, size_t end, const char* id, size_t& body,
               uint32_t& length)
{
    size_t at = begin;
    // Each pass needs a full 8-byte header, a four-character code followed by a 32-bit length,
    // left before end.
    while (end - at >= 8) {
        uint32_t size = Get32(bytes + at + 4);
        // This check comes before the code is compared, so even the wanted chunk fails when its
        // body runs past end. Because end - at is at least 8 here, the subtraction cannot wrap.
        if (size > end - at - 8) return false;
        if (std::memcmp(bytes + at, id, 4) == 0) {
            body = at + 8;
            length = size;
            return true;
        }
        // An odd-length body is followed by one pad byte, so a 5-byte chunk takes 8 + 5 + 1 = 14
        // bytes. A chunk that is odd and ends exactly at end fails the next test.
        size_t step = 8 + size_t(size) + (size & 1);
        if (step > end - at) return false;
        at += step;
    }
    return false;
}

} // namespace

bool ParseWav(const uint8_t* bytes, size_t size, WavLayout& out)
{
    out = WavLayout();
    if (bytes == nullptr || size < 12) return false;
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
    uint32_t riffSize = Get32(bytes + 4);
    // The RIFF length counts from byte 8, and bytes beyond it are ignored. For example, a 44-byte
    // buffer that declares 36 gives chunks in [12, 44).
    if (riffSize < 4 || riffSize > size - 8) return false;
    const size_t begin = 12, end = 8 + size_t(riffSize);

    size_t fmt = 0;
    uint32_t fmtLength = 0;
    if (!FindChunk(bytes, begin, end, "fmt ", fmt, fmtLength) || fmtLength < 16) return false;
    WavFormat& f = out.format;
    f.formatTag = Get16(bytes + fmt);
    f.channels = Get16(bytes + fmt + 2);
    f.samplesPerSec = Get32(bytes + fmt + 4);
    f.avgBytesPerSec = Get32(bytes + fmt + 8);
    f.blockAlign = Get16(bytes + fmt + 12);
    f.bitsPerSample = Get16(bytes + fmt + 14);
    if (f.formatTag != 1) {
        // Any tag other than 1 must carry the 16-bit extra-size field at offset 16, and the
        // declared extra bytes must fit inside the chunk.
        if (fmtLength < 18) return false;
        uint16_t extra = Get16(bytes + fmt + 16);
        if (extra > fmtLength - 18) return false;
        f.extra.assign(bytes + fmt + 18, bytes + fmt + 18 + extra);
    }
    // A player divides by these; a file that makes them zero describes no sound.
    if (f.channels == 0 || f.samplesPerSec == 0 || f.blockAlign == 0) return false;

    size_t data = 0;
    uint32_t dataLength = 0;
    if (!FindChunk(bytes, begin, end, "data", data, dataLength)) return false;
    out.dataOffset = data;
    out.dataBytes = dataLength;
    return true;
}

std::string BuildWav(const WavFormat& format, const uint8_t* data, size_t dataBytes)
{
    std::string fmt;
    Append16(fmt, format.formatTag);
    Append16(fmt, format.channels);
    Append32(fmt, format.samplesPerSec);
    Append32(fmt, format.avgBytesPerSec);
    Append16(fmt, format.blockAlign);
    Append16(fmt, format.bitsPerSample);
    if (format.formatTag != 1) {
        Append16(fmt, uint16_t(format.extra.size()));
        fmt.append(format.extra.begin(), format.extra.end());
    }
    // Keeps the "data" header at an even offset. Plain PCM gives 16 bytes; a format with 1 extra
    // byte gives 19, padded to 20.
    if (fmt.size() & 1) fmt += '\0';

    std::string out = "RIFF";
    size_t pad = dataBytes & 1;
    // Counts everything after the first 8 bytes. With a 16-byte fmt and 3 data bytes: 4 + 8 + 16 +
    // 8 + 3 + 1 = 40. The data chunk's own length stays 3, and the pad byte follows it.
    Append32(out, uint32_t(4 + 8 + fmt.size() + 8 + dataBytes + pad));
    out += "WAVEfmt ";
    Append32(out, uint32_t(fmt.size()));
    out += fmt;
    out += "data";
    Append32(out, uint32_t(dataBytes));
    if (dataBytes > 0) out.append(reinterpret_cast<const char*>(data), dataBytes);
    if (pad) out += '\0';
    return out;
}
