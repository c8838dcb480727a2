/*
 * Turns a ToolImage into the bytes of a TGA or BMP file and stores them on disk. Each writer first
 * checks the picture with SizeFits, then builds a zeroed header and fills its little-endian fields
 * with Put16 and Put32. It appends the pixel rows from the bottom row up and passes the whole
 * buffer to WriteWhole, which writes it in one go.
 */
#include "image_write.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Stores the low 16 bits of v least-significant byte first, so the caller must already have room
// for s[at + 1].
void Put16(std::string& s, size_t at, uint32_t v)
{
    s[at] = char(v & 0xFF);
    s[at + 1] = char((v >> 8) & 0xFF);
}

// Low half first: 0x00010036 becomes the bytes 36 00 01 00.
void Put32(std::string& s, size_t at, uint32_t v)
{
    Put16(s, at, v & 0xFFFF);
    Put16(s, at + 2, v >> 16);
}

// Written to a temporary name and renamed, so an interrupted build never leaves half a file
// that a later incremental build would take as up to date.
bool WriteWhole(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "Could not write %s\n", temporary.c_str());
            return false;
        }
    }
    // The rename happens only after the stream has been closed and checked, so the target never
    // gets a short file.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::fprintf(stderr, "Could not rename %s: %s\n", temporary.c_str(), ec.message().c_str());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool SizeFits(const ToolImage& image, const std::string& path)
{
    // The 0xFFFF limit matches the two-byte TGA size fields, and the exact size check keeps At
    // inside the pixel buffer.
    if (image.width <= 0 || image.height <= 0 || image.width > 0xFFFF || image.height > 0xFFFF ||
        image.pixels.size() != size_t(image.width) * size_t(image.height) * 4) {
        std::fprintf(stderr, "Bad picture size for %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool WriteTGA32(const std::string& path, const ToolImage& image)
{
    if (!SizeFits(image, path)) return false;
    std::string bytes(18, '\0');
    bytes[2] = 2; // uncompressed true colour
    Put16(bytes, 12, uint32_t(image.width));
    Put16(bytes, 14, uint32_t(image.height));
    // Byte 17 gives 8 alpha bits with the origin bit clear, which means bottom-left, so the loop
    // below starts at the last row.
    bytes[16] = 32;
    bytes[17] = 8; // eight alpha bits, rows bottom first
    const size_t rowBytes = size_t(image.width) * 4;
    bytes.reserve(bytes.size() + rowBytes * size_t(image.height));
    // Pixels are already B, G, R, A, so each row is copied whole.
    for (int y = image.height - 1; y >= 0; --y)
        bytes.append(reinterpret_cast<const char*>(image.At(0, y)), rowBytes);
    return WriteWhole(path, bytes);
}

bool WriteBMP24(const std::string& path, const ToolImage& image)
{
    if (!SizeFits(image, path)) return false;
    // BMP rows are padded to four bytes: width 5 needs 15 bytes, rounded up to 16.
    const size_t rowBytes = (size_t(image.width) * 3 + 3) & ~size_t(3);
    const size_t dataSize = rowBytes * size_t(image.height);
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, uint32_t(54 + dataSize));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, uint32_t(image.width));
    // A positive height tells readers the rows run bottom-up, which matches the loop below.
    Put32(bytes, 22, uint32_t(image.height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, 24);
    Put32(bytes, 34, uint32_t(dataSize));
    // Padding bytes past width * 3 stay zero because only the pixel bytes are overwritten in each
    // row.
    std::string row(rowBytes, '\0');
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            // Alpha, p[3], is not copied.
            row[size_t(x) * 3] = char(p[0]);
            row[size_t(x) * 3 + 1] = char(p[1]);
            row[size_t(x) * 3 + 2] = char(p[2]);
        }
        bytes += row;
    }
    return WriteWhole(path, bytes);
}
