// "font.raw" files for tests: 128 glyphs of 8 x 8 pixels, 3 bytes each.
#pragma once

#include <vector>

// A pixel is set where set(code, row, column) says so (row 0 at the top).
// Set pixels read 255, 0, 0; clear ones 254, 255, 255, so only the first
// byte tells them apart.
std::vector<unsigned char> make_font_file(bool (*set)(int code, int row, int column));
// Every glyph from code 33 on is a full square; code 32 and below are empty.
std::vector<unsigned char> make_block_font();
