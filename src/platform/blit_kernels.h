#pragma once
// Internals shared by the surface code: region clipping and the per-row pixel kernels.
#include <cstdint>
#include <cstring>

namespace blit {

// A source rectangle at (sx, sy) of size w x h going to (dx, dy).
struct Region {
    int sx, sy, dx, dy, w, h;
};

// Cuts the region to the source and destination bounds; false when nothing is left.
bool ClipToBounds(Region& r, int srcWidth, int srcHeight, int destWidth, int destHeight);
// Cuts the region to the clip rectangle, then to both bounds; false when nothing is left.
bool ClipToClipRect(Region& r, int srcWidth, int srcHeight, int destWidth, int destHeight);

// Converts n pixels of one row from one format into another.
using RowConverter = void (*)(const uint8_t* src, uint8_t* dest, int n);
// The row converter for a whole-surface blit between two formats, or null when there is none.
RowConverter FindConverter(int srcFormat, int destFormat);
void ReportNoConversion(int srcFormat, int destFormat);

// The 32-bit kernels exist for the baseline processor (SSE2) and for AVX2; the faster one is
// used. Tests and benchmarks can ask for the baseline ones to check and measure them too.
void UseBaselineKernels(bool on);

// The SSE2 row kernels: keyed copy, premultiplied blend, tinted blend (the tint's colour under
// the source's coverage), and the fill with a premultiplied colour c and transparency t.
void KeyedRow32Sse2(const uint8_t* s, uint8_t* d, int n, uint32_t unused);
void AlphaRow32Sse2(const uint8_t* s, uint8_t* d, int n, uint32_t unused);
void TintedRow32Sse2(const uint8_t* s, uint8_t* d, int n, uint32_t tint);
void FillRow32Sse2(uint8_t* d, int n, uint32_t c, uint32_t t);

// Pixel words are read and written through memcpy: rows of a surface are only as aligned as
// their pixel size, and the compiler turns these into plain loads and stores.
inline uint32_t Load32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline uint16_t Load16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline void Store16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// The one blend of the program, per channel: d = min(255, (d * t >> 8) + s), where t is the
// transparency (255 - A) and s the premultiplied colour (c * A >> 8). Done on B, G, R of a
// 32-bit word at once; the fourth byte of d is kept.
inline uint32_t Blend32(uint32_t d, uint32_t s, uint32_t t)
{
    uint32_t rb = (((d & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
    uint32_t g = (((d & 0x0000FF00u) * t) >> 8) & 0x0000FF00u;
    rb += s & 0x00FF00FFu;
    g += s & 0x0000FF00u;
    // A lane that passed 255 has its ninth bit set; turn that into 255.
    rb = (rb | (((rb & 0x01000100u) >> 8) * 0xFFu)) & 0x00FF00FFu;
    g = (g | (((g & 0x00010000u) >> 8) * 0xFFu)) & 0x0000FF00u;
    return (d & 0xFF000000u) | rb | g;
}

// B, G, R of a 32-bit word each scaled by a / 256 (integer part); the fourth byte becomes 0.
inline uint32_t Scale32(uint32_t c, uint32_t a)
{
    const uint32_t rb = (((c & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu;
    const uint32_t g = (((c & 0x0000FF00u) * a) >> 8) & 0x0000FF00u;
    return rb | g;
}

inline int BlendChannel(int d, int s, int t)
{
    const int v = ((d * t) >> 8) + s;
    return v > 255 ? 255 : v;
}

} // namespace blit
