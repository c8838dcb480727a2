// Whole-surface format conversions and the region clipping shared by every blit.
#include "platform/blit_kernels.h"
#include "platform/clip.h"
#include "platform/surface.h"
#include "platform/trace.h"

namespace blit {

namespace {

// One axis: the destination span [d, d + n) is cut to [lo, hi), the source moving with it.
// Wide arithmetic, so that no caller's numbers can overflow.
void ClipAxis(long long& s, long long& d, long long& n, long long lo, long long hi)
{
    // Example: s = 10, d = -5, n = 20, lo = 0. Then diff is 5, giving s = 15, d = 0, n = 15. With
    // hi = 12, n then becomes 12. n may end at zero or below, and the caller tests for that.
    if (d < lo) {
        const long long diff = lo - d;
        s += diff;
        d += diff;
        n -= diff;
    }
    if (d + n > hi) n = hi - d;
}

// Each ClipAxis pass only narrows the span, so the result lies inside the clip rectangle (when
// asked for), the destination and the source together. r is written back only when something is
// left; on false it is unchanged.
bool ClipRegion(Region& r, bool useClipRect, int srcWidth, int srcHeight, int destWidth,
                int destHeight)
{
    long long sx = r.sx, sy = r.sy, dx = r.dx, dy = r.dy, w = r.w, h = r.h;
    if (useClipRect) {
        // The clip edges are inclusive, so one is added, in 64 bits, to get the exclusive end
        // ClipAxis expects.
        ClipAxis(sx, dx, w, g_ClipLeft, static_cast<long long>(g_ClipRight) + 1);
        ClipAxis(sy, dy, h, g_ClipTop, static_cast<long long>(g_ClipBottom) + 1);
    }
    ClipAxis(sx, dx, w, 0, destWidth);
    ClipAxis(sy, dy, h, 0, destHeight);
    // The source side: a region reaching past the picture is cut, not read beyond it.
    ClipAxis(dx, sx, w, 0, srcWidth);
    ClipAxis(dy, sy, h, 0, srcHeight);
    if (w <= 0 || h <= 0) return false;
    r = Region{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(dx),
               static_cast<int>(dy), static_cast<int>(w), static_cast<int>(h)};
    return true;
}

void Copy16(const uint8_t* s, uint8_t* d, int n) { std::memcpy(d, s, static_cast<size_t>(n) * 2); }
void Copy24(const uint8_t* s, uint8_t* d, int n) { std::memcpy(d, s, static_cast<size_t>(n) * 3); }
void Copy32(const uint8_t* s, uint8_t* d, int n) { std::memcpy(d, s, static_cast<size_t>(n) * 4); }

// Each channel is scaled by its alpha, and the fourth byte becomes 255 - a: a = 255 stores 0 and a
// = 0 stores 255. This is the transparency that the row kernels read, where 255 leaves the
// destination as it is.
void Premultiply8To9(const uint8_t* s, uint8_t* d, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = Load32(s + 4 * i);
        const uint32_t a = p >> 24;
        Store32(d + 4 * i, Scale32(p, a) | ((255u - a) << 24));
    }
}

void Bgr24To32(const uint8_t* s, uint8_t* d, int n)
{
    for (int i = 0; i < n; ++i) {
        d[4 * i] = s[3 * i];
        d[4 * i + 1] = s[3 * i + 1];
        d[4 * i + 2] = s[3 * i + 2];
        d[4 * i + 3] = 255;
    }
}

void Rgb565To32(const uint8_t* s, uint8_t* d, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = Load16(s + 2 * i);
        // The low bits are left zero. p = 0xFFFF gives blue 248, green 252 and red 248.
        const uint32_t b = (p & 31) * 8, g = (p & 0x7E0) >> 3, r = (p & 0xF800) >> 8;
        Store32(d + 4 * i, b | (g << 8) | (r << 16) | 0xFF000000u);
    }
}

void Rgb555To32(const uint8_t* s, uint8_t* d, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = Load16(s + 2 * i);
        // Green comes from bits 5-9 and red from bits 10-14 (0x7C00 >> 7 = 0xF8); bit 15 is
        // ignored.
        const uint32_t b = (p & 31) * 8, g = (p & 0x3E0) >> 2, r = (p & 0x7C00) >> 7;
        Store32(d + 4 * i, b | (g << 8) | (r << 16) | 0xFF000000u);
    }
}

template <int SrcBytes>
void ToBgr24(const uint8_t* s, uint8_t* d, int n)
{
    for (int i = 0; i < n; ++i) {
        // With SrcBytes 4 the fourth byte is dropped.
        d[3 * i] = s[SrcBytes * i];
        d[3 * i + 1] = s[SrcBytes * i + 1];
        d[3 * i + 2] = s[SrcBytes * i + 2];
    }
}

// Packs B, G, R bytes into a 16-bit word with the layout's shifts.
template <int SrcBytes, int Layout>
void To16(const uint8_t* s, uint8_t* d, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t b = s[SrcBytes * i], g = s[SrcBytes * i + 1], r = s[SrcBytes * i + 2];
        uint32_t p;
        // Each channel keeps its top 5, 6 and 5 bits. The last branch puts blue in the top bits
        // and red in the bottom.
        if constexpr (Layout == kFormat565)
            p = ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3);
        else if constexpr (Layout == kFormat555)
            p = ((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3);
        else
            p = ((b & 0xF8) << 8) | ((g & 0xFC) << 3) | (r >> 3);
        Store16(d + 2 * i, static_cast<uint16_t>(p));
    }
}

void Rgb555To565(const uint8_t* s, uint8_t* d, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = Load16(s + 2 * i);
        // Shifting left moves green (bits 5-9) and red (bits 10-14) up one; 0xFFC0 keeps bits
        // 6-15, so green gains a zero low bit (31 becomes 62), while blue stays in bits 0-4.
        Store16(d + 2 * i, static_cast<uint16_t>(((p << 1) & 0xFFC0) | (p & 31)));
    }
}

// Blue goes to the top bits and red to the bottom: the channels trade places, green widens.
void Rgb555ToBgr16(const uint8_t* s, uint8_t* d, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = Load16(s + 2 * i);
        // Green is widened the same way, with a zero low bit; blue moves to bits 11-15 and red to
        // bits 0-4.
        Store16(d + 2 * i,
                static_cast<uint16_t>(((p & 31) << 11) | ((p & 0x3E0) << 1) | ((p >> 10) & 31)));
    }
}

} // namespace

// Same as ClipToClipRect but without the clip rectangle.
bool ClipToBounds(Region& r, int srcWidth, int srcHeight, int destWidth, int destHeight)
{
    return ClipRegion(r, false, srcWidth, srcHeight, destWidth, destHeight);
}

bool ClipToClipRect(Region& r, int srcWidth, int srcHeight, int destWidth, int destHeight)
{
    return ClipRegion(r, true, srcWidth, srcHeight, destWidth, destHeight);
}

// Null means the pair is not handled. Premultiplying accepts only kFormatBGRA32, and kFormatBGR16
// has no copy from itself.
RowConverter FindConverter(int srcFormat, int destFormat)
{
    switch (destFormat) {
    case kFormatPremul32:
        return srcFormat == kFormatBGRA32 ? Premultiply8To9 : nullptr;
    case kFormatBGRA32:
        switch (srcFormat) {
        case kFormatBGR24: return Bgr24To32;
        case kFormatBGRA32: return Copy32;
        case kFormat565: return Rgb565To32;
        case kFormat555: return Rgb555To32;
        default: return nullptr;
        }
    case kFormatBGR24:
        if (srcFormat == kFormatBGR24) return Copy24;
        if (srcFormat == kFormatBGRA32) return ToBgr24<4>;
        return nullptr;
    case kFormat565:
        switch (srcFormat) {
        case kFormatBGR24: return To16<3, kFormat565>;
        case kFormatBGRA32: return To16<4, kFormat565>;
        case kFormat555: return Rgb555To565;
        case kFormat565: return Copy16;
        default: return nullptr;
        }
    case kFormat555:
        switch (srcFormat) {
        case kFormatBGR24: return To16<3, kFormat555>;
        case kFormatBGRA32: return To16<4, kFormat555>;
        case kFormat555: return Copy16;
        default: return nullptr;
        }
    case kFormatBGR16:
        switch (srcFormat) {
        case kFormatBGR24: return To16<3, kFormatBGR16>;
        case kFormatBGRA32: return To16<4, kFormatBGR16>;
        case kFormat555: return Rgb555ToBgr16;
        default: return nullptr;
        }
    default:
        return nullptr;
    }
}

// Only the destination format chooses the message.
void ReportNoConversion(int srcFormat, int destFormat)
{
    (void)srcFormat;
    if (destFormat == kFormatPremul32)
        ReportError("Tried to premultiply alpha on wrong surface format");
    else
        ReportError("CSurface::Blit - cant handle format conversion");
}

} // namespace blit
