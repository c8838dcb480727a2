// Uncompressed Windows BMP: 8-bit palette, 16-bit (555), 24-bit and 32-bit, stored bottom up.
#include "platform/picture.h"
#include "platform/picture_decode.h"

#include <cstring>

using namespace picture_decode;

namespace {

// The 14-byte file header holds the 'BM' signature and, at offset 10, where the pixels start. The
// 40-byte info header follows at offset 14, so no file shorter than 54 bytes is read.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

} // namespace

bool DecodeBMP(const uint8_t* data, size_t size, const char* name, DecodedPicture& out)
{
    // The result is reset before any check, so whichever path returns leaves no pixels or size
    // from an earlier use of out.
    out = DecodedPicture();
    if (data == nullptr || size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return Fail(out, "CSurface::LoadBMPFile - Not a BMP file %s!", name);

    const uint32_t pixelOffset = U32(data + 10);
    const uint32_t infoSize = U32(data + 14);
    // Later header versions extend the 40-byte one; the shorter OS/2 header has another layout.
    if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize)
        return Fail(out, "CSurface::LoadBMPFile - Bad header in file %s!", name);

    const uint8_t* info = data + kFileHeaderSize;
    // Offsets are relative to the info header: width at 4, height at 8, bit count at 14,
    // compression at 16, colours used at 32. Width and height are read as signed, so a negative
    // height is rejected below.
    const int32_t width = int32_t(U32(info + 4));
    const int32_t height = int32_t(U32(info + 8));
    const int bits = U16(info + 14);
    const uint32_t compression = U32(info + 16);
    const uint32_t colours = U32(info + 32);

    if (compression != 0)
        return Fail(out, "CSurface::LoadBMPFile - Unsupported BMP compression for file %s!", name);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail(out, "CSurface::LoadBMPFile - Unsupported pixel depth for file %s!", name);
    // Top-down files (negative height) are not among the variants we read.
    if (width <= 0 || height <= 0)
        return Fail(out, "CSurface::LoadBMPFile - Bad picture size in file %s!", name);
    if (!PictureSizeAllowed(width, height))
        return Fail(out, "CSurface::LoadBMPFile - Picture too large in file %s!", name);

    // The palette follows the info header at 4 bytes per entry (blue, green, red, unused). A count
    // of 0 means all 256, and larger counts are capped at 256. For example, 16 colours give
    // paletteEnd = 14 + 40 + 64 = 118.
    const size_t paletteStart = kFileHeaderSize + infoSize;
    size_t paletteEntries = 0;
    if (bits == 8) {
        paletteEntries = colours == 0 ? 256 : colours;
        if (paletteEntries > 256) paletteEntries = 256;
    }
    const size_t paletteEnd = paletteStart + 4 * paletteEntries;
    // Checking pixelOffset against size keeps size - pixelOffset below from wrapping.
    if (pixelOffset < paletteEnd || pixelOffset > size)
        return Fail(out, "CSurface::LoadBMPFile - Bad header in file %s!", name);

    const size_t bytesPerPixel = size_t(bits) / 8;
    const size_t pixelRowBytes = size_t(width) * bytesPerPixel;
    // File rows are padded to a multiple of 4 bytes. For example, width 3 at 24 bits gives 9 bytes
    // of pixels and a 12-byte file row.
    const size_t fileRowBytes = (pixelRowBytes + 3) & ~size_t(3);
    // The last row's padding may be missing; its pixels may not.
    const size_t needed = fileRowBytes * size_t(height - 1) + pixelRowBytes;
    // With the rows above and height 2, needed = 12 * 1 + 9 = 21 bytes from pixelOffset.
    if (size - pixelOffset < needed)
        return Fail(out, "CSurface::LoadBMPFile - File %s is too short!", name);

    out.width = width;
    out.height = height;
    const uint8_t* rows = data + pixelOffset;

    if (bits == 8) {
        // Indices beyond the palette the file holds give black.
        uint8_t palette[256][3] = {};
        for (size_t i = 0; i < paletteEntries; ++i) {
            const uint8_t* e = data + paletteStart + 4 * i;
            palette[i][0] = e[0];
            palette[i][1] = e[1];
            palette[i][2] = e[2];
        }
        out.format = 7;
        out.pixels.resize(size_t(width) * 3 * size_t(height));
        // The file stores the bottom row first, so file row i becomes output row height - 1 - i.
        for (int i = 0; i < height; ++i) {
            const uint8_t* src = rows + fileRowBytes * size_t(i);
            uint8_t* dst = out.pixels.data() + size_t(width) * 3 * size_t(height - 1 - i);
            for (int x = 0; x < width; ++x) {
                // src[x] is a byte, so it always indexes inside the 256-entry table. Entries past
                // paletteEntries stay zero.
                const uint8_t* c = palette[src[x]];
                dst[0] = c[0];
                dst[1] = c[1];
                dst[2] = c[2];
                dst += 3;
            }
        }
        return true;
    }

    // The other depths keep their bytes. Rows are copied without padding and flipped, so output
    // rows lie pixelRowBytes apart.
    out.format = bits == 16 ? 5 : bits == 24 ? 7 : 8;
    out.pixels.resize(pixelRowBytes * size_t(height));
    for (int i = 0; i < height; ++i)
        std::memcpy(out.pixels.data() + pixelRowBytes * size_t(height - 1 - i), rows + fileRowBytes * size_t(i),
                    pixelRowBytes);
    // Only 32-bit pictures go through MarkTranslucency.
    if (bits == 32)
        MarkTranslucency(out);
    return true;
}
