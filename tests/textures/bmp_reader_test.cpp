/*
 * Checks read_bmp against BMP files that encode_bmp_fixture builds in memory. A test describes a
 * picture as a BmpFixture, stores the encoded bytes as a loose file or in an archive, reads them
 * into a Texture and compares the result as 0xRRGGBBAA values from the top row down. Refused files
 * end the process, so those run as death tests in a child. The texture is reused between cases and
 * has to be freed and cleared before the next read.
 */
#include "archive/archive.h"
#include "datakit/archive_writer.h"
#include "support/bmp_fixture.h"
#include "textures/texture_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One texel as 0xRRGGBBAA.
uint32_t texel(const uint8_t* p)
{
    // The casts come before the shifts because a red of 128 or more would run into the sign bit of
    // an int.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The texture as it looks: top row first, so the last texture row leads.
std::vector<uint32_t> picture_of(const Texture& texture)
{
    std::vector<uint32_t> picture;
    // Texture rows are stored from the bottom up, so the walk starts at height - 1.
    for (int y = texture.height - 1; y >= 0; --y)
        for (int x = 0; x < texture.width; ++x)
            picture.push_back(texel(texture.pixels + (static_cast<size_t>(y) * texture.width + x) * 4));
    return picture;
}

// The red, green, blue pixels of a 24-bit fixture, every one opaque.
std::vector<uint32_t> opaque(const std::vector<unsigned char>& rgb)
{
    std::vector<uint32_t> picture;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.push_back(static_cast<uint32_t>(rgb[i]) << 24 | static_cast<uint32_t>(rgb[i + 1]) << 16 |
                          static_cast<uint32_t>(rgb[i + 2]) << 8 | 0xFF);
    return picture;
}

// Pixel (row r, column c) of a width x height picture: a colour that says where it is.
std::vector<unsigned char> numbered_rgb(int width, int height)
{
    // Row 1, column 2 gives (19, 101, 202). Red alone differs for all pixels up to a width of 16,
    // while green tells the row and blue the column, so swapped rows, slipped padding or exchanged
    // channels show up in the comparison.
    std::vector<unsigned char> rgb;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            rgb.insert(rgb.end(), {static_cast<unsigned char>(16 * r + c + 1), static_cast<unsigned char>(100 + r),
                                   static_cast<unsigned char>(200 + c)});
    return rgb;
}

// Sixteen entries: 0 (9,8,7), 1 (10,20,30), 2 (40,50,60), 3 magenta,
// 4 next to magenta, 15 (1,2,3), the rest grey.
std::vector<unsigned char> palette_of_16()
{
    std::vector<unsigned char> palette;
    // Inserts the value three times, giving the grey (i, i, i) that the calls below replace for
    // the entries with a meaning of their own.
    for (int i = 0; i < 16; ++i) palette.insert(palette.end(), 3, static_cast<unsigned char>(i));
    auto set = [&](int i, unsigned char r, unsigned char g, unsigned char b) {
        palette[3 * i] = r, palette[3 * i + 1] = g, palette[3 * i + 2] = b;
    };
    set(0, 9, 8, 7), set(1, 10, 20, 30), set(2, 40, 50, 60), set(3, 255, 0, 255), set(4, 255, 1, 255);
    set(15, 1, 2, 3);
    return palette;
}

// Entry i is (i, 255 - i, i / 2).
std::vector<unsigned char> palette_of_256()
{
    std::vector<unsigned char> palette;
    for (int i = 0; i < 256; ++i)
        palette.insert(palette.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i),
                                       static_cast<unsigned char>(i / 2)});
    return palette;
}

// Indices run from the top row down, one byte per pixel without padding, in the same order as the
// expected pictures; the palette is a flat list of red, green, blue.
BmpFixture indexed(int width, int height, std::vector<unsigned char> palette, std::vector<unsigned char> indices)
{
    BmpFixture bmp;
    bmp.width = width, bmp.height = height, bmp.bits = 8;
    bmp.palette = std::move(palette);
    bmp.pixels = std::move(indices);
    return bmp;
}

// The same order as for indexed, with three bytes per pixel: red, green, blue.
BmpFixture true_colour(int width, int height, std::vector<unsigned char> rgb)
{
    BmpFixture bmp;
    bmp.width = width, bmp.height = height, bmp.bits = 24;
    bmp.pixels = std::move(rgb);
    return bmp;
}

// Takes the fixture by value and returns it changed, so that a table entry can wrap another
// builder in one expression. The default of 40 is the size of the plain BITMAPINFOHEADER.
BmpFixture with(BmpFixture bmp, bool top_down, uint32_t info_size = 40, uint32_t gap = 0)
{
    bmp.top_down = top_down, bmp.info_size = info_size, bmp.gap = gap;
    return bmp;
}

// read_bmp on a loose file in a fresh working directory.
struct BmpFile : EmptyTextureTable {
    Texture texture = {};

    void TearDown() override
    {
        // Freeing is fine for a test that never filled the texture, as its pixels are then null.
        std::free(texture.pixels);
        data_unmount();
    }
    void read(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        dir.write(name, bytes);
        read_bmp(&texture, name.c_str());
    }
};

// The label names the case in failure messages; the size expected of the texture is taken from bmp
// itself.
struct ReadCase {
    const char* label;
    BmpFixture bmp;
    std::vector<uint32_t> picture;  // top row first, 0xRRGGBBAA
};

// In the first case index 1 is (10, 20, 30) and reads as 0x0A141EFF. Index 3 is pure magenta,
// which keeps its colour but gets alpha 0, while index 4 differs by 1 in green and stays opaque.
// Index 200 lies beyond the 16 entries and gives 0. Rows in the file are padded to 4 bytes, so
// 24-bit rows of width 3 grow from 9 to 12 bytes and those of width 5 from 15 to 16; width 4 needs
// no padding.
const ReadCase read_cases[] = {
    {"short palette: 16 entries, index 200 transparent black, key only at exact magenta",
     indexed(4, 2, palette_of_16(), {1, 3, 4, 200, 15, 0, 2, 200}),
     {0x0A141EFF, 0xFF00FF00, 0xFF01FFFF, 0x00000000, 0x010203FF, 0x090807FF, 0x28323CFF, 0x00000000}},
    {"colours-used 0 means 256 entries; width 5 rows are padded",
     [] {
         // A lambda, because colors_used has to change after indexed has built the fixture. Entry
         // 128 is (128, 127, 64), hence 0x807F40FF.
         BmpFixture bmp = indexed(5, 2, palette_of_256(), {255, 0, 128, 7, 1, 2, 3, 4, 5, 6});
         bmp.colors_used = 0;
         return bmp;
     }(),
     {0xFF007FFF, 0x00FF00FF, 0x807F40FF, 0x07F803FF, 0x01FE00FF, 0x02FD01FF, 0x03FC01FF, 0x04FB02FF,
      0x05FA02FF, 0x06F903FF}},
    {"24 bits: key only at exact magenta",
     true_colour(4, 1, {255, 0, 255, 255, 1, 255, 254, 0, 255, 255, 0, 254}),
     {0xFF00FF00, 0xFF01FFFF, 0xFE00FFFF, 0xFF00FEFF}},
    {"24 bits, width 3: padded rows", true_colour(3, 2, numbered_rgb(3, 2)), opaque(numbered_rgb(3, 2))},
    {"24 bits, width 5: padded rows", true_colour(5, 3, numbered_rgb(5, 3)), opaque(numbered_rgb(5, 3))},
    {"24 bits, top-down", with(true_colour(4, 4, numbered_rgb(4, 4)), true), opaque(numbered_rgb(4, 4))},
    {"24 bits, top-down, width 3", with(true_colour(3, 3, numbered_rgb(3, 3)), true), opaque(numbered_rgb(3, 3))},
    {"8 bits, top-down", with(indexed(4, 3, palette_of_256(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), true),
     {0x00FF00FF, 0x01FE00FF, 0x02FD01FF, 0x03FC01FF, 0x04FB02FF, 0x05FA02FF, 0x06F903FF, 0x07F803FF,
      0x08F704FF, 0x09F604FF, 0x0AF505FF, 0x0BF405FF}},
    {"8 bits, 124-byte information header and a gap before the pixels",
     with(indexed(4, 1, palette_of_16(), {0, 1, 2, 15}), false, 124, 6),
     {0x090807FF, 0x0A141EFF, 0x28323CFF, 0x010203FF}},
    {"24 bits, gap before the pixels", with(true_colour(4, 1, numbered_rgb(4, 1)), false, 40, 2),
     opaque(numbered_rgb(4, 1))},
};

TEST_F(BmpFile, ReadsPixelsAsTheyLook)
{
    for (const ReadCase& c : read_cases) {
        SCOPED_TRACE(c.label);
        // Without the reset, a size or pixels left from the case before could make this one pass.
        std::free(texture.pixels);
        texture = {};
        read("case.bmp", encode_bmp_fixture(c.bmp));
        EXPECT_EQ(texture.width, c.bmp.width);
        EXPECT_EQ(texture.height, c.bmp.height);
        EXPECT_EQ(picture_of(texture), c.picture);
    }
}

// A file cut short in its pixels: palette entry 0 (8 bits) or opaque black
// (24 bits) everywhere, whether the file is loose or packed.
TEST_F(BmpFile, TruncatedPixelsReadAsEntryZeroOrBlack)
{
    struct Case {
        const char* label;
        BmpFixture bmp;
        uint32_t fill;
    };
    const Case cases[] = {
        {"8 bits", indexed(4, 2, palette_of_16(), {1, 2, 3, 4, 15, 1, 2, 3}), 0x090807FF},
        {"24 bits", true_colour(4, 2, numbered_rgb(4, 2)), 0x000000FF},
    };
    for (const Case& c : cases) {
        for (bool packed : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (packed ? ", packed" : ", loose"));
            std::vector<unsigned char> bytes = encode_bmp_fixture(c.bmp);
            // Both pictures are 4 wide and have no row padding, so the cut takes real pixel data:
            // 5 of 8 index bytes or 21 of 24 colour bytes remain.
            bytes.resize(bytes.size() - 3);
            // Different names keep the packed round from finding the loose file of the round
            // before.
            std::string name = packed ? "packed.bmp" : "loose.bmp";
            if (packed) {
                std::string error;
                ASSERT_TRUE(write_archive(dir.file("Data"), {{name, bytes}}, &error)) << error;
                data_mount("Data");
            } else {
                dir.write(name, bytes);
            }
            std::free(texture.pixels);
            texture = {};
            read_bmp(&texture, name.c_str());
            // All 8 pixels must show the fill, also those whose bytes are still in the file.
            EXPECT_EQ(picture_of(texture), std::vector<uint32_t>(8, c.fill));
            // Unmounting here lets the next case write the archive anew and read its loose file
            // with nothing mounted.
            data_unmount();
        }
    }
}

TEST_F(BmpFile, RefusesWhatItCannotRead)
{
    BmpFixture deep = true_colour(4, 1, {});
    deep.bits = 32;
    // 4 pixels of 4 bytes each, so the data fits the depth and only the depth is refused.
    deep.pixels.assign(16, 7);
    BmpFixture packed_runs = indexed(4, 1, palette_of_16(), {0, 0, 0, 0});
    // 1 is the BMP code for run-length encoded 8-bit pixels.
    packed_runs.compression = 1;
    BmpFixture many_colours = indexed(4, 1, palette_of_16(), {0, 0, 0, 0});
    // One byte per pixel can address no more than 256 entries.
    many_colours.colors_used = 300;
    BmpFixture empty = true_colour(0, 2, {});
    struct Case {
        BmpFixture bmp;
        const char* message;
    };
    // The messages are regular expressions, which is why the dot in the file name is escaped.
    const Case cases[] = {
        {deep, "Error: texture odd\\.bmp has 32bpp, must be 8 or 24!"},
        {packed_runs, "Error: texture odd\\.bmp has compression!"},
        {many_colours, "Error: texture odd\\.bmp has a palette of 300 colours"},
        {empty, "Error: texture odd\\.bmp has a size of 0x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dir.write("odd.bmp", encode_bmp_fixture(c.bmp));
        EXPECT_EXIT(read_bmp(&texture, "odd.bmp"), ::testing::ExitedWithCode(1), c.message);
    }
    EXPECT_EXIT(read_bmp(&texture, "missing.bmp"), ::testing::ExitedWithCode(1),
                "Error: Texture missing\\.bmp not found");
}

}  // namespace
