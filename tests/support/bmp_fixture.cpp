/*
 * Builds a BMP file in memory by appending headers, palette, gap and padded rows to one vector.
 * The order is fixed: the pixel offset is computed before anything is written and must equal the
 * vector's size when the first row is added. Compression and a given colour count go into the
 * header unchecked, so a fixture can describe a file that contradicts itself.
 */
#include "support/bmp_fixture.h"

#include <cstddef>
#include <utility>

// Low byte first: 2835 is 0x0B13 and becomes 13 0B 00 00 in four bytes.
static void put(std::vector<unsigned char>* out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

static size_t stride_of(const BmpFixture& bmp)
{
    // Rounds a row up to a multiple of 4 bytes: 3 pixels of 24 bits take 9, stored as 12.
    return (static_cast<size_t>(bmp.width) * static_cast<size_t>(bmp.bits / 8) + 3) / 4 * 4;
}

static void put_headers(std::vector<unsigned char>* out, const BmpFixture& bmp)
{
    uint32_t entries = static_cast<uint32_t>(bmp.palette.size() / 3);
    uint32_t data_offset = 14 + bmp.info_size + 4 * entries + bmp.gap;
    uint32_t image_size = static_cast<uint32_t>(stride_of(bmp)) * static_cast<uint32_t>(bmp.height);
    out->push_back('B');
    out->push_back('M');
    put(out, data_offset + image_size, 4);
    put(out, 0, 4);
    put(out, data_offset, 4);
    put(out, bmp.info_size, 4);
    put(out, static_cast<uint32_t>(bmp.width), 4);
    put(out, static_cast<uint32_t>(bmp.top_down ? -bmp.height : bmp.height), 4);
    put(out, 1, 2);
    put(out, static_cast<uint32_t>(bmp.bits), 2);
    put(out, bmp.compression, 4);
    put(out, image_size, 4);
    put(out, 2835, 4);
    put(out, 2835, 4);
    put(out, static_cast<uint32_t>(bmp.colors_used < 0 ? entries : bmp.colors_used), 4);
    put(out, 0, 4);
    // The fields above fill 14 + 40 bytes, so an info_size of 40 adds nothing and 124 adds 84
    // zeros.
    out->resize(14 + bmp.info_size, 0);
}

static void put_palette(std::vector<unsigned char>* out, const BmpFixture& bmp)
{
    for (size_t i = 0; i + 2 < bmp.palette.size(); i += 3)
        out->insert(out->end(), {bmp.palette[i + 2], bmp.palette[i + 1], bmp.palette[i], 0});
}

// Red and blue trade places: files store blue first.
static void put_row(std::vector<unsigned char>* out, const BmpFixture& bmp, int y)
{
    size_t bytes = static_cast<size_t>(bmp.bits / 8);
    size_t row_bytes = static_cast<size_t>(bmp.width) * bytes;
    size_t start = out->size();
    // Source rows are packed without padding, so pixels must hold width * height * bytes values.
    out->insert(out->end(), bmp.pixels.begin() + static_cast<std::ptrdiff_t>(row_bytes * y),
                bmp.pixels.begin() + static_cast<std::ptrdiff_t>(row_bytes * (y + 1)));
    if (bytes >= 3)
        for (size_t at = start; at < out->size(); at += bytes) std::swap((*out)[at], (*out)[at + 2]);
    out->resize(start + stride_of(bmp), 0);
}

std::vector<unsigned char> encode_bmp_fixture(const BmpFixture& bmp)
{
    std::vector<unsigned char> out;
    put_headers(&out, bmp);
    put_palette(&out, bmp);
    out.resize(out.size() + bmp.gap, 0xAB);
    // Bottom-up files start with the last row: height 3 writes rows 2, 1, 0.
    for (int i = 0; i < bmp.height; ++i) put_row(&out, bmp, bmp.top_down ? i : bmp.height - 1 - i);
    return out;
}
