// The 32-bit row kernels for processors without AVX2, written with SSE2 (which every x86-64
// has): four pixels at a time, with the channels widened to 16 bits so that d * t fits, and
// the same results as the scalar formulas bit for bit. Row ends go through the scalar ones.
#include "platform/blit_kernels.h"

#include <emmintrin.h>

namespace blit {

namespace {

constexpr uint32_t kKey32 = 0xFFFF00FFu;

inline __m128i Load4(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store4(uint8_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Each pixel's fourth 16-bit lane copied to its four lanes.
inline __m128i SpreadAlpha(__m128i v)
{
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(v, _MM_SHUFFLE(3, 3, 3, 3));
}

// min(255, (d * t >> 8) + s) per 16-bit lane; every input lane is at most 255.
inline __m128i BlendLanes(__m128i d, __m128i s, __m128i t)
{
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(d, t), 8), s);
}

// Four pixels of d blended with the colours s (already premultiplied) under transparencies
// t, all as 16-bit lanes of two pixels each; the fourth byte of d is kept.
inline __m128i Blend4(__m128i d, __m128i sLo, __m128i sHi, __m128i tLo, __m128i tHi)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = BlendLanes(_mm_unpacklo_epi8(d, zero), sLo, tLo);
    const __m128i hi = BlendLanes(_mm_unpackhi_epi8(d, zero), sHi, tHi);
    const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
    // The unsigned saturation of the pack is the min(255, ...).
    const __m128i blended = _mm_packus_epi16(lo, hi);
    return _mm_or_si128(_mm_and_si128(blended, colourMask), _mm_andnot_si128(colourMask, d));
}

} // namespace

void KeyedRow32Sse2(const uint8_t* s, uint8_t* d, int n, uint32_t)
{
    const __m128i key = _mm_set1_epi32(static_cast<int>(kKey32));
    auto four = [&](int i) {
        const __m128i p = Load4(s + 4 * i);
        const __m128i isKey = _mm_cmpeq_epi32(p, key);
        const int keyed = _mm_movemask_epi8(isKey);
        if (keyed == 0) {
            Store4(d + 4 * i, p);
        } else if (keyed != 0xFFFF) {
            const __m128i q = Load4(d + 4 * i);
            Store4(d + 4 * i, _mm_or_si128(_mm_and_si128(isKey, q), _mm_andnot_si128(isKey, p)));
        }
    };
    int i = 0;
    // Opaque pictures have no key at all: sixteen pixels are checked and copied at once.
    for (; i + 16 <= n; i += 16) {
        const __m128i p0 = Load4(s + 4 * i), p1 = Load4(s + 4 * i + 16);
        const __m128i p2 = Load4(s + 4 * i + 32), p3 = Load4(s + 4 * i + 48);
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(p0, key), _mm_cmpeq_epi32(p1, key)),
                                         _mm_or_si128(_mm_cmpeq_epi32(p2, key), _mm_cmpeq_epi32(p3, key)));
        if (_mm_movemask_epi8(any) == 0) {
            Store4(d + 4 * i, p0);
            Store4(d + 4 * i + 16, p1);
            Store4(d + 4 * i + 32, p2);
            Store4(d + 4 * i + 48, p3);
        } else {
            for (int j = 0; j < 16; j += 4) four(i + j);
        }
    }
    for (; i + 4 <= n; i += 4) four(i);
    for (; i < n; ++i) {
        const uint32_t p = Load32(s + 4 * i);
        if (p != kKey32) Store32(d + 4 * i, p);
    }
}

void AlphaRow32Sse2(const uint8_t* s, uint8_t* d, int n, uint32_t)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p = Load4(s + 4 * i);
        // Transparency 255 leaves the pixel as it is; 0 puts the colour in, keeping the
        // fourth byte: both as the blend would give them, without the multiplies.
        const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(p, alphaMask), alphaMask);
        const int clearBits = _mm_movemask_epi8(clear);
        if (clearBits == 0xFFFF) continue;
        const __m128i q = Load4(d + 4 * i);
        const int opaqueBits = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, alphaMask), zero));
        __m128i out;
        if (opaqueBits == 0xFFFF) {
            out = _mm_or_si128(_mm_andnot_si128(alphaMask, p), _mm_and_si128(alphaMask, q));
        } else {
            const __m128i sLo = _mm_unpacklo_epi8(p, zero);
            const __m128i sHi = _mm_unpackhi_epi8(p, zero);
            out = Blend4(q, sLo, sHi, SpreadAlpha(sLo), SpreadAlpha(sHi));
            out = _mm_or_si128(_mm_and_si128(clear, q), _mm_andnot_si128(clear, out));
        }
        Store4(d + 4 * i, out);
    }
    for (; i < n; ++i) {
        const uint32_t p = Load32(s + 4 * i);
        const uint32_t t = p >> 24;
        if (t != 255u) Store32(d + 4 * i, Blend32(Load32(d + 4 * i), p, t));
    }
}

void TintedRow32Sse2(const uint8_t* s, uint8_t* d, int n, uint32_t tint)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
    const __m128i full = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p = Load4(s + 4 * i);
        const __m128i tLo = SpreadAlpha(_mm_unpacklo_epi8(p, zero));
        const __m128i tHi = SpreadAlpha(_mm_unpackhi_epi8(p, zero));
        // The colour: the tint scaled by the coverage 255 - t.
        const __m128i sLo = _mm_srli_epi16(_mm_mullo_epi16(tint16, _mm_sub_epi16(full, tLo)), 8);
        const __m128i sHi = _mm_srli_epi16(_mm_mullo_epi16(tint16, _mm_sub_epi16(full, tHi)), 8);
        Store4(d + 4 * i, Blend4(Load4(d + 4 * i), sLo, sHi, tLo, tHi));
    }
    for (; i < n; ++i) {
        const uint32_t t = Load32(s + 4 * i) >> 24;
        Store32(d + 4 * i, Blend32(Load32(d + 4 * i), Scale32(tint, 255u - t), t));
    }
}

void FillRow32Sse2(uint8_t* d, int n, uint32_t c, uint32_t t)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c)), zero);
    const __m128i t16 = _mm_set1_epi16(static_cast<short>(t));
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(d + 4 * i, Blend4(Load4(d + 4 * i), c16, c16, t16, t16));
    for (; i < n; ++i) Store32(d + 4 * i, Blend32(Load32(d + 4 * i), c, t));
}

} // namespace blit
