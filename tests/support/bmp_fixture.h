// Small BMP files for reader tests, written byte by byte the way real files
// are: file header, information header, palette, padded rows.
#pragma once

#include <cstdint>
#include <vector>

struct BmpFixture {
    int width = 0;
    int height = 0;
    int bits = 24;                        // bytes per pixel = bits / 8
    bool top_down = false;                // negative height, top row stored first
    uint32_t compression = 0;
    uint32_t info_size = 40;              // larger sizes add zero bytes to the header
    uint32_t gap = 0;                     // bytes between the palette and the pixels
    int64_t colors_used = -1;             // the header field; -1: the palette's entry count
    std::vector<unsigned char> palette;   // red, green, blue per entry
    std::vector<unsigned char> pixels;    // top row first; index, or red, green, blue (, alpha)
};

// The whole file; the pixel offset in the file header is always right.
std::vector<unsigned char> encode_bmp_fixture(const BmpFixture& bmp);
