// Textures by id: a small non-negative number that the caller chooses (the
// texture table's index). A backend that needs names of its own maps ids to
// them. Uploads and copies leave the texture bound.
#pragma once

#include <cstdint>

enum DrawWrap {
    DRAW_CLAMP,
    DRAW_REPEAT,
};

enum DrawFilter {
    DRAW_NEAREST,
    DRAW_LINEAR,
};

// Width x height RGBA texels, rows from the bottom; linear filters.
void draw_upload_texture(int id, int width, int height, const uint8_t* rgba, DrawWrap wrap);
void draw_texture_wrap(int id, DrawWrap wrap);
void draw_texture_filters(int id, DrawFilter minify, DrawFilter magnify);
// Makes the texture width x height RGB from the frame's pixels at (x, y).
void draw_copy_frame_to_texture(int id, int x, int y, int width, int height);
// Copies the frame's pixels at (x, y) into the texture's corner (0, 0),
// which keeps its size.
void draw_copy_frame_into_texture(int id, int x, int y, int width, int height);
