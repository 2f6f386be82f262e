/*
 * Brings a new context to a drawable state in a fixed order: entry points first, since the later
 * steps call through them, then the state reset, whose texture binding frame_target_open puts
 * back.
 */
#include "draw/gles2/es2_context.h"

#include "draw/gles2/es2_state.h"
#include "draw/gles2/frame_target.h"
#include "draw/gles2/programs.h"
#include "draw/gles2/shaded_runs.h"

#include <cstdio>

bool es2_start(int width, int height, char* error, int room)
{
    char missing[64];
    if (!load_es2_functions(missing, sizeof missing)) {
        std::snprintf(error, static_cast<size_t>(room), "the OpenGL ES 2 context lacks %s", missing);
        return false;
    }
    forget_programs();
    forget_shaded_runs();
    // Must come before frame_target_open, which would otherwise take a frame of the same size from
    // the earlier context as still usable.
    frame_target_forget();
    es2_reset_state();
    if (!frame_target_open(width, height)) {
        std::snprintf(error, static_cast<size_t>(room), "the OpenGL ES 2 context cannot draw into a depth texture");
        return false;
    }
    es2_set_viewport(0, 0, width, height);
    es2_set_scissor(0, 0, width, height);
    return true;
}
