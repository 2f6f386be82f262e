// No display to open a window on: the demo's start says so and ends.
#include "platform/gl_window.h"

#include <cstdio>

const char* platform_error() { return "the null platform has no display"; }

bool platform_video_init(char* error, int error_size)
{
    // A message longer than error_size - 1 characters is cut, still with its ending zero.
    std::snprintf(error, static_cast<size_t>(error_size), "%s", platform_error());
    return false;
}

// Not WINDOW_NO_FORMAT, which would tell the caller to try another request.
WindowResult platform_open_window(const char*, int, int, WindowKind, const GLRequest*) { return WINDOW_FAILED; }
bool platform_create_context() { return false; }
// Every size becomes 0 and every flag false.
void platform_describe_format(GLFormat* format) { *format = GLFormat{}; }
void platform_show_window() {}
void platform_swap_buffers() {}

// Both sizes are 0, so a caller must not divide by them unchecked.
void platform_client_size(int* width, int* height)
{
    *width = 0;
    *height = 0;
}

void platform_close_window() {}
bool platform_has_window() { return false; }
