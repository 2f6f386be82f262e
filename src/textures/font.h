// The 8x8 bitmap font of "font.raw": one texture per printable character,
// drawn on a character grid laid over the viewport.
#pragma once

#include <cstddef>

enum {
    FONT_GLYPH_BYTES = 8 * 8 * 3,
    FONT_FILE_SIZE = 128 * FONT_GLYPH_BYTES,
};

// Builds the glyph textures of the codes 32 to 127 under the next 96 ids.
void load_font(const char* name);
// The same from the font file's bytes in memory; name is for messages.
void load_font_bytes(const void* bytes, size_t size, const char* name);
// Draws text from grid cell (column, row) of a columns x rows grid over the
// viewport; row 0 is at the top. font_base is the id of the glyph of code 32.
void draw_text(int font_base, const char* text, int column, int row, int columns, int rows);
