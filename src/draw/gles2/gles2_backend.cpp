// The shader backend's table. A stand-in that draws nothing until the
// backend is written; the desktop does not choose it yet
// (draw/backend_choice.cpp).
#include "draw/draw_backend.h"

namespace {

void reset() {}
void apply(const DrawState*, unsigned) {}
void draw(DrawPrimitive, const DrawVertex*, int) {}
void clear(unsigned, const float*) {}
void read_colour(int, int, int, int, unsigned char*) {}
void read_depth(int, int, int, int, float*) {}
void read_stencil(int, int, int, int, unsigned char*) {}
void finish() {}
void upload_texture(int, int, int, const uint8_t*, DrawWrap) {}
void texture_wrap(int, DrawWrap) {}
void texture_filters(int, DrawFilter, DrawFilter) {}
void copy_frame(int, int, int, int, int, bool) {}
void picture_on_front(const DrawScreenPicture*) {}
const char* describe() { return "shaders (not written yet)"; }

}  // namespace

const DrawBackend gles2_backend = {
    "shader",    reset,      apply,          draw,
    clear,       read_colour, read_depth,    read_stencil,
    finish,      upload_texture, texture_wrap, texture_filters,
    copy_frame,  picture_on_front, describe,
};
