// The fixed-function OpenGL 1.1 backend's pieces.
#pragma once

#include "draw/draw_backend.h"

#include <GL/gl.h>

// Windows' headers, which its GL header brings in, name a function of their
// own DrawState (a macro for DrawStateA or DrawStateW).
#undef DrawState

void gl11_reset();
void gl11_apply(const DrawState* state, unsigned changed);
void gl11_draw(DrawPrimitive primitive, const DrawVertex* vertices, int count);
void gl11_clear(unsigned buffers, const float colour[4]);
void gl11_read_colour(int x, int y, int width, int height, unsigned char* rgb);
void gl11_read_depth(int x, int y, int width, int height, float* depth);
void gl11_read_stencil(int x, int y, int width, int height, unsigned char* stencil);
void gl11_finish();
void gl11_upload_texture(int id, int width, int height, const uint8_t* rgba, DrawWrap wrap);
void gl11_texture_wrap(int id, DrawWrap wrap);
void gl11_texture_filters(int id, DrawFilter minify, DrawFilter magnify);
void gl11_copy_frame(int id, int x, int y, int width, int height, bool into);
void gl11_picture_on_front(const DrawScreenPicture* picture);
const char* gl11_describe();
