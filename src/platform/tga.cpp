// Uncompressed true-colour TGA (image type 2): 16-bit (565), 24-bit and 32-bit.
#include "platform/picture.h"
#include "platform/picture_decode.h"

#include <cstring>

using namespace picture_decode;

namespace {

constexpr size_t kHeaderSize = 18;

} // namespace

bool DecodeTGA(const uint8_t* data, size_t size, const char* name, DecodedPicture& out)
{
    out = DecodedPicture();
    if (data == nullptr || size < kHeaderSize)
        return Fail(out, "CSurface::LoadTGAFile - File %s is too short!", name);

    const size_t idLength = data[0];
    const int colourMapType = data[1];
    const int imageType = data[2];
    const size_t colourMapLength = U16(data + 5);
    const size_t colourMapEntryBits = data[7];
    const int width = U16(data + 12);
    const int height = U16(data + 14);
    const int bits = data[16];
    const int descriptor = data[17];

    if (imageType != 2 || bits < 16)
        return Fail(out, "CSurface::LoadTGAFile - Unsupported image type for file %s!", name);
    if (bits != 16 && bits != 24 && bits != 32)
        return Fail(out, "CSurface::LoadTGAFile - Unknown pixel depth for file %s!", name);
    if (colourMapType > 1)
        return Fail(out, "CSurface::LoadTGAFile - Bad header in file %s!", name);
    if (width == 0 || height == 0)
        return Fail(out, "CSurface::LoadTGAFile - Bad picture size in file %s!", name);
    if (!PictureSizeAllowed(width, height))
        return Fail(out, "CSurface::LoadTGAFile - Picture too large in file %s!", name);

    // The image ID and a colour map (which a true-colour picture does not use) come before
    // the pixels and are stepped over.
    size_t offset = kHeaderSize + idLength;
    if (colourMapType == 1) offset += colourMapLength * ((colourMapEntryBits + 7) / 8);
    const size_t bytesPerPixel = size_t(bits) / 8;
    const size_t rowBytes = size_t(width) * bytesPerPixel;
    if (offset > size || size - offset < rowBytes * size_t(height))
        return Fail(out, "CSurface::LoadTGAFile - File %s is too short!", name);

    out.width = width;
    out.height = height;
    out.format = bits == 16 ? ((descriptor & 0x04) ? 3 : 4) : bits == 24 ? 7 : 8;
    out.pixels.resize(rowBytes * size_t(height));

    // Rows are always taken bottom row first: the top-to-bottom bit of the descriptor is not
    // honoured, and stored pictures that set it rely on that.
    const uint8_t* rows = data + offset;
    for (int i = 0; i < height; ++i) {
        const int target = height - 1 - i;
        std::memcpy(out.pixels.data() + rowBytes * size_t(target), rows + rowBytes * size_t(i), rowBytes);
    }
    if (bits == 32)
        MarkTranslucency(out);
    return true;
}
