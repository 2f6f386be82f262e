// What a drawing backend provides: one table of functions, chosen once at
// start-up. The front end keeps the state cache and tells the backend only
// what changed; everything else is handed over whole.
#pragma once

#include "draw/draw_geometry.h"
#include "draw/draw_readback.h"
#include "draw/draw_state.h"
#include "draw/draw_textures.h"

#include <cstdint>

struct DrawBackend {
    const char* name;
    // Sets up what no draw changes; draw_reset_state calls it before it
    // sends the whole state.
    void (*reset)();
    // Makes the pieces of state named in changed (DrawStateBit) take effect.
    void (*apply)(const DrawState* state, unsigned changed);
    void (*draw)(DrawPrimitive primitive, const DrawVertex* vertices, int count);
    void (*clear)(unsigned buffers, const float colour[4]);
    void (*read_colour)(int x, int y, int width, int height, unsigned char* rgb);
    void (*read_depth)(int x, int y, int width, int height, float* depth);
    void (*read_stencil)(int x, int y, int width, int height, unsigned char* stencil);
    void (*finish)();
    // The texture operations leave the texture bound.
    void (*upload_texture)(int id, int width, int height, const uint8_t* rgba, DrawWrap wrap);
    void (*texture_wrap)(int id, DrawWrap wrap);
    void (*texture_filters)(int id, DrawFilter minify, DrawFilter magnify);
    // into: into the corner of the texture as it is; otherwise the texture
    // becomes the copy.
    void (*copy_frame)(int id, int x, int y, int width, int height, bool into);
    void (*picture_on_front)(const DrawScreenPicture* picture);
    // The driver's own description for the log: renderer, maker, version
    // and extensions.
    const char* (*describe)();
};

extern const DrawBackend gl11_backend;   // fixed-function OpenGL 1.1
extern const DrawBackend gles2_backend;  // shaders on OpenGL ES 2 / WebGL 1

// The backend of this run: each build links one file of draw/choice/.
const DrawBackend* draw_chosen_backend();
// Uses backend from now on (tests hand in one of their own); the state the
// front end believes sent is forgotten, so the next draw_reset_state sends
// everything.
void draw_use_backend(const DrawBackend* backend);
// The backend in use, chosen on first use.
const DrawBackend* draw_backend();
