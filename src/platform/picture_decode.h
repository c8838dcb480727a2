#pragma once
// Small pieces the uncompressed picture decoders (BMP, TGA) share. Internal to them.
#include "platform/picture.h"
#include "platform/trace.h"

#include <cstddef>
#include <cstdint>

namespace picture_decode {

// Little-endian fields of a file header.
inline uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Reports the failure (the format has one %s for the name) and leaves `out` empty.
inline bool Fail(DecodedPicture& out, const char* format, const char* name)
{
    ReportError(format, name);
    out = DecodedPicture();
    return false;
}

// Sets hasAlpha when any pixel of a 32-bit (BGRA) picture is not fully opaque.
inline void MarkTranslucency(DecodedPicture& out)
{
    const uint8_t* p = out.pixels.data();
    const size_t count = size_t(out.width) * size_t(out.height);
    for (size_t i = 0; i < count; ++i)
        if (p[4 * i + 3] < 255) {
            out.hasAlpha = true;
            return;
        }
}

} // namespace picture_decode
