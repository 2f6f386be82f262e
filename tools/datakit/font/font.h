// The demo's 8x8 bitmap font, "font.raw".
#pragma once

#include "datakit/build_command.h"

#include <vector>

enum {
    FONT_GLYPHS = 128,
    FONT_FIRST_DRAWN = 32,  // codes below have empty glyphs
    FONT_GLYPH_SIZE = 8,
    FONT_GLYPH_BYTES = FONT_GLYPH_SIZE * FONT_GLYPH_SIZE * 3,
};

// The glyph rows of the codes 32 to 127 drawn as text, eight glyphs side by
// side per band: band b, row r is glyph_rows[8 b + r], and the glyph of code
// 32 + 8 b + i sits in its characters 9 i to 9 i + 7 ('#' set, '.' clear).
extern const char* const glyph_rows[96];

// 128 glyphs, no header; each glyph 8 rows of 8 pixels, top row first, each
// pixel 3 bytes, 255,255,255 when set and 0,0,0 when clear.
std::vector<unsigned char> font_raw_bytes();
// Adds "font.raw".
void make_font(AssetSet* assets);
