#pragma once
// Picture files written by the asset tools, in the variants the client's loaders read:
// uncompressed 32-bit TGA with alpha (bottom row first, no image ID) and 24-bit BMP.
#include <cstdint>
#include <string>
#include <vector>

// Straight (not premultiplied) B, G, R, A pixels, top row first, no padding.
struct ToolImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    ToolImage() = default;
    ToolImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}
    uint8_t* At(int x, int y) { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* At(int x, int y) const { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
};

// Writes the file, making its folders; false (with a message on stderr) when it cannot.
bool WriteTGA32(const std::string& path, const ToolImage& image);
// The alpha channel is dropped.
bool WriteBMP24(const std::string& path, const ToolImage& image);
