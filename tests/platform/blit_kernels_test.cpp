// The SSE2 row kernels against the scalar formulas, on rows built to reach their shortcuts
// (groups of four that are all clear, all opaque, all key) and every row-end length.
#include "platform/blit_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Row = std::vector<uint32_t>;
// The keyed kernel leaves the destination pixel unchanged wherever the source equals this value,
// as the keyed assertion below requires. Both key patterns build rows from it.
constexpr uint32_t kKey = 0xFFFF00FFu;
// Make builds n + kGuard pixels, and every check loop runs to n + kGuard. A kernel that writes
// past pixel n therefore shows up as a changed guard pixel.
constexpr int kGuard = 3; // pixels past the row that no kernel may touch

// pixel(i, random) gives pixel i of a row, so a pattern can follow position (groups of four, runs
// of three) as well as the random stream.
struct Pattern {
    const char* name;
    uint32_t (*pixel)(int i, std::mt19937& random);
};

// Random low 24 bits with a zero top byte; the patterns OR their own top byte onto it.
uint32_t Colour(std::mt19937& random) { return random() & 0x00FFFFFFu; }

const Pattern kPatterns[] = {
    {"random", [](int, std::mt19937& r) { return static_cast<uint32_t>(r()); }},
    {"all clear", [](int, std::mt19937& r) { return 0xFF000000u | Colour(r); }},
    {"all opaque", [](int, std::mt19937& r) { return Colour(r); }},
    {"runs of clear, opaque and partial",
     [](int i, std::mt19937& r) {
         // i / 4 picks the group, so pixels 0–3 get 0xFF, 4–7 get 0x00, 8–11 get 0x80, and the
         // five values repeat every 20 pixels, with partial values next to both ends.
         const uint32_t alpha[] = {0xFF, 0x00, 0x80, 0x01, 0xFE};
         return alpha[(i / 4) % 5] << 24 | Colour(r);
     }},
    {"one clear in each four", [](int i, std::mt19937& r) { return (i % 4 == 2 ? 0xFFu : 0x00u) << 24 | Colour(r); }},
    {"all key", [](int, std::mt19937&) { return kKey; }},
    {"key in runs", [](int i, std::mt19937& r) { return (i / 3) % 2 ? kKey : static_cast<uint32_t>(r()); }},
};

Row Make(const Pattern& p, int n, unsigned seed)
{
    // A fixed seed makes each row the same on every run. Sources use seed 1 and destinations seed
    // 2, so the two differ.
    std::mt19937 random(seed);
    Row row(static_cast<size_t>(n + kGuard));
    for (int i = 0; i < n + kGuard; ++i) row[size_t(i)] = p.pixel(i, random);
    return row;
}

const uint8_t* Bytes(const Row& r) { return reinterpret_cast<const uint8_t*>(r.data()); }
uint8_t* Bytes(Row& r) { return reinterpret_cast<uint8_t*>(r.data()); }

} // namespace

TEST(BlitKernels, Sse2KernelsMatchTheScalarFormulasAtEveryLength)
{
    const uint32_t tints[] = {0x00F0A0A0u, 0xFFFFFFFFu, 0x00000001u};
    const uint32_t fills[] = {0x80405060u, 0xFFFFFFFFu, 0x00FFFFFFu, 0x01020304u};
    for (const Pattern& pattern : kPatterns)
    for (int n = 0; n <= 37; ++n) { // two blocks of sixteen, then every tail
        SCOPED_TRACE(std::string(pattern.name) + ", " + std::to_string(n) + " pixels");
        const Row src = Make(pattern, n, 1);
        // The destination is always the random pattern, so kept pixels are told apart from written
        // ones.
        const Row before = Make(kPatterns[0], n, 2);

        Row keyed = before, alpha = before;
        blit::KeyedRow32Sse2(Bytes(src), Bytes(keyed), n, 0);
        blit::AlphaRow32Sse2(Bytes(src), Bytes(alpha), n, 0);
        for (int i = 0; i < n + kGuard; ++i) {
            const uint32_t s = src[size_t(i)], d = before[size_t(i)];
            const bool inside = i < n;
            const uint32_t t = s >> 24;
            // Outside the row, or where the source is the key, the old pixel stays; otherwise the
            // source pixel is copied whole.
            ASSERT_EQ(keyed[size_t(i)], !inside || s == kKey ? d : s) << "keyed, pixel " << i;
            // A top byte of 255 keeps the destination. Any other value is checked against Blend32,
            // the scalar reference, weighted by that top byte.
            ASSERT_EQ(alpha[size_t(i)], !inside || t == 255 ? d : blit::Blend32(d, s, t)) << "alpha, pixel " << i;
        }
        for (uint32_t tint : tints) {
            Row tinted = before;
            blit::TintedRow32Sse2(Bytes(src), Bytes(tinted), n, tint);
            for (int i = 0; i < n + kGuard; ++i) {
                const uint32_t d = before[size_t(i)], t = src[size_t(i)] >> 24;
                // The tint is first scaled by 255 - t and then blended over the destination with
                // weight t.
                ASSERT_EQ(tinted[size_t(i)], i < n ? blit::Blend32(d, blit::Scale32(tint, 255u - t), t) : d)
                    << "tint " << tint << ", pixel " << i;
            }
        }
        for (uint32_t colour : fills) {
            // The fill kernel takes the colour already scaled by its own top byte a, plus the
            // weight 255 - a. For example, 0xFFFFFFFF gives a = 255 and weight 0, while 0x00FFFFFF
            // gives a = 0 and weight 255.
            const uint32_t a = colour >> 24, c = blit::Scale32(colour, a);
            // Filling works in place, so the row starts as a copy of src and is checked against
            // src.
            Row filled = src;
            blit::FillRow32Sse2(Bytes(filled), n, c, 255u - a);
            for (int i = 0; i < n + kGuard; ++i) {
                const uint32_t d = src[size_t(i)];
                ASSERT_EQ(filled[size_t(i)], i < n ? blit::Blend32(d, c, 255u - a) : d)
                    << "fill " << colour << ", pixel " << i;
            }
        }
    }
}
