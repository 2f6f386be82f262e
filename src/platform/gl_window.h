// The one OpenGL window of a program: creation with a pixel-format request,
// its context, presentation and size.
#pragma once

struct GLRequest {
    int color_bits;      // 15, 16, 24 or 32
    int depth_bits;
    int stencil_bits;
    bool double_buffer;
    bool accelerated;    // ask for a hardware-accelerated visual
    bool es2;            // an OpenGL ES 2 context (for the shader drawing) instead of OpenGL 1.1
};

// What the system gave us for the window's format.
struct GLFormat {
    int color_bits;
    int depth_bits;
    int stencil_bits;
    bool generic;        // a software rasteriser
    bool accelerated;
};

// How the window covers the screen.
enum WindowKind {
    WINDOW_FRAMED,       // the desktop's frame around it, resizable
    WINDOW_BORDERLESS,   // no border, not resizable: the display mode is switched separately
    WINDOW_DESKTOP,      // the whole screen at the desktop's own resolution, no mode switch
};

enum WindowResult {
    WINDOW_OK,
    WINDOW_NO_FORMAT,    // no visual matches the request: try another one
    WINDOW_FAILED,       // the window itself could not be made
};

// Connects to the display. False, with the reason in error, when there is none.
bool platform_video_init(char* error, int error_size);
// Opens a hidden window at (0, 0) whose client area is width x height (the
// whole screen for WINDOW_DESKTOP) with a visual for the request.
WindowResult platform_open_window(const char* title, int width, int height, WindowKind kind,
                                  const GLRequest* request);
// Creates the OpenGL context of the open window and makes it current.
bool platform_create_context();
void platform_describe_format(GLFormat* format);
void platform_show_window();
// Turns the open window into a framed one of client size width x height,
// or into one that covers the screen at the desktop's own resolution
// (WINDOW_DESKTOP), while the demo plays. False when the system refused.
bool platform_set_window_kind(WindowKind kind, int width, int height);
// Shows the back buffer; scaled up first when platform_scale_picture says so.
void platform_swap_buffers();
void platform_client_size(int* width, int* height);
// Releases the context and the window (safe to call when there is none).
void platform_close_window();
bool platform_has_window();
// The address of an OpenGL function of the current context, null when it
// has none by that name.
void* platform_gl_function(const char* name);
// Counts the contexts made so far: when it changes, what the drawing made
// in the last one is gone.
int platform_context_number();
// A function platform_swap_buffers calls before it swaps (the shader
// drawing puts its frame on the window's buffer there); null for none.
void platform_before_swap(void (*hook)());
// The last SDL error text, for messages.
const char* platform_error();
