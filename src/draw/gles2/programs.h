// The shader programs that stand in for the fixed-function pipeline the
// engine draws with: per vertex the two matrices and colours clamped to
// 0..1; per fragment one texture environment and fog. Plus the programs of
// the frame's own passes (present, depth and stencil read-backs).
#pragma once

#include "draw/gles2/es2_functions.h"

// The texture environment in force (no texture: the vertex colour alone).
enum TextureStage { STAGE_UNTEXTURED, STAGE_MODULATE, STAGE_REPLACE, STAGE_DECAL, STAGE_BLEND, STAGE_COUNT };
enum FogStage { FOG_OFF, FOG_LINEAR, FOG_EXP, FOG_EXP2, FOG_COUNT };

// Vertex attribute locations of the run programs.
enum RunAttribute { ATTRIBUTE_POSITION, ATTRIBUTE_COLOUR, ATTRIBUTE_UV };

struct RunProgram {
    GLuint program;
    GLint model_view, projection;
    GLint picture, environment, texture_alpha;   // texture_alpha: 1 for RGBA pictures, 0 for RGB
    GLint fog_colour, fog;                       // fog: density, end, 1 / (end - start)
};

// Compiled on first use in the current context.
const RunProgram* run_program(TextureStage texture, FogStage fog);

// Passes over a box of the frame: a quad of corners at location 0.
enum FramePass {
    PASS_COPY,    // the picture as it is
    PASS_DEPTH,   // a depth picture's 24 bits spread over red (high), green and blue (low)
    PASS_FLAT,    // the colour uniform
    PASS_COUNT
};

struct PassProgram {
    GLuint program;
    GLint size, picture, colour;   // size: the frame's width and height in pixels
};

const PassProgram* pass_program(FramePass pass);

// Drops every program (their context is gone).
void forget_programs();
