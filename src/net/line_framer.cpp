/*
 * Cuts a receive buffer into lines using a side bitmap with one bit per byte, set for CR and LF.
 * ReceiveSpace hands out the free tail, first moving uncut bytes to the front and growing the
 * buffer; Received marks the new bytes; NextLine finds the next mark, writes a NUL over it and
 * advances m_Cut. Marks are rebuilt for any bytes that move, so the bitmap agrees with the bytes
 * from m_Cut to m_Count. The marking routine is chosen once, at start-up, from the CPU's features.
 */
#include "net/line_framer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// First allocation; every later size is a doubling capped at kMaxHeld, so the buffer length stays
// a multiple of 64 and every mark word covers 64 real buffer bytes.
constexpr size_t kInitialSize = 8192;
// When fewer bytes than this are free, ReceiveSpace doubles the buffer, e.g. 8192 bytes with 5000
// held leaves 3192 free, so it grows to 16384.
constexpr size_t kMinFree = 4096;

// Terminator marks: one bit per buffer byte, set for CR and LF, computed once per received
// chunk, so cutting a line costs a few bit operations instead of a scan.
[[maybe_unused]] void MarkWordsPortable(const char* base, uint64_t* marks, size_t first, size_t last)
{
    // Each word reads a full 64-byte block, possibly past m_Count but never past the buffer,
    // because the buffer length is a multiple of 64; Mark clears the bits beyond the held bytes
    // afterwards.
    for (size_t w = first; w < last; ++w) {
        const char* p = base + w * 64;
        uint64_t bits = 0;
        for (int i = 0; i < 64; ++i)
            if (p[i] == '\n' || p[i] == '\r') bits |= uint64_t(1) << i;
        marks[w] = bits;
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void MarkWordsAvx2(const char* base, uint64_t* marks, size_t first, size_t last)
{
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    for (size_t w = first; w < last; ++w) {
        const char* p = base + w * 64;
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const uint32_t low = static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(a, lf), _mm256_cmpeq_epi8(a, cr))));
        const uint32_t high = static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(b, lf), _mm256_cmpeq_epi8(b, cr))));
        marks[w] = (uint64_t(high) << 32) | low;
    }
}

void MarkWordsSse2(const char* base, uint64_t* marks, size_t first, size_t last)
{
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (size_t w = first; w < last; ++w) {
        const char* p = base + w * 64;
        uint64_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            // Widened to 64 bits before the shift, so the fourth block's 16 bits land at positions
            // 48 to 63 instead of overflowing.
            const uint64_t hits = static_cast<uint32_t>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
            bits |= hits << (16 * i);
        }
        marks[w] = bits;
    }
}

// Runs during static initialisation, so the choice is made once and every later Mark call goes
// through the same function.
void (*const MarkWords)(const char*, uint64_t*, size_t, size_t) = [] {
    __builtin_cpu_init(); // may run before the library's own start-up code
    return __builtin_cpu_supports("avx2") ? MarkWordsAvx2 : MarkWordsSse2;
}();
#else
void (*const MarkWords)(const char*, uint64_t*, size_t, size_t) = MarkWordsPortable;
#endif

} // namespace

void LineFramer::Mark(size_t from, size_t to)
{
    // Nothing to mark, e.g. MoveRestToFront after every byte was cut.
    if (from >= to) return;
    const size_t first = from / 64;
    // Rounded up so a partly filled last word is marked too, e.g. from 70 to 100 covers word 1
    // only.
    const size_t last = (to + 63) / 64;
    MarkWords(m_Buffer.data(), m_Marks.data(), first, last);
    // Keeps only the bits of bytes below to, e.g. to = 100 leaves bits 0 to 35 of word 1, that is
    // bytes 64 to 99.
    if (to % 64 != 0) m_Marks[last - 1] &= (uint64_t(1) << (to % 64)) - 1; // bytes not held yet
}

size_t LineFramer::FindMark(size_t from, size_t to) const
{
    size_t w = from / 64;
    // Drops bits for bytes before from, e.g. from = 70 starts at bit 6 of word 1.
    uint64_t bits = m_Marks[w] & (~uint64_t(0) << (from % 64));
    for (;;) {
        if (bits != 0) {
            const size_t at = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
            // A bit at or past to is never returned; to itself means no terminator was found.
            return at < to ? at : to;
        }
        // Stops once the next word would start at or beyond to, so no word past the held bytes is
        // read.
        if (++w * 64 >= to) return to;
        bits = m_Marks[w];
    }
}

void LineFramer::MoveRestToFront()
{
    const size_t rest = m_Count - m_Cut;
    // memmove because the source and destination ranges can overlap.
    std::memmove(m_Buffer.data(), m_Buffer.data() + m_Cut, rest);
    m_Count = rest;
    m_Cut = 0;
    // The bytes moved, so their marks must be recomputed at their new positions.
    Mark(0, m_Count);
}

char* LineFramer::ReceiveSpace(size_t& freeBytes)
{
    // Compacting first means the free-space test below sees the room freed by lines already handed
    // out.
    if (m_Cut > 0) MoveRestToFront(); // lines already cut: keep only the rest
    if (m_Buffer.empty()) m_Buffer.resize(kInitialSize);
    if (m_Buffer.size() - m_Count < kMinFree && m_Buffer.size() < kMaxHeld)
        m_Buffer.resize(std::min(kMaxHeld, m_Buffer.size() * 2));
    // One mark word per 64 bytes; exact because the buffer length is a multiple of 64.
    m_Marks.resize(m_Buffer.size() / 64);
    freeBytes = m_Buffer.size() - m_Count;
    // Only reached when the buffer is at kMaxHeld and completely full with no line cut from it.
    return freeBytes == 0 ? nullptr : m_Buffer.data() + m_Count;
}

void LineFramer::Received(size_t n)
{
    // Clamps a count that reports more than the free space, so m_Count never passes the buffer.
    n = std::min(n, m_Buffer.size() - m_Count);
    Mark(m_Count, m_Count + n);
    m_Count += n;
}

bool LineFramer::NextLine(bool http, char*& line, size_t& length)
{
    for (;;) {
        // A CR ended the previous line at the very end of the held bytes; an LF that starts this
        // data belongs to it and is skipped once.
        if (m_SkipLF && m_Cut < m_Count) {
            if (m_Buffer[m_Cut] == '\n') ++m_Cut;
            m_SkipLF = false;
        }
        if (m_Cut >= m_Count) {
            // Everything was cut: restarting at offset 0 avoids a memmove on the next receive.
            m_Count = m_Cut = 0;
            return false;
        }
        const size_t at = FindMark(m_Cut, m_Count);
        if (at == m_Count) {
            // An unfinished line is kept and moved to the front, so the next receive appends to
            // it.
            if (m_Cut > 0) MoveRestToFront();
            return false;
        }
        char* start = m_Buffer.data() + m_Cut;
        char* end = m_Buffer.data() + at;
        const size_t len = at - m_Cut;
        const char terminator = *end;
        *end = '\0';
        m_Cut = at + 1;
        // A CR followed by LF is one terminator; e.g. "A\r\nB\n" gives "A" and then "B", not an
        // empty line between them.
        if (terminator == '\r') {
            if (m_Cut < m_Count) {
                if (m_Buffer[m_Cut] == '\n') ++m_Cut;
            } else {
                m_SkipLF = true; // its LF may start the next receive
            }
        }
        // Outside HTTP framing a bare terminator, such as the second CR of "A\r\r", yields no line
        // and the loop goes on.
        if (len == 0 && !http) continue;
        line = start;
        length = len;
        return true;
    }
}

void LineFramer::Consume(size_t n)
{
    // Clamped to the held bytes; the skipped bytes are binary and not a line, so a pending LF skip
    // no longer applies.
    m_Cut += std::min(n, m_Count - m_Cut);
    m_SkipLF = false;
}

void LineFramer::Clear()
{
    m_Count = m_Cut = 0;
    m_SkipLF = false;
}

void LineFramer::Release()
{
    Clear();
    // Swapping with empty vectors frees their capacity; clear() alone would keep the memory.
    std::vector<char>().swap(m_Buffer);
    std::vector<uint64_t>().swap(m_Marks);
}
