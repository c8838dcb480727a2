#pragma once
// Picture files made in code for tests: every header field right unless a test breaks it.
#include <cstdint>
#include <string>
#include <vector>

// Rows are given top row first and unpadded: palette indices for 8 bits, little-endian words
// for 16, B G R for 24 and B G R A for 32. The file stores them bottom row first, padded.
// For 8 bits, palette holds B G R entries as 0x00RRGGBB and colourCount is written as is.
std::string MakeBMP(int width, int height, int bits, const std::vector<uint8_t>& rows,
                    const std::vector<uint32_t>& palette = {}, uint32_t colourCount = 0);

// Image type 2; rows given top row first. Bit 0x20 of the descriptor stores them top row
// first, otherwise bottom row first. The image ID goes between the header and the pixels.
std::string MakeTGA(int width, int height, int bits, const std::vector<uint8_t>& rows, uint8_t descriptor = 0,
                    const std::string& imageId = "");

// A baseline JPEG made with libjpeg: channels 1 (grey), 3 (rows of B G R) or 4 (CMYK).
std::string MakeJPEG(int width, int height, int channels, const std::vector<uint8_t>& rows, int quality = 100);

// Little-endian field writers for breaking headers.
void Put16(std::string& bytes, size_t at, uint16_t value);
void Put32(std::string& bytes, size_t at, uint32_t value);
