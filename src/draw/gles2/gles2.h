// The shader backend's pieces (OpenGL ES 2 on the desktop, WebGL 1 in the
// browser).
#pragma once

#include "draw/draw_backend.h"
#include "draw/gles2/es2_functions.h"

// Starts the backend in the current context when the context is new (every
// entry of the table calls it first).
void gles2_begin();
void gles2_reset();
void gles2_apply(const DrawState* state, unsigned changed);
void gles2_draw(DrawPrimitive primitive, const DrawVertex* vertices, int count);
void gles2_clear(unsigned buffers, const float colour[4]);
void gles2_read_colour(int x, int y, int width, int height, unsigned char* rgb);
void gles2_read_depth(int x, int y, int width, int height, float* depth);
void gles2_read_stencil(int x, int y, int width, int height, unsigned char* stencil);
void gles2_finish();
void gles2_upload_texture(int id, int width, int height, const uint8_t* rgba, DrawWrap wrap);
void gles2_texture_wrap(int id, DrawWrap wrap);
void gles2_texture_filters(int id, DrawFilter minify, DrawFilter magnify);
void gles2_copy_frame(int id, int x, int y, int width, int height, bool into);
void gles2_picture_on_front(const DrawScreenPicture* picture);
const char* gles2_describe();

// The texture's OpenGL name (made on first use) and whether it has alpha.
GLuint gles2_texture_name(int id);
bool gles2_texture_has_alpha(int id);
// Drops the names of a context that is gone.
void gles2_forget_textures();
