#include "net/line_framer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kInitialSize = 8192;
constexpr size_t kMinFree = 4096;

// First CR or LF in [p, p + n), or null. Eight bytes at a time: the usual protocol line is
// short, so the per-line cost matters more than the per-byte one.
char* FindTerminator(char* p, size_t n)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t ones = 0x0101010101010101ull;
        constexpr uint64_t highs = 0x8080808080808080ull;
        while (n >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            const uint64_t lf = word ^ (ones * '\n');
            const uint64_t cr = word ^ (ones * '\r');
            const uint64_t hits = ((lf - ones) & ~lf & highs) | ((cr - ones) & ~cr & highs);
            if (hits != 0) return p + (__builtin_ctzll(hits) >> 3);
            p += 8;
            n -= 8;
        }
    }
    for (; n > 0; ++p, --n)
        if (*p == '\n' || *p == '\r') return p;
    return nullptr;
}

} // namespace

char* LineFramer::ReceiveSpace(size_t& freeBytes)
{
    if (m_Cut > 0) { // lines already cut: keep only the rest
        const size_t rest = m_Count - m_Cut;
        std::memmove(m_Buffer.data(), m_Buffer.data() + m_Cut, rest);
        m_Count = rest;
        m_Cut = 0;
    }
    if (m_Buffer.empty()) m_Buffer.resize(kInitialSize);
    if (m_Buffer.size() - m_Count < kMinFree && m_Buffer.size() < kMaxHeld)
        m_Buffer.resize(std::min(kMaxHeld, m_Buffer.size() * 2));
    freeBytes = m_Buffer.size() - m_Count;
    return freeBytes == 0 ? nullptr : m_Buffer.data() + m_Count;
}

void LineFramer::Received(size_t n)
{
    m_Count += std::min(n, m_Buffer.size() - m_Count);
}

bool LineFramer::NextLine(bool http, char*& line, size_t& length)
{
    for (;;) {
        if (m_SkipLF && m_Cut < m_Count) {
            if (m_Buffer[m_Cut] == '\n') ++m_Cut;
            m_SkipLF = false;
        }
        if (m_Cut >= m_Count) {
            m_Count = m_Cut = m_Scanned = 0;
            return false;
        }
        char* start = m_Buffer.data() + m_Cut;
        const size_t avail = m_Count - m_Cut;
        char* end = FindTerminator(start + m_Scanned, avail - m_Scanned);
        if (end == nullptr) {
            if (m_Cut > 0) {
                std::memmove(m_Buffer.data(), start, avail);
                m_Count = avail;
                m_Cut = 0;
            }
            m_Scanned = avail;
            return false;
        }
        const size_t len = static_cast<size_t>(end - start);
        const char terminator = *end;
        *end = '\0';
        m_Cut += len + 1;
        m_Scanned = 0;
        if (terminator == '\r') {
            if (m_Cut < m_Count) {
                if (m_Buffer[m_Cut] == '\n') ++m_Cut;
            } else {
                m_SkipLF = true; // its LF may start the next receive
            }
        }
        if (len == 0 && !http) continue;
        line = start;
        length = len;
        return true;
    }
}

void LineFramer::Consume(size_t n)
{
    m_Cut += std::min(n, m_Count - m_Cut);
    m_Scanned = 0;
    m_SkipLF = false;
}

void LineFramer::Clear()
{
    m_Count = m_Cut = m_Scanned = 0;
    m_SkipLF = false;
}

void LineFramer::Release()
{
    Clear();
    std::vector<char>().swap(m_Buffer);
}
