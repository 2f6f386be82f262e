// Runs of vertices drawn as one primitive with the OpenGL state in force:
// texturing on or off, the modulate or blend texture environment, fog,
// blending and depth as set. The face batch hands over its runs here.
#pragma once

#include <GL/gl.h>

struct RunVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

// Draws count vertices as mode (GL_TRIANGLES or GL_LINES); no client
// array is left enabled.
void platform_draw_run(GLenum mode, const RunVertex* vertices, int count);
