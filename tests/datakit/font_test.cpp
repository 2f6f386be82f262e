/*
 * Checks the font at two levels: the glyph_rows text table, and the bytes that font_raw_bytes()
 * returns. For the bytes, glyph() cuts out one character code, glyph_row() cuts one row from that,
 * and set_pixels() counts the lit pixels in either. The slices do no bounds checks, so the total
 * size is asserted before they are used.
 */
#include "datakit/font/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

std::vector<unsigned char> glyph(const std::vector<unsigned char>& font, int code)
{
    auto start = font.begin() + code * FONT_GLYPH_BYTES;
    return std::vector<unsigned char>(start, start + FONT_GLYPH_BYTES);
}

std::vector<unsigned char> glyph_row(const std::vector<unsigned char>& pixels, int row)
{
    return std::vector<unsigned char>(pixels.begin() + row * 24, pixels.begin() + row * 24 + 24);
}

int set_pixels(const std::vector<unsigned char>& pixels)
{
    int count = 0;
    // Reads one byte per RGB pixel, which is enough because the raw file test first asserts that a
    // pixel's three bytes are equal.
    for (size_t i = 0; i < pixels.size(); i += 3) count += pixels[i] == 255;
    return count;
}

// A stray character in the table would shift a glyph or read past a row.
TEST(Font, GlyphTableRowsAreEightGlyphsOfEightPixels)
{
    for (int row = 0; row < 96; ++row) {
        const char* text = glyph_rows[row];
        ASSERT_EQ(std::strlen(text), 71u) << "row " << row;
        for (int i = 0; i < 71; ++i) {
            // Eight glyphs of 8 columns and seven spaces make 71; the spaces fall at columns 8, 17
            // and so on to 62.
            bool gap = i % 9 == 8;
            EXPECT_TRUE(gap ? text[i] == ' ' : text[i] == '#' || text[i] == '.') << "row " << row << ", column " << i;
        }
    }
}

TEST(Font, RawFileHasEmptyControlCodesAndADistinctGlyphForEveryPrintable)
{
    std::vector<unsigned char> font = font_raw_bytes();
    // 128 codes x 8 rows x 24 bytes.
    ASSERT_EQ(font.size(), 24576u);
    for (size_t i = 0; i < font.size(); i += 3) {
        ASSERT_TRUE(font[i] == 0 || font[i] == 255) << "byte " << i;
        ASSERT_TRUE(font[i + 1] == font[i] && font[i + 2] == font[i]) << "byte " << i;
    }
    for (int code = 0; code < 32; ++code) EXPECT_EQ(set_pixels(glyph(font, code)), 0) << "code " << code;
    EXPECT_EQ(set_pixels(glyph(font, ' ')), 0);
    std::set<std::vector<unsigned char>> seen;
    for (int code = 33; code < 128; ++code) {
        EXPECT_GT(set_pixels(glyph(font, code)), 0) << "code " << code;
        // insert() reports false when an identical bitmap is already in the set.
        EXPECT_TRUE(seen.insert(glyph(font, code)).second) << "code " << code << " looks like another glyph";
    }
    // 'A': three pixels of apex in the top row, a crossbar of five in row 3,
    // nothing in the descender row.
    std::vector<unsigned char> a = glyph(font, 'A');
    EXPECT_EQ(set_pixels(glyph_row(a, 0)), 3);
    EXPECT_EQ(set_pixels(glyph_row(a, 3)), 5);
    EXPECT_EQ(set_pixels(glyph_row(a, 7)), 0);
}

}  // namespace
