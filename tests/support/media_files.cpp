/*
 * Builds test media in memory or on disk. MakeWav assembles a RIFF WAVE file byte by byte through
 * the little-endian appenders. MakeFontSheet paints white glyph boxes into a pixel buffer and
 * hands it to MakeTGA. MakeMovie runs an ffmpeg command line to write an AVI, and HaveFfmpeg
 * checks first that the program runs.
 */
#include "support/media_files.h"

#include "support/picture_files.h"

#include <cstdlib>
#include <vector>

namespace {

// Writes the low byte first, so 0x1234 appends 0x34 and then 0x12.
void Append16(std::string& s, uint16_t v)
{
    s += char(v & 0xFF);
    s += char(v >> 8);
}

void Append32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string MakeWav(int channels, int rate, int bits, int sampleFrames, uint16_t formatTag, const std::string& extra)
{
    // Bytes per frame across all channels: 2 channels of 16 bits give 4, so the byte rate below is
    // 22050 * 4 = 88200.
    const int blockAlign = channels * bits / 8;
    std::string fmt;
    Append16(fmt, formatTag);
    Append16(fmt, uint16_t(channels));
    Append32(fmt, uint32_t(rate));
    Append32(fmt, uint32_t(rate * blockAlign));
    Append16(fmt, uint16_t(blockAlign));
    Append16(fmt, uint16_t(bits));
    // PCM (tag 1) keeps the 16-byte format block. Other tags add a size word plus extra, so 2
    // extra bytes make the block 20.
    if (formatTag != 1) {
        Append16(fmt, uint16_t(extra.size()));
        fmt += extra;
    }
    std::string data;
    for (int i = 0; i < sampleFrames; ++i) {
        // The wave flips every 50 frames: frames 0..49 are high and 50..99 are low.
        bool high = (i / 50) % 2 == 0;
        for (int c = 0; c < channels; ++c) {
            // 8-bit samples are unsigned, so 200 and 56 sit equally either side of 128. 16-bit
            // samples are signed, so -8000 is stored as its two's-complement word.
            if (bits == 8) data += char(high ? 200 : 56);
            else Append16(data, uint16_t(high ? 8000 : -8000));
        }
    }
    // The size recorded for the block is taken before padding, while the RIFF length counts the
    // padded block.
    const size_t fmtSize = fmt.size();
    if (fmt.size() & 1) fmt += '\0'; // chunks are padded to an even length
    std::string out = "RIFF";
    // The RIFF size covers everything after its own field: the WAVE tag, the fmt header and block,
    // and the data header and samples.
    Append32(out, uint32_t(4 + 8 + fmt.size() + 8 + data.size()));
    out += "WAVEfmt ";
    Append32(out, uint32_t(fmtSize));
    out += fmt;
    out += "data";
    Append32(out, uint32_t(data.size()));
    out += data;
    return out;
}

std::string MakeFontSheet(int glyphWidth, int height)
{
    const int glyphs = 94;
    // Glyph g starts at x = 1 + g * (glyphWidth + 2), leaving a one-pixel margin and two clear
    // columns between boxes. A glyphWidth of 5 gives 1 + 470 + 186 = 657 pixels.
    const int width = 1 + glyphs * glyphWidth + (glyphs - 1) * 2;
    std::vector<uint8_t> rows(size_t(width) * height * 4, 0);
    for (int g = 0; g < glyphs; ++g) {
        int x0 = 1 + g * (glyphWidth + 2);
        for (int y = 0; y < height; ++y)
            for (int x = x0; x < x0 + glyphWidth; ++x) {
                uint8_t* p = &rows[(size_t(y) * width + x) * 4];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
    }
    // Descriptor 0x08 lacks bit 0x20, so MakeTGA stores the rows bottom first.
    return MakeTGA(width, height, 32, rows, 0x08);
}

bool HaveFfmpeg()
{
    // Output is discarded; only the exit status counts.
    return std::system("ffmpeg -hide_banner -version >/dev/null 2>&1") == 0;
}

bool MakeMovie(const std::string& path, int width, int height, int fps, int frames, bool sound, int step)
{
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Duration as text, e.g. 12 frames at 24 fps give "0.500000".
    std::string seconds = std::to_string(double(frames) / fps);
    // The geq filter sets frame N's luma to 16 + N * step modulo 256, so with step 10 frame 3 is
    // 46. Chroma fixed at 128 keeps the frames grey.
    std::string command = "ffmpeg -hide_banner -loglevel error -y -f lavfi -i \"color=c=black:s=" + size +
                          ":r=" + std::to_string(fps) + ":d=" + seconds + ",format=yuv420p,geq=lum='mod(16+N*" +
                          std::to_string(step) + "\\,256)':cb=128:cr=128\"";
    if (sound) command += " -f lavfi -i \"sine=frequency=440:sample_rate=22050:duration=" + seconds + "\"";
    command += " -frames:v " + std::to_string(frames) + " -c:v mpeg4 -q:v 2 -g 6";
    if (sound) command += " -c:a pcm_s16le";
    // Standard input comes from /dev/null so ffmpeg does not read from the terminal.
    command += " -f avi \"" + path + "\" </dev/null";
    return std::system(command.c_str()) == 0;
}
