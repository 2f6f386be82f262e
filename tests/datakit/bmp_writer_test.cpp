/*
 * Checks the bytes produced by the 24-bit and 8-bit BMP encoders against hand-worked pictures.
 * Each layout test encodes a tiny image, compares header fields and raw rows, then decodes the
 * bytes and expects the original colours back. The last test writes both kinds to a temporary
 * directory and loads them through the demo's own reader, whose RGBA result differs in row order
 * and transparency.
 */
#include "datakit/bmp_writer.h"
#include "support/temp_dir.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Assembles a little-endian number byte by byte, so the result doesn't depend on the host's byte
// order: 70, 0, 0, 0 gives 70, and 0, 1 gives 256. The caller must make sure that at + size lies
// within the bytes.
uint32_t field(const std::vector<unsigned char>& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// The tests fill this by position, so reordering the members changes what every braced list means.
struct HeaderFields {
    uint32_t file_size, data_offset, width, height, bits, image_size, colours_used;
};

void expect_headers(const std::vector<unsigned char>& bytes, const HeaderFields& expected)
{
    // Must come before the field reads, which index as far as byte 49 without a bounds check.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(field(bytes, 2, 4), expected.file_size);
    // Ties the size stated in the header to the real one, so missing or trailing bytes fail.
    EXPECT_EQ(bytes.size(), expected.file_size);
    EXPECT_EQ(field(bytes, 10, 4), expected.data_offset);
    EXPECT_EQ(field(bytes, 14, 4), 40u);
    EXPECT_EQ(field(bytes, 18, 4), expected.width);
    EXPECT_EQ(field(bytes, 22, 4), expected.height);
    EXPECT_EQ(field(bytes, 26, 2), 1u);
    EXPECT_EQ(field(bytes, 28, 2), expected.bits);
    EXPECT_EQ(field(bytes, 30, 4), 0u);
    EXPECT_EQ(field(bytes, 34, 4), expected.image_size);
    EXPECT_EQ(field(bytes, 46, 4), expected.colours_used);
}

std::vector<unsigned char> slice(const std::vector<unsigned char>& bytes, size_t at, size_t count)
{
    return std::vector<unsigned char>(bytes.begin() + at, bytes.begin() + at + count);
}

// Two pixels a row, so every 6-byte row is padded to 8: the pixel rows start
// right after the information header, bottom row first, blue-green-red.
TEST(BmpWriter, Writes24BitRowsBottomFirstRightAfterTheHeaders)
{
    RgbImage image{2, 2, {10, 20, 30, 40, 50, 60,     // top row
                          70, 80, 90, 100, 110, 120}};  // bottom row
    std::vector<unsigned char> bytes = encode_bmp_24(image);
    expect_headers(bytes, {54 + 16, 54, 2, 2, 24, 16, 0});
    EXPECT_EQ(slice(bytes, 54, 8), (std::vector<unsigned char>{90, 80, 70, 120, 110, 100, 0, 0}));
    EXPECT_EQ(slice(bytes, 62, 8), (std::vector<unsigned char>{30, 20, 10, 60, 50, 40, 0, 0}));

    RgbImage back;
    std::string error;
    ASSERT_TRUE(decode_bmp(bytes, &back, &error)) << error;
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.rgb, image.rgb);
}

// Three pixels a row (padded to 4 bytes); the rows follow the palette of
// exactly the colours used, which the header counts.
TEST(BmpWriter, Writes8BitPaletteOfTheColoursUsedThenRowsBottomFirst)
{
    IndexedImage image{3, 2, {0, 1, 2, 2, 2, 1}, {255, 0, 0, 0, 255, 0, 1, 2, 3}};
    std::vector<unsigned char> bytes = encode_bmp_8(image);
    // Three palette entries of 4 bytes make 12, and two padded rows of 4 make 8: pixels start at
    // 66 and the file ends at 74.
    expect_headers(bytes, {54 + 12 + 8, 54 + 12, 3, 2, 8, 8, 3});
    // Palette entries are stored blue, green, red, zero, so the colour 1, 2, 3 becomes 3, 2, 1, 0.
    EXPECT_EQ(slice(bytes, 54, 12), (std::vector<unsigned char>{0, 0, 255, 0, 0, 255, 0, 0, 3, 2, 1, 0}));
    EXPECT_EQ(slice(bytes, 66, 8), (std::vector<unsigned char>{2, 2, 1, 0, 0, 1, 2, 0}));

    RgbImage back;
    std::string error;
    ASSERT_TRUE(decode_bmp(bytes, &back, &error)) << error;
    EXPECT_EQ(back.rgb, (std::vector<unsigned char>{255, 0, 0, 0, 255, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 0, 255, 0}));
}

// The demo's reader keeps the file's bottom-up row order and makes exactly
// magenta transparent, from a palette entry as from a 24-bit pixel.
TEST(BmpWriter, TheDemoReadsBothDepthsAsWritten)
{
    // 255, 1, 255 misses magenta by one step of green and must stay opaque.
    IndexedImage indexed{4, 2, {0, 1, 2, 1, 2, 2, 0, 0}, {255, 0, 255, 255, 1, 255, 9, 8, 7}};
    RgbImage rgb{4, 1, {255, 0, 255, 255, 1, 255, 0, 0, 0, 1, 2, 3}};
    const std::vector<unsigned char> want_indexed = {
        9, 8, 7, 255, 9, 8, 7, 255, 255, 0, 255, 0, 255, 0, 255, 0,        // bottom row first
        255, 0, 255, 0, 255, 1, 255, 255, 9, 8, 7, 255, 255, 1, 255, 255};
    const std::vector<unsigned char> want_rgb = {255, 0, 255, 0, 255, 1, 255, 255, 0, 0, 0, 255, 1, 2, 3, 255};
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const std::vector<unsigned char>& rgba;
    } cases[] = {{"indexed.bmp", encode_bmp_8(indexed), want_indexed}, {"rgb.bmp", encode_bmp_24(rgb), want_rgb}};

    TempDir dir;
    ChangeDir cd(dir.path);
    for (const Case& c : cases) {
        dir.write(c.name, c.bytes);
        Texture texture{};
        read_bmp(&texture, c.name);
        // Has to hold before the next line copies that many bytes from the raw pixel pointer.
        ASSERT_EQ(static_cast<size_t>(texture.width) * texture.height * 4, c.rgba.size()) << c.name;
        EXPECT_EQ(std::vector<unsigned char>(texture.pixels, texture.pixels + c.rgba.size()), c.rgba) << c.name;
        std::free(texture.pixels);
    }
}

}  // namespace
