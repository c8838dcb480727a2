// tonegen LINE OUT.wav
//
// Makes one sound of the manifest, a line "name seconds kind [freq=HZ] [volume=0..1]", as a
// 16-bit mono PCM WAV file at 22050 Hz. Kinds:
//   click    a short decaying knock
//   tone     a sine with soft ends
//   chime    two falling notes
//   whistle  a trilled high note
//   crowd    murmuring noise that loops without a seam
#include "manifest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

int Fail(const std::string& what)
{
    std::fprintf(stderr, "tonegen: %s\n", what.c_str());
    return 1;
}

// The same entry always gives the same noise.
uint32_t Seed(const std::string& name)
{
    // Each byte of the name is folded in by xor then multiply, so equal names always give equal
    // seeds and therefore the same click and crowd noise.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// Gain that rises linearly from 0 over the fade and falls back to 0 at the end, capped at 1. With
// 0.01 s the fade is 220.5 samples, so i = 110 gets about 0.5.
double Envelope(size_t i, size_t n, double fadeSeconds)
{
    const double fade = std::max(1.0, fadeSeconds * kRate);
    return std::min({1.0, double(i) / fade, double(n - i) / fade});
}

std::vector<double> Crowd(size_t n, uint32_t seed)
{
    // Noise through two low-pass stages with a slow swell; the last half second is blended
    // into the start so that the loop has no click where it wraps.
    const size_t overlap = std::min<size_t>(n / 4, kRate / 2);
    std::minstd_rand random(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> raw(n + overlap);
    double a = 0, b = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Two one-pole low-pass stages smooth the white noise into a murmur.
        a += 0.12 * (uniform(random) - a);
        b += 0.25 * (a - b);
        const double t = double(i) / kRate;
        // The product of the two slow sines lies in -1..1, so the swell factor stays between 0.5
        // and 1.0.
        raw[i] = b * 2.6 * (0.75 + 0.25 * std::sin(2 * M_PI * 0.4 * t) * std::sin(2 * M_PI * 0.13 * t));
    }
    std::vector<double> out(raw.begin(), raw.begin() + long(n));
    for (size_t i = 0; i < overlap; ++i) {
        const double w = double(i) / overlap;
        // At i = 0 the output is raw[n], which follows on from out[n - 1] = raw[n - 1], so playing
        // the loop again continues the same noise without a jump.
        out[i] = raw[i] * w + raw[n + i] * (1.0 - w);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tonegen LINE OUT.wav\n");
        return 2;
    }
    std::string text, error;
    ManifestLine line;
    text = argv[1];
    if (!ParseManifestLine(text, line, error)) return Fail(error + " in: " + text);
    double seconds = 0, freq = 440, volume = 0.6;
    if (line.words.size() != 3 || !ParseDouble(line.words[1], 0.01, 30.0, seconds))
        return Fail("expected \"name seconds kind\", got: " + text);
    for (const auto& [key, value] : line.options) {
        // Any key other than freq or volume makes the chain yield true and fails.
        if (key == "freq" ? !ParseDouble(value, 20, 10000, freq) : key == "volume" ? !ParseDouble(value, 0, 1, volume) : true)
            return Fail("bad option " + key + "=" + value);
    }
    const std::string& kind = line.words[2];
    // Truncates: 0.5 s gives 11025 samples.
    const size_t n = size_t(seconds * kRate);
    std::vector<double> wave(n, 0.0);
    // Seeded from the name so the click noise repeats for the same entry.
    std::minstd_rand random(Seed(line.words[0]));
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);

    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        if (kind == "click") {
            wave[i] = std::exp(-t * 90.0) * (0.6 * std::sin(2 * M_PI * freq * t) + 0.4 * uniform(random));
        } else if (kind == "tone") {
            wave[i] = std::sin(2 * M_PI * freq * t) * Envelope(i, n, 0.01);
        } else if (kind == "chime") {
            const double half = seconds / 2;
            // The second half drops to three quarters of the pitch, e.g. 440 Hz then 330 Hz.
            const double f = t < half ? freq : freq * 0.75;
            const double local = t < half ? t : t - half;
            wave[i] = std::sin(2 * M_PI * f * t) * std::exp(-local * 6.0) * Envelope(i, n, 0.005);
        } else if (kind == "whistle") {
            const double trill = 1.0 + 0.03 * std::sin(2 * M_PI * 28 * t);
            wave[i] = std::sin(2 * M_PI * freq * trill * t) * Envelope(i, n, 0.02);
        } else if (kind != "crowd") {
            return Fail("unknown kind " + kind);
        }
    }
    // The crowd noise uses its own generator with the same seed.
    if (kind == "crowd") wave = Crowd(n, Seed(line.words[0]));

    std::string bytes(44, '\0');
    // Writes v little-endian over size bytes of the 44-byte header.
    auto put = [&](size_t at, uint32_t v, int size) {
        for (int k = 0; k < size; ++k) bytes[at + size_t(k)] = char((v >> (8 * k)) & 0xFF);
    };
    // Two bytes per mono sample: 2 s gives 88200 data bytes and a RIFF size of 88236.
    const uint32_t dataBytes = uint32_t(n * 2);
    bytes.replace(0, 4, "RIFF");
    put(4, 36 + dataBytes, 4);
    bytes.replace(8, 8, "WAVEfmt ");
    put(16, 16, 4);
    put(20, 1, 2); // PCM
    put(22, 1, 2); // mono
    put(24, kRate, 4);
    // Byte rate is rate times 2-byte block, 44100.
    put(28, kRate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    bytes.replace(36, 4, "data");
    put(40, dataBytes, 4);
    for (double v : wave) {
        const long s = std::lround(std::clamp(v * volume, -1.0, 1.0) * 32767.0);
        // Casting through int16_t keeps the two's-complement bits, e.g. -32767 becomes 0x8001,
        // then low byte first.
        const uint16_t word = uint16_t(int16_t(s));
        bytes += char(word & 0xFF);
        bytes += char(word >> 8);
    }

    std::error_code ec;
    const std::filesystem::path out(argv[2]);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    // Writing to a side file and renaming means OUT.wav is only created or replaced after every
    // byte was written successfully.
    const std::string temporary = std::string(argv[2]) + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        if (!file) return Fail("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, out, ec);
    if (ec) return Fail("cannot rename " + temporary);
    return 0;
}
