/*
 * Writes a font as raw pixels, glyph after glyph, rows from the top, from a function that says
 * which pixels are set.
 */
#include "support/font_fixture.h"

std::vector<unsigned char> make_font_file(bool (*set)(int code, int row, int column))
{
    std::vector<unsigned char> bytes;
    // The pixel starts at byte (code * 64 + row * 8 + column) * 3: code 33, row 1, column 2 lies
    // at 6366 of 24576.
    for (int code = 0; code < 128; ++code)
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                if (set(code, row, column)) bytes.insert(bytes.end(), {255, 0, 0});
                else bytes.insert(bytes.end(), {254, 255, 255});
            }
    return bytes;
}

std::vector<unsigned char> make_block_font()
{
    return make_font_file([](int code, int, int) { return code > 32; });
}
