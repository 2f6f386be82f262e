// Uncompressed Windows BMP files, 8 bits with a palette or 24 bits, written
// the way the demo's texture reader takes them: the pixel rows follow the
// headers (and the palette) directly, bottom row first.
#pragma once

#include <string>
#include <vector>

// Red, green, blue per pixel, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// One palette index per pixel, top row first; red, green, blue per
// palette entry, 1 to 256 entries.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> indices;
    std::vector<unsigned char> palette;
};

enum {
    BMP_FILE_HEADER_SIZE = 14,
    BMP_INFO_HEADER_SIZE = 40,
    BMP_HEADERS_SIZE = BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE,
};

// A black image of that size.
RgbImage make_rgb_image(int width, int height);
// Rows are padded to a multiple of 4 bytes; widths that are multiples of 4
// need no padding, and the demo's reader only takes those. An image whose
// sizes do not match its pixels is a bug of the caller: it stops the program.
std::vector<unsigned char> encode_bmp_24(const RgbImage& image);
std::vector<unsigned char> encode_bmp_8(const IndexedImage& image);
// Reads an 8- or 24-bit uncompressed BMP as the demo does (pixels right
// after the headers and the palette); false with a reason in error.
bool decode_bmp(const std::vector<unsigned char>& bytes, RgbImage* image, std::string* error);
