// The drawing layer: the only code besides the platform's context creation
// that talks to OpenGL. State (draw_state.h), textures (draw_textures.h),
// primitives (draw_geometry.h), clears and read-backs (draw_readback.h);
// the backends behind it (draw_backend.h) live in gl11/ and gles2/.
#pragma once

#include "draw/draw_geometry.h"
#include "draw/draw_readback.h"
#include "draw/draw_state.h"
#include "draw/draw_textures.h"

// The driver's description for the log (renderer, maker, version,
// extensions).
const char* draw_description();
