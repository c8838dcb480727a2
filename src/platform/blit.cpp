// Region blits, fills and outlines: the hot path of every redraw. Each call decides the format
// pair once and then runs a row kernel over row pointers; the 32-bit kernels work on whole
// pixel words so that the compiler can vectorise them.
#include "platform/blit_kernels.h"
#include "platform/clip.h"
#include "platform/surface.h"
#include "platform/trace.h"

using namespace blit;

namespace {

constexpr uint32_t kKey32 = 0xFFFF00FFu; // B 255, G 0, R 255, A 255
// These are the key values for the two 16-bit layouts; BlitRegion passes the one that matches the
// destination's format.
constexpr uint16_t kKey565 = 0xF81F;
constexpr uint16_t kKey555 = 0x7C1F;

// ---- keyed copies -------------------------------------------------------------------------

inline void KeyedRow32(const uint8_t* s, uint8_t* d, int n)
{
    // Whole words are compared, so a key pixel must match in all four bytes. A matching pixel
    // writes back the destination's own word instead of branching past it.
    for (int i = 0; i < n; ++i) {
        const uint32_t p = Load32(s + 4 * i);
        const uint32_t q = Load32(d + 4 * i);
        Store32(d + 4 * i, p == kKey32 ? q : p);
    }
}

void KeyedRow24(const uint8_t* s, uint8_t* d, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint8_t* p = s + 3 * i;
        // The 24-bit key is matched byte by byte; keyed pixels are skipped and the destination
        // keeps its value there.
        if (p[0] == 255 && p[1] == 0 && p[2] == 255) continue;
        d[3 * i] = p[0];
        d[3 * i + 1] = p[1];
        d[3 * i + 2] = p[2];
    }
}

void KeyedRow16(const uint8_t* s, uint8_t* d, int n, uint16_t key)
{
    for (int i = 0; i < n; ++i) {
        const uint16_t p = Load16(s + 2 * i);
        const uint16_t q = Load16(d + 2 * i);
        Store16(d + 2 * i, p == key ? q : p);
    }
}

// ---- premultiplied source -----------------------------------------------------------------

// Onto B, G, R, x words. Untinted: fully transparent pixels are skipped. Tinted: every pixel,
// the source colour being the tint scaled by the pixel's coverage.
template <bool Tinted>
inline void AlphaRow32(const uint8_t* s, uint8_t* d, int n, uint32_t tint)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = Load32(s + 4 * i);
        const uint32_t q = Load32(d + 4 * i);
        // The fourth byte holds the transparency t, not the alpha: 0 is opaque and 255 is fully
        // transparent. Blend32 scales the destination by t and adds the premultiplied source.
        const uint32_t t = p >> 24;
        if constexpr (Tinted) {
            // The tint scaled by the coverage 255 - t takes the place of the source colour. Even
            // fully transparent pixels are written, which scales the destination by 255/256: for
            // example, 200 becomes 199.
            Store32(d + 4 * i, Blend32(q, Scale32(tint, 255u - t), t));
        } else {
            const uint32_t blended = Blend32(q, p, t);
            // The blend runs for every pixel and is discarded when t == 255, which keeps the loop
            // free of branches.
            Store32(d + 4 * i, t == 255u ? q : blended);
        }
    }
}

template <bool Tinted>
void AlphaRow24(const uint8_t* s, uint8_t* d, int n, uint32_t tint)
{
    const int tb = tint & 0xFF, tg = (tint >> 8) & 0xFF, tr = (tint >> 16) & 0xFF;
    for (int i = 0; i < n; ++i) {
        // The source keeps 4-byte premultiplied pixels while the destination steps 3 bytes at a
        // time.
        const uint8_t* p = s + 4 * i;
        uint8_t* q = d + 3 * i;
        const int t = p[3];
        int sb, sg, sr;
        if constexpr (Tinted) {
            sb = (tb * (255 - t)) >> 8;
            sg = (tg * (255 - t)) >> 8;
            sr = (tr * (255 - t)) >> 8;
        } else {
            if (t == 255) continue;
            sb = p[0];
            sg = p[1];
            sr = p[2];
        }
        q[0] = static_cast<uint8_t>(BlendChannel(q[0], sb, t));
        q[1] = static_cast<uint8_t>(BlendChannel(q[1], sg, t));
        q[2] = static_cast<uint8_t>(BlendChannel(q[2], sr, t));
    }
}

// 16-bit destinations: unpack, blend per channel, pack.
template <int Layout>
struct Packing;
// Unpacking widens each field to 8 bits by shifting, which leaves the low bits zero, and Pack
// drops those bits again. Example: 0xFFFF gives R 248, G 252 and B 248, which pack back to 0xFFFF.
template <>
struct Packing<kFormat565> {
    static int R(uint32_t d) { return static_cast<int>((d & 0xF800) >> 8); }
    static int G(uint32_t d) { return static_cast<int>((d & 0x7E0) >> 3); }
    static int B(uint32_t d) { return static_cast<int>((d & 31) * 8); }
    static uint16_t Pack(int r, int g, int b)
    {
        return static_cast<uint16_t>(((r << 8) & 0xF800) | ((g << 3) & 0x7E0) | (b >> 3));
    }
};
// This layout has five bits for each channel: 0x7FFF gives 248 for R, G and B.
template <>
struct Packing<kFormat555> {
    static int R(uint32_t d) { return static_cast<int>((d & 0x7C00) >> 7); }
    static int G(uint32_t d) { return static_cast<int>((d & 0x3E0) >> 2); }
    static int B(uint32_t d) { return static_cast<int>((d & 31) * 8); }
    static uint16_t Pack(int r, int g, int b)
    {
        return static_cast<uint16_t>(((r << 7) & 0x7C00) | ((g << 2) & 0x3E0) | (b >> 3));
    }
};

template <int Layout, bool Tinted>
void AlphaRow16(const uint8_t* s, uint8_t* d, int n, uint32_t tint)
{
    using P = Packing<Layout>;
    const int tb = tint & 0xFF, tg = (tint >> 8) & 0xFF, tr = (tint >> 16) & 0xFF;
    for (int i = 0; i < n; ++i) {
        const uint8_t* p = s + 4 * i;
        const int t = p[3];
        // When t == 255 the pixel is fully transparent, so the destination stays as it is, tinted
        // or not.
        if (t == 255) continue;
        uint16_t out;
        // Opaque pixels need no blend: the destination is replaced outright, by the tint when
        // tinting or by the source's B, G and R repacked.
        if (t == 0) {
            out = Tinted ? P::Pack(tr, tg, tb) : P::Pack(p[2], p[1], p[0]);
        } else {
            int sb, sg, sr;
            if constexpr (Tinted) {
                sb = (tb * (255 - t)) >> 8;
                sg = (tg * (255 - t)) >> 8;
                sr = (tr * (255 - t)) >> 8;
            } else {
                sb = p[0];
                sg = p[1];
                sr = p[2];
            }
            const uint32_t q = Load16(d + 2 * i);
            // The channels are unpacked to 8 bits, blended as on the 32-bit path, then packed
            // again, which drops the low bits.
            out = P::Pack(BlendChannel(P::R(q), sr, t), BlendChannel(P::G(q), sg, t),
                          BlendChannel(P::B(q), sb, t));
        }
        Store16(d + 2 * i, out);
    }
}

// ---- fills --------------------------------------------------------------------------------

// c is the premultiplied colour, t the transparency; the fourth byte of each word is kept.
inline void FillRow32(uint8_t* d, int n, uint32_t c, uint32_t t)
{
    for (int i = 0; i < n; ++i) Store32(d + 4 * i, Blend32(Load32(d + 4 * i), c, t));
}

// This is the same blend as Blend32, but done byte by byte, since 3-byte pixels do not form whole
// words.
void FillRow24(uint8_t* d, int n, uint32_t c, uint32_t t)
{
    const int cb = c & 0xFF, cg = (c >> 8) & 0xFF, cr = (c >> 16) & 0xFF;
    const int tt = static_cast<int>(t);
    for (int i = 0; i < n; ++i) {
        uint8_t* q = d + 3 * i;
        q[0] = static_cast<uint8_t>(BlendChannel(q[0], cb, tt));
        q[1] = static_cast<uint8_t>(BlendChannel(q[1], cg, tt));
        q[2] = static_cast<uint8_t>(BlendChannel(q[2], cr, tt));
    }
}

// Each pixel is unpacked, blended and repacked; the colour is premultiplied at 8 bits, and packing
// drops its low bits.
template <int Layout>
void FillRow16(uint8_t* d, int n, uint32_t c, uint32_t t)
{
    using P = Packing<Layout>;
    const int cb = c & 0xFF, cg = (c >> 8) & 0xFF, cr = (c >> 16) & 0xFF;
    const int tt = static_cast<int>(t);
    for (int i = 0; i < n; ++i) {
        const uint32_t q = Load16(d + 2 * i);
        Store16(d + 2 * i, P::Pack(BlendChannel(P::R(q), cr, tt), BlendChannel(P::G(q), cg, tt),
                                   BlendChannel(P::B(q), cb, tt)));
    }
}

using FillKernel = void (*)(uint8_t*, int, uint32_t, uint32_t);
using RegionKernel = void (*)(const uint8_t*, uint8_t*, int, uint32_t);

// The 32-bit kernels: the loops below built for AVX2, which the compiler vectorises well, and
// hand-written SSE2 ones (blit_sse2.cpp) for processors without it. The choice is made once
// per process from the processor (not through ifunc: resolvers run before sanitizer runtimes
// are ready).
struct Kernels32 {
    // These are the row kernels for 32-bit destinations; the fill has its own signature because it
    // has no source.
    RegionKernel keyed, alpha, tinted;
    FillKernel fill;
};

// Defines the four 32-bit entry points under one target attribute. Each is a thin wrapper, so the
// inline loops above get compiled for that target, and the unused fourth parameter keeps the
// RegionKernel signature.
#define TARNWICK_KERNELS32(Suffix, Target)                                                       \
    Target void KeyedRow32##Suffix(const uint8_t* s, uint8_t* d, int n, uint32_t)                \
    {                                                                                            \
        KeyedRow32(s, d, n);                                                                     \
    }                                                                                            \
    Target void AlphaRow32##Suffix(const uint8_t* s, uint8_t* d, int n, uint32_t tint)           \
    {                                                                                            \
        AlphaRow32<false>(s, d, n, tint);                                                        \
    }                                                                                            \
    Target void TintedRow32##Suffix(const uint8_t* s, uint8_t* d, int n, uint32_t tint)          \
    {                                                                                            \
        AlphaRow32<true>(s, d, n, tint);                                                         \
    }                                                                                            \
    Target void FillRow32##Suffix(uint8_t* d, int n, uint32_t c, uint32_t t) { FillRow32(d, n, c, t); }

// These kernels are in the anonymous namespace and are reached only through GetKernels32, which
// picks them only when the processor reports AVX2.
TARNWICK_KERNELS32(Avx2, __attribute__((target("avx2"))))

bool g_BaselineKernels = false;

const Kernels32& GetKernels32()
{
    static const Kernels32 base{KeyedRow32Sse2, AlphaRow32Sse2, TintedRow32Sse2, FillRow32Sse2};
    static const Kernels32 avx2{KeyedRow32Avx2, AlphaRow32Avx2, TintedRow32Avx2, FillRow32Avx2};
    // The processor check runs once, on the first call, and the static reference keeps the choice.
    // The baseline flag is read on every call, so UseBaselineKernels takes effect on the next blit
    // or fill.
    static const Kernels32& chosen = __builtin_cpu_supports("avx2") ? avx2 : base;
    return g_BaselineKernels ? base : chosen;
}

// Both 32-bit formats share one fill, which keeps the fourth byte. An unknown format gives null,
// which FillRect and DrawRectOutline report.
FillKernel FindFillKernel(int format)
{
    switch (format) {
    case kFormatBGRA32: case kFormatPremul32: return GetKernels32().fill;
    case kFormatBGR24: return FillRow24;
    case kFormat565: return FillRow16<kFormat565>;
    case kFormat555: return FillRow16<kFormat555>;
    default: return nullptr;
    }
}

// Runs a row kernel over every row of the region.
template <typename Kernel>
void ForEachRow(const CSurface& src, CSurface& dest, const Region& r, Kernel kernel)
{
    // Offsets are multiplied in long rather than int, and each side advances by its own pitch, so
    // the two surfaces may differ in pitch and pixel size.
    const int sbpp = BytesPerPixel(src.GetFormat());
    const int dbpp = BytesPerPixel(dest.GetFormat());
    const uint8_t* s = src.GetRow(r.sy) + static_cast<long>(r.sx) * sbpp;
    uint8_t* d = dest.GetRow(r.dy) + static_cast<long>(r.dx) * dbpp;
    for (int row = 0; row < r.h; ++row) {
        kernel(s, d, r.w);
        s += src.GetPitch();
        d += dest.GetPitch();
    }
}

void ReportBadRegionBlit() { ReportError("Cant do conversion on blit\n"); }

} // namespace

// Sets the flag that GetKernels32 reads on each call.
void blit::UseBaselineKernels(bool on) { g_BaselineKernels = on; }

void CSurface::BlitRegion(int sx, int sy, int w, int h, int dx, int dy, CColour tint,
                          CSurface& dest) const
{
    // A surface without pixels draws nothing and reports nothing.
    if (m_Pixels == nullptr || dest.m_Pixels == nullptr) return;
    const int destBytes = BytesPerPixel(dest.m_Format);
    const uint32_t tintWord = tint.m_Value;

    // Decide the kernel once; a pair no kernel handles draws nothing and is reported.
    RegionKernel row = nullptr;
    // The source format picks the kernel. Keyed copies check only the destination's pixel size, so
    // a BGRA32 source goes onto any 4-byte destination. Premultiplied sources need a known
    // destination format, and a non-zero tint word selects the tinted kernel.
    switch (m_Format) {
    case kFormatBGR24:
        if (destBytes == 3) row = [](const uint8_t* s, uint8_t* d, int n, uint32_t) { KeyedRow24(s, d, n); };
        break;
    case kFormatBGRA32:
        if (destBytes == 4) row = GetKernels32().keyed;
        break;
    case kFormat565:
    case kFormat555:
        if (destBytes == 2) {
            // The key follows the destination's layout.
            if (dest.m_Format == kFormat565)
                row = [](const uint8_t* s, uint8_t* d, int n, uint32_t) { KeyedRow16(s, d, n, kKey565); };
            else
                row = [](const uint8_t* s, uint8_t* d, int n, uint32_t) { KeyedRow16(s, d, n, kKey555); };
        }
        break;
    case kFormatPremul32:
        switch (dest.m_Format) {
        case kFormatBGRA32:
        case kFormatPremul32:
            row = tintWord != 0 ? GetKernels32().tinted : GetKernels32().alpha;
            break;
        case kFormatBGR24:
            row = tintWord != 0 ? AlphaRow24<true> : AlphaRow24<false>;
            break;
        case kFormat565:
            row = tintWord != 0 ? AlphaRow16<kFormat565, true> : AlphaRow16<kFormat565, false>;
            break;
        case kFormat555:
            row = tintWord != 0 ? AlphaRow16<kFormat555, true> : AlphaRow16<kFormat555, false>;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    // The check comes before clipping, so an unsupported pair is reported even when the region
    // would have been clipped away entirely.
    if (row == nullptr) {
        ReportBadRegionBlit();
        return;
    }

    Region r{sx, sy, dx, dy, w, h};
    // The region is clipped in place, and an empty result draws nothing.
    if (!ClipToClipRect(r, m_Width, m_Height, dest.m_Width, dest.m_Height)) return;
    // The lambda captures the kernel and the tint, adapting the four-argument kernel to the three
    // arguments that ForEachRow passes.
    ForEachRow(*this, dest, r, [row, tintWord](const uint8_t* s, uint8_t* d, int n) { row(s, d, n, tintWord); });
}

void CSurface::FillRect(int x, int y, int w, int h, CColour colour)
{
    if (m_Pixels == nullptr) return;
    const FillKernel fill = FindFillKernel(m_Format);
    if (fill == nullptr) {
        ReportError("CSurface::FillRect - unsupported surface format");
        return;
    }
    Region r{x, y, x, y, w, h};
    // The surface is its own source here, so the bounds are the same on both sides.
    if (!ClipToClipRect(r, m_Width, m_Height, m_Width, m_Height)) return;
    // The colour is premultiplied once and its transparency derived, so each pixel costs one
    // blend. Example: A 128 and red 200 give a premultiplied red of 100 and t 127, and a
    // destination red of 50 becomes (50 * 127 >> 8) + 100 = 124.
    const uint32_t a = colour.A();
    const uint32_t c = Scale32(colour.m_Value, a);
    const uint32_t t = 255u - a;
    const int bpp = BytesPerPixel(m_Format);
    uint8_t* d = GetRow(r.dy) + static_cast<long>(r.dx) * bpp;
    for (int row = 0; row < r.h; ++row) {
        fill(d, r.w, c, t);
        d += m_Pitch;
    }
}

void CSurface::DrawRectOutline(int x, int y, int w, int h, CColour colour)
{
    // Empty sizes and surfaces without pixels draw nothing.
    if (w <= 0 || h <= 0 || m_Pixels == nullptr) return;
    // The format is checked here so that an unsupported one is reported once, not once by each of
    // the four FillRect calls.
    if (FindFillKernel(m_Format) == nullptr) {
        ReportError("CSurface::DrawRectOutline - unsupported surface format");
        return;
    }
    // Four clipped strips; each pixel of the frame is blended once.
    FillRect(x, y, w, 1, colour);
    if (h >= 2) FillRect(x, y + h - 1, w, 1, colour);
    if (h >= 3) {
        FillRect(x, y + 1, 1, h - 2, colour);
        if (w >= 2) FillRect(x + w - 1, y + 1, 1, h - 2, colour);
    }
}
