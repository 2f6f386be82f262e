#include "platform/gl_window.h"

#include "platform/web/web_js.h"

#include <emscripten.h>
#include <emscripten/html5_webgl.h>

#include <cstring>

static int canvas_width = 0;
static int canvas_height = 0;
static bool context_made = false;

bool platform_video_init(char*, int) { return true; }

WindowResult platform_open_window(const char*, int width, int height, WindowKind, const GLRequest*)
{
    canvas_width = width;
    canvas_height = height;
    return WINDOW_OK;
}

static int contexts_made = 0;
static void (*swap_hook)() = nullptr;

int platform_context_number() { return contexts_made; }

void platform_before_swap(void (*hook)()) { swap_hook = hook; }

bool platform_create_context()
{
    ++contexts_made;
    context_made = karvel_create_context(canvas_width, canvas_height) != 0;
    return context_made;
}

void platform_describe_format(GLFormat* format) { *format = {32, 24, 8, false, true}; }

void platform_show_window() {}

// The page's canvas is the window: the browser puts it on the whole screen.
bool platform_set_window_kind(WindowKind, int, int)
{
    karvel_toggle_fullscreen();
    return true;
}

void platform_swap_buffers()
{
    if (swap_hook) swap_hook();
    karvel_present();
}

void platform_client_size(int* width, int* height)
{
    *width = canvas_width;
    *height = canvas_height;
}

void platform_close_window() { context_made = false; }

bool platform_has_window() { return context_made; }

// WebGL's finish waits for the browser's GPU process to draw everything
// queued, and the page can prepare nothing meanwhile. Nothing on a page
// needs it: every read-back waits for the drawing it reads on its own.
static void no_finish() {}

void* platform_gl_function(const char* name)
{
    if (std::strcmp(name, "glFinish") == 0) return reinterpret_cast<void*>(&no_finish);
    return emscripten_webgl_get_proc_address(name);
}

const char* platform_error() { return context_made ? "" : "WebGL with depth textures is not available"; }
