#pragma once
// Pictures in memory and the software blitters that compose the back buffer.
#include <cstdint>

#include "platform/colour.h"

// Pixel format codes, stored in every surface.
constexpr int kFormatNone = 0;
constexpr int kFormatDisplay8 = 1;  // only ever reported by the display, never a surface
constexpr int kFormatDisplay = 2;   // the display's own format when wrapping the back buffer
constexpr int kFormatBGR16 = 3;     // 16-bit: blue 11-15, green 5-10, red 0-4
constexpr int kFormat565 = 4;       // 16-bit: red 11-15, green 5-10, blue 0-4
constexpr int kFormat555 = 5;       // 16-bit: red 10-14, green 5-9, blue 0-4
constexpr int kFormatBGR24 = 7;     // bytes B, G, R
constexpr int kFormatBGRA32 = 8;    // bytes B, G, R, A (255 opaque)
constexpr int kFormatPremul32 = 9;  // bytes B*A>>8, G*A>>8, R*A>>8, 255-A (255 fully transparent)

// Bytes per pixel of a format code as the surface code uses them; 0 for formats without pixels.
constexpr int BytesPerPixel(int format)
{
    switch (format) {
    case 2: case 3: case 4: case 5: case 6: return 2;
    case 7: return 3;
    case 8: case 9: return 4;
    default: return 0;
    }
}

class CSurface {
public:
    CSurface();
    ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // Allocates width x height pixels of the format (any earlier pixels are freed first). The
    // pixels start zeroed. Returns false, leaving the surface empty, for a size or format that
    // cannot be allocated.
    bool Create(int width, int height, int format);
    void Free();
    // Takes over other's pixels and fields; other is left empty.
    void TakeFrom(CSurface& other);
    // Converts the pixels in place. A pair with no conversion path is reported and leaves the
    // picture as it was; the result tells whether the surface now has the format.
    bool ConvertFormat(int format);

    // Copies the whole surface to (x, y) of dest in dest's format, clipped to dest's bounds.
    void Blit(int x, int y, CSurface& dest) const;
    // Copies the w x h region at (sx, sy) to (dx, dy) of dest, limited by the clip rectangle
    // (and by both surfaces' bounds): keyed for formats 4, 5, 7, 8; blended for format 9.
    // A tint of 0 means none.
    void BlitRegion(int sx, int sy, int w, int h, int dx, int dy, CColour tint, CSurface& dest) const;
    // Alpha-blended fill, limited by the clip rectangle.
    void FillRect(int x, int y, int w, int h, CColour colour);
    // Alpha-blended one-pixel frame, limited by the clip rectangle.
    void DrawRectOutline(int x, int y, int w, int h, CColour colour);

    // Picture files (BMP, TGA, JPEG); the surface must be empty.
    void LoadImageFile(const char* name);
    void LoadBMPFile(const char* name);
    void LoadTGAFile(const char* name);
    void LoadJPGFile(const char* name);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetFormat() const { return m_Format; }
    bool HasAlpha() const { return m_HasAlpha != 0; }
    uint8_t* GetPixels() { return m_Pixels; }
    const uint8_t* GetPixels() const { return m_Pixels; }
    int GetPitch() const { return m_Pitch; }
    int GetByteSize() const { return m_ByteSize; }
    int GetPixelCount() const { return m_PixelCount; }
    const char* GetName() const { return m_Name; }
    uint8_t* GetRow(int y) { return m_Pixels + static_cast<long>(y) * m_Pitch; }
    const uint8_t* GetRow(int y) const { return m_Pixels + static_cast<long>(y) * m_Pitch; }

protected:
    char m_Name[80];          // file name it was loaded from, upper-cased
    int m_Width;
    int m_Height;
    int m_Format;
    int m_PixelCount;         // width x height
    int m_ByteSize;           // pitch x height
    int m_Pitch;              // width x bytes per pixel, rows are not padded
    uint8_t* m_Pixels;        // owned, top row first
    uint8_t m_HasAlpha;       // 1 when some pixel is not fully opaque; always 1 for format 9
};
