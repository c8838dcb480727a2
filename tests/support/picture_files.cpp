/*
 * Writes BMP, TGA and JPEG files into strings for tests. Put16 and Put32 write little-endian
 * fields into a string already sized for the whole file. MakeBMP and MakeTGA lay out headers and
 * reorder the caller's top-first rows. MakeJPEG hands the rows to libjpeg with an in-memory
 * destination and copies the result out.
 */
#include "support/picture_files.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

void Put16(std::string& bytes, size_t at, uint16_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

void Put32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

std::string MakeBMP(int width, int height, int bits, const std::vector<uint8_t>& rows,
                    const std::vector<uint32_t>& palette, uint32_t colourCount)
{
    // File rows are padded to a multiple of 4 bytes: width 3 at 24 bits gives 9 bytes per row,
    // stored as 12.
    const size_t rowBytes = size_t(width) * size_t(bits) / 8;
    const size_t fileRowBytes = (rowBytes + 3) & ~size_t(3);
    const size_t paletteBytes = palette.size() * 4;
    // Pixels follow the 14-byte file header, the 40-byte info header and 4 bytes per palette
    // entry. With 256 entries they start at 1078.
    const size_t pixelOffset = 14 + 40 + paletteBytes;
    std::string bytes(pixelOffset + fileRowBytes * size_t(height), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, uint32_t(bytes.size()));
    Put32(bytes, 10, uint32_t(pixelOffset));
    Put32(bytes, 14, 40);
    Put32(bytes, 18, uint32_t(width));
    Put32(bytes, 22, uint32_t(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, uint16_t(bits));
    // Compression 0 means uncompressed pixels.
    Put32(bytes, 30, 0);
    Put32(bytes, 34, uint32_t(fileRowBytes * size_t(height)));
    Put32(bytes, 46, colourCount);
    // The top byte of each entry is cleared because it is the file's reserved byte.
    for (size_t i = 0; i < palette.size(); ++i) Put32(bytes, 54 + 4 * i, palette[i] & 0x00FFFFFF);
    for (int y = 0; y < height; ++y)
        for (size_t b = 0; b < rowBytes; ++b)
            bytes[pixelOffset + fileRowBytes * size_t(height - 1 - y) + b] = char(rows[rowBytes * size_t(y) + b]);
    return bytes;
}

std::string MakeTGA(int width, int height, int bits, const std::vector<uint8_t>& rows, uint8_t descriptor,
                    const std::string& imageId)
{
    const size_t rowBytes = size_t(width) * size_t(bits) / 8;
    std::string bytes(18, '\0');
    // Byte 0 holds the ID length and byte 2 the image type; the colour map fields stay zero.
    bytes[0] = char(imageId.size());
    bytes[2] = 2;
    Put16(bytes, 12, uint16_t(width));
    Put16(bytes, 14, uint16_t(height));
    bytes[16] = char(bits);
    bytes[17] = char(descriptor);
    bytes += imageId;
    const bool topFirst = (descriptor & 0x20) != 0;
    for (int i = 0; i < height; ++i) {
        // Bottom-first output starts from the last source row, so height 3 writes source rows 2, 1
        // and 0.
        const int y = topFirst ? i : height - 1 - i;
        bytes.append(reinterpret_cast<const char*>(rows.data()) + rowBytes * size_t(y), rowBytes);
    }
    return bytes;
}

std::string MakeJPEG(int width, int height, int channels, const std::vector<uint8_t>& rows, int quality)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr err {};
    // With libjpeg's standard error manager, an encoding error ends the process instead of
    // returning.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = channels;
    // Three channels use the extended BGR input space, so B G R rows need no swapping.
    info.in_color_space = channels == 1 ? JCS_GRAYSCALE : channels == 3 ? JCS_EXT_BGR : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // No chroma subsampling, so that sharp colour edges stay where they are.
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    const size_t pitch = size_t(width) * size_t(channels);
    // libjpeg advances next_scanline after each row written, so the loop stops after height rows.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(rows.data()) + pitch * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The encoded bytes are copied out before the buffer that jpeg_mem_dest allocated is freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}
