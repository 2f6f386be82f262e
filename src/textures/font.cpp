/*
 * Turns a raw font file into one small texture per character and draws text with them as textured
 * rectangles. Both loaders pass an open handle to load_font_handle, which stores and uploads the
 * glyphs in code order. draw_text finds a glyph by adding its code to a base id, so it relies on
 * those ids being consecutive.
 */
#include "textures/font.h"

#include "archive/archive.h"
#include "draw/draw.h"
#include "shell/log.h"
#include "textures/texture.h"

#include <cstdlib>

// Glyph row r becomes texel row 7 - r: texture coordinate t = 0 is the
// glyph's bottom edge. Set pixels are opaque red, the rest transparent.
static void make_glyph(Texture* glyph, const unsigned char* bytes)
{
    glyph->width = glyph->height = 8;
    glyph->pixels = static_cast<uint8_t*>(std::calloc(8 * 8 * 4, 1));
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // Only the first of a pixel's three bytes is tested, and it must be exactly 255. Other
            // pixels keep calloc's zeros and so stay transparent.
            if (bytes[(r * 8 + c) * 3] != 255) continue;
            uint8_t* texel = glyph->pixels + ((7 - r) * 8 + c) * 4;
            texel[0] = 255;
            texel[3] = 255;
        }
    }
}

// Takes over the handle and closes it after the last glyph.
static void load_font_handle(int handle, const char* name)
{
    // Skips the glyphs of codes 0 to 31, which is 32 * 192 = 6144 bytes.
    data_seek(handle, 32 * FONT_GLYPH_BYTES, 0);
    for (int code = 32; code < 128; ++code) {
        unsigned char bytes[FONT_GLYPH_BYTES];
        if (data_read(bytes, FONT_GLYPH_BYTES, 1, handle) != 1)
            fatal_errorf("Font %s is too short: it ends before the glyph of code %d (it must have %d bytes)",
                         name, code, FONT_FILE_SIZE);
        Texture glyph = {};
        glyph.id = next_texture_id(name);
        make_glyph(&glyph, bytes);
        // The table entry takes over the pixels, which free_textures later frees.
        textures[glyph.id] = glyph;
        upload_texture(&textures[glyph.id], false);
    }
    data_close(handle);
}

void load_font(const char* name)
{
    int handle = data_open(name, "rb");
    if (handle < 0) fatal_errorf("Font %s not found", name);
    load_font_handle(handle, name);
}

void load_font_bytes(const void* bytes, size_t size, const char* name)
{
    load_font_handle(data_open_bytes(bytes, size, name), name);
}

void draw_text(int font_base, const char* text, int column, int row, int columns, int rows)
{
    const float half_columns = static_cast<float>(columns / 2);
    const float half_rows = static_cast<float>(rows / 2);
    // Rows count down from the top while y grows upwards, hence the reversal. With 60 rows, row 0
    // spans y from 59/30 - 1 = 0.967 to 1.
    const float y0 = static_cast<float>(rows - 1 - row) / half_rows - 1.0f;
    const float y1 = static_cast<float>(rows - row) / half_rows - 1.0f;
    static const float uv[4] = {0.0f, 0.0f, 0.95f, 0.95f}, white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Lets text cover whatever depth is already drawn; DRAW_LEQUAL is set again at the end,
    // whatever was set before.
    draw_set_depth_function(DRAW_ALWAYS);
    for (int i = 0; text[i] && text[i] != '\r' && text[i] != '\n'; ++i) {
        const float x0 = static_cast<float>(column + i) / half_columns - 1.0f;
        const float x1 = static_cast<float>(column + i + 1) / half_columns - 1.0f;
        // Text must keep to codes 32 to 127, the ones with glyphs: 'A' (65) binds font_base + 33.
        draw_bind_texture(font_base - 32 + static_cast<signed char>(text[i]));
        const float xy[4] = {x0, y0, x1, y1};
        draw_rectangle(xy, 0.0f, uv, white);
    }
    draw_set_depth_function(DRAW_LEQUAL);
}
