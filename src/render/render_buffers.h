// The renderer's working buffers: every render copies the scene's vertices
// and lights in here, animates, lights and transforms the copies, and never
// writes into the scene's own arrays. Allocated once at start-up.
#pragma once

#include "scene/scene.h"

enum {
    RENDER_MAX_VERTICES = 20000,
    RENDER_MAX_LIGHTS = 1000,
};

struct RenderBuffers {
    Vertex* vertices;    // RENDER_MAX_VERTICES records
    Light* lights;       // RENDER_MAX_LIGHTS records
    float* projection;   // 16 floats, OpenGL column order
};

extern RenderBuffers render_buffers;

// Fatal when the buffers are not allocated, when the scene has no camera or
// more vertices or lights than the buffers hold, or when a mesh's vertex
// range, a face corner or the light list reaches outside the scene's arrays.
// Runs before anything of the scene is copied or drawn.
void check_render_input(const Scene* scene);
