#include "platform/surface.h"

#include <cstdlib>
#include <cstring>

#include "platform/blit_kernels.h"
#include "platform/trace.h"

namespace {

bool IsSurfaceFormat(int format)
{
    switch (format) {
    case kFormatDisplay: case kFormatBGR16: case kFormat565: case kFormat555:
    case kFormatBGR24: case kFormatBGRA32: case kFormatPremul32:
        return true;
    default:
        return false;
    }
}

} // namespace

CSurface::CSurface()
    : m_Name{}, m_Width(0), m_Height(0), m_Format(kFormatNone), m_PixelCount(0), m_ByteSize(0),
      m_Pitch(0), m_Pixels(nullptr), m_HasAlpha(0)
{
}

CSurface::~CSurface() { Free(); }

bool CSurface::Create(int width, int height, int format)
{
    // Reusing a surface must not leak what it held.
    Free();
    if (width <= 0 || height <= 0 || !IsSurfaceFormat(format)) return false;
    const long long pitch = static_cast<long long>(width) * BytesPerPixel(format);
    const long long size = pitch * height;
    if (size > 0x7FFFFFFFLL - 64) return false; // sizes are ints
    // Rows are handed to the vector kernels and to memcpy: a cache-line aligned start helps both.
    const size_t rounded = (static_cast<size_t>(size) + 63) & ~size_t{63};
    void* memory = std::aligned_alloc(64, rounded);
    if (memory == nullptr) return false;
    // Zeroed so that nothing ever shows or blends uninitialised memory.
    std::memset(memory, 0, rounded);
    m_Pixels = static_cast<uint8_t*>(memory);
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_PixelCount = width * height;
    m_Pitch = static_cast<int>(pitch);
    m_ByteSize = static_cast<int>(size);
    m_HasAlpha = format == kFormatPremul32 ? 1 : 0;
    return true;
}

void CSurface::Free()
{
    std::free(m_Pixels);
    std::memset(m_Name, 0, sizeof m_Name);
    m_Width = m_Height = 0;
    m_Format = kFormatNone;
    m_PixelCount = m_ByteSize = m_Pitch = 0;
    m_Pixels = nullptr;
    m_HasAlpha = 0;
}

void CSurface::TakeFrom(CSurface& other)
{
    if (&other == this) return;
    std::free(m_Pixels);
    std::memcpy(m_Name, other.m_Name, sizeof m_Name);
    m_Width = other.m_Width;
    m_Height = other.m_Height;
    m_Format = other.m_Format;
    m_PixelCount = other.m_PixelCount;
    m_ByteSize = other.m_ByteSize;
    m_Pitch = other.m_Pitch;
    m_Pixels = other.m_Pixels;
    m_HasAlpha = other.m_HasAlpha;
    other.m_Pixels = nullptr;
    other.Free();
}

bool CSurface::ConvertFormat(int format)
{
    if (format == m_Format) return true;
    if (m_Pixels == nullptr) return false;
    const blit::RowConverter convert = blit::FindConverter(m_Format, format);
    if (convert == nullptr) {
        // Keep the picture as it is rather than hand back a buffer nobody filled.
        blit::ReportNoConversion(m_Format, format);
        return false;
    }
    CSurface converted;
    if (!converted.Create(m_Width, m_Height, format)) {
        ReportError("CSurface::ConvertFormat - out of memory");
        return false;
    }
    Blit(0, 0, converted);
    std::memcpy(converted.m_Name, m_Name, sizeof m_Name);
    TakeFrom(converted);
    return true;
}

void CSurface::Blit(int x, int y, CSurface& dest) const
{
    // A surface copied onto itself would read rows it has already written.
    if (m_Pixels == nullptr || dest.m_Pixels == nullptr || &dest == this) return;
    const blit::RowConverter convert = blit::FindConverter(m_Format, dest.m_Format);
    if (convert == nullptr) {
        blit::ReportNoConversion(m_Format, dest.m_Format);
        return;
    }
    // Clipped to the destination: a picture larger than the back buffer must not run past it.
    blit::Region r{0, 0, x, y, m_Width, m_Height};
    if (!blit::ClipToBounds(r, m_Width, m_Height, dest.m_Width, dest.m_Height)) return;
    const int sbpp = BytesPerPixel(m_Format);
    const int dbpp = BytesPerPixel(dest.m_Format);
    const uint8_t* s = GetRow(r.sy) + static_cast<long>(r.sx) * sbpp;
    uint8_t* d = dest.GetRow(r.dy) + static_cast<long>(r.dx) * dbpp;
    if (m_Format == dest.m_Format && r.w == m_Width && r.w == dest.m_Width) {
        // Whole rows on both sides: the rows are contiguous, one copy does all.
        std::memcpy(d, s, static_cast<size_t>(r.w) * sbpp * r.h);
        return;
    }
    for (int row = 0; row < r.h; ++row) {
        convert(s, d, r.w);
        s += m_Pitch;
        d += dest.m_Pitch;
    }
}
