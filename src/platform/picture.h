#pragma once
// Picture files: BMP, TGA and JPEG decoded from bytes in memory into rows of pixels in one of
// the surface formats. CSurface::LoadImageFile is the program's way in; the decoders are
// separate so that they can be fed any bytes (tests, fuzzing) without the file layer.
#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedPicture {
    int width = 0;
    int height = 0;
    int format = 0;          // surface format code: 3, 4, 5, 7 or 8
    bool hasAlpha = false;   // format 8 only: some pixel is not fully opaque
    std::vector<uint8_t> pixels; // unpadded rows, top row first
};

// No picture of the program comes near these; they stop a lying header from asking for
// gigabytes before the pixel data has been checked.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;

inline bool PictureSizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

// Each decoder reports a bad or unsupported file through ReportError (naming it by `name`)
// and returns false with `out` empty. On success `out` holds the whole picture.
bool DecodeBMP(const uint8_t* data, size_t size, const char* name, DecodedPicture& out);
bool DecodeTGA(const uint8_t* data, size_t size, const char* name, DecodedPicture& out);
bool DecodeJPEG(const uint8_t* data, size_t size, const char* name, DecodedPicture& out);
