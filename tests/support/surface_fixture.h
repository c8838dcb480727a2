#pragma once
// Small surfaces made in code, pixel access by value, and a recorder of reported errors.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/surface.h"
#include "platform/trace.h"

// A pixel as one number: bytes in memory order, low byte first (B, G, R, A for 32-bit
// formats; the word itself for 16-bit formats).
inline uint32_t Bgra(uint32_t b, uint32_t g, uint32_t r, uint32_t a = 0)
{
    return b | (g << 8) | (r << 16) | (a << 24);
}

inline uint32_t GetPixel(const CSurface& s, int x, int y)
{
    const int bpp = BytesPerPixel(s.GetFormat());
    uint32_t v = 0;
    std::memcpy(&v, s.GetRow(y) + x * bpp, bpp);
    return v;
}

inline void SetPixel(CSurface& s, int x, int y, uint32_t v)
{
    const int bpp = BytesPerPixel(s.GetFormat());
    std::memcpy(s.GetRow(y) + x * bpp, &v, bpp);
}

// A surface of one colour.
inline void MakeSurface(CSurface& s, int w, int h, int format, uint32_t pixel)
{
    s.Create(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetPixel(s, x, y, pixel);
}

// Collects every error passed to ReportError while it lives.
class ErrorRecorder {
public:
    ErrorRecorder()
    {
        SetTraceSink([this](TraceKind kind, const std::string& text) {
            if (kind == TraceKind::Error) m_Errors.push_back(text);
        });
    }
    ~ErrorRecorder() { SetTraceSink({}); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    const std::vector<std::string>& Errors() const { return m_Errors; }
    void Clear() { m_Errors.clear(); }

private:
    std::vector<std::string> m_Errors;
};

// Hash of a surface's pixel bytes (FNV-1a, 64 bits), for golden compose tests.
inline uint64_t HashPixels(const CSurface& s)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (int i = 0; i < s.GetByteSize(); ++i) {
        h ^= s.GetPixels()[i];
        h *= 0x100000001b3ull;
    }
    return h;
}
