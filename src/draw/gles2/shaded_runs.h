// Vertex runs drawn with the run programs: what the fixed-function
// pipeline would do with the same matrices, texture environment and fog.
#pragma once

#include "draw/draw_geometry.h"
#include "draw/gles2/programs.h"

struct Shading {
    const float* model_view;    // column-major 4x4, as OpenGL keeps them
    const float* projection;
    TextureStage texture;       // with the texture bound to unit 0
    bool texture_alpha;         // the bound texture has alpha (RGBA, not RGB)
    float environment[4];       // GL_TEXTURE_ENV_COLOR, 0..1
    FogStage fog;
    float fog_density, fog_start, fog_end;
    float fog_colour[4];        // 0..1
};

// Draws count vertices as mode (GL_TRIANGLES, GL_TRIANGLE_FAN, GL_LINES...)
// through one streamed vertex buffer.
void draw_shaded_run(GLenum mode, const DrawVertex* vertices, int count, const Shading* shading);
// Drops the vertex buffer (its context is gone).
void forget_shaded_runs();
