#pragma once
// The back buffer inside what covers a screen (a pop-up, box or bubble), to compare frame by
// frame: nothing behind a cover may change a pixel of it.
#include "platform/back_buffer.h"
#include "platform/surface.h"
#include "ui/screen_object.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace coverpixels {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

inline Rect RectOf(const CScreenObject* object)
{
    return object != nullptr ? Rect{object->GetX(), object->GetY(), object->GetWidth(), object->GetHeight()} : Rect{};
}

// The back buffer inside a rectangle, one 32-bit pixel after another, row by row.
inline std::vector<uint32_t> Pixels(const Rect& r)
{
    std::vector<uint32_t> out;
    CSurface* back = g_BackBuffer;
    if (back == nullptr || back->GetPixels() == nullptr) return out;
    const int left = std::max(r.x, 0), right = std::min(r.x + r.w, back->GetWidth());
    if (right <= left) return out;
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, back->GetHeight()); ++y) {
        out.resize(out.size() + size_t(right - left));
        std::memcpy(out.data() + out.size() - size_t(right - left), back->GetPixels() + y * back->GetPitch() + left * 4,
                    size_t(right - left) * 4);
    }
    return out;
}

// Where two pictures of a rectangle first differ, as "x,y"; empty when they are the same.
inline std::string FirstDifference(const Rect& r, const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size()) return "sizes differ";
    const int width = std::max(1, std::min(r.x + r.w, 800) - std::max(r.x, 0));
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return std::to_string(std::max(r.x, 0) + int(i) % width) + "," + std::to_string(std::max(r.y, 0) + int(i) / width);
    return "";
}

// The cover's pixels less its rounded corners, through which what lies behind may show, and
// less a field whose caret blinks (the cover's own life). The rectangle lies on the picture.
inline std::vector<uint32_t> CoverSnapshot(const Rect& r, const Rect& caret = {})
{
    constexpr int kCorner = 12;
    std::vector<uint32_t> pixels = Pixels(r);
    if (pixels.size() != size_t(r.w) * size_t(r.h)) return pixels;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if ((x < kCorner || x >= r.w - kCorner) && (y < kCorner || y >= r.h - kCorner))
                pixels[size_t(y * r.w + x)] = 0;
    for (int y = std::max(caret.y, r.y); y < std::min(caret.y + caret.h, r.y + r.h); ++y)
        for (int x = std::max(caret.x, r.x); x < std::min(caret.x + caret.w, r.x + r.w); ++x)
            pixels[size_t((y - r.y) * r.w + (x - r.x))] = 0;
    return pixels;
}

} // namespace coverpixels
