#pragma once
// Cuts received bytes into lines in place. Lines end at CR, LF or CR LF; a CR LF split
// over two receives still counts as one terminator. Outside HTTP framing, empty lines are
// never handed out; with HTTP framing an empty line (the end of a header block) is.
#include <cstddef>
#include <cstdint>
#include <vector>

class LineFramer {
public:
    // Largest number of bytes held without a terminator; beyond it the peer is treated as lost.
    static constexpr size_t kMaxHeld = 1u << 20;

    // Room for the next receive, at least some free bytes when the buffer can still grow.
    // Returns null (and free 0) when kMaxHeld bytes are held and none of them ends a line.
    char* ReceiveSpace(size_t& freeBytes);
    // Accounts for n bytes written at ReceiveSpace.
    void Received(size_t n);

    // Next whole line, terminated in place; the pointer stays valid until the next call of
    // any non-const member. False when no whole line is held (the rest is kept).
    bool NextLine(bool http, char*& line, size_t& length);

    // The bytes held and not yet cut (used for binary proxy replies, which are not lines).
    const char* Held() const { return m_Buffer.data() + m_Cut; }
    size_t HeldCount() const { return m_Count - m_Cut; }
    // Takes n held bytes off the front (a binary reply that is not a line).
    void Consume(size_t n);
    void Clear();
    // Frees the buffer (closed connections keep their record until it is reaped).
    void Release();

private:
    void Mark(size_t from, size_t to);
    size_t FindMark(size_t from, size_t to) const; // first terminator in [from, to), else to
    void MoveRestToFront();

    std::vector<char> m_Buffer;
    std::vector<uint64_t> m_Marks; // a bit per buffer byte: CR or LF
    size_t m_Count = 0; // bytes held from the start of the buffer
    size_t m_Cut = 0;   // where the next line starts
    bool m_SkipLF = false; // the last line ended in a CR at the end of the held bytes
};
