/*
 * Turns the glyphs drawn as text into white-on-black RGB bytes and adds them to the packed files.
 */
#include "datakit/font/font.h"

std::vector<unsigned char> font_raw_bytes()
{
    std::vector<unsigned char> bytes(static_cast<size_t>(FONT_GLYPHS) * FONT_GLYPH_BYTES, 0);
    for (int code = FONT_FIRST_DRAWN; code < FONT_GLYPHS; ++code) {
        // Code 65 is 33 past the first: band 4, place 1, so its rows are glyph_rows[32] to [39],
        // starting at character 9.
        int band = (code - FONT_FIRST_DRAWN) / 8, place = (code - FONT_FIRST_DRAWN) % 8;
        for (int row = 0; row < FONT_GLYPH_SIZE; ++row) {
            const char* text = glyph_rows[8 * band + row] + 9 * place;
            for (int column = 0; column < FONT_GLYPH_SIZE; ++column) {
                if (text[column] != '#') continue;
                size_t at = static_cast<size_t>(code) * FONT_GLYPH_BYTES + (row * FONT_GLYPH_SIZE + column) * 3;
                bytes[at] = bytes[at + 1] = bytes[at + 2] = 255;
            }
        }
    }
    return bytes;
}

void make_font(AssetSet* assets)
{
    assets->packed.push_back(PackedFile{"font.raw", font_raw_bytes()});
}
