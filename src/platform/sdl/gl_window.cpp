/*
 * Opens the window through SDL, gives it a GL context and shows the finished frames. The calls
 * build on one another: platform_video_init, platform_open_window, platform_create_context, then
 * platform_show_window, because the window is created hidden and the context belongs to it. The
 * window and the context live in two globals, which platform_close_window sets back to null. It
 * leaves SDL's video running, so another window can be opened with a different request.
 */
#include "platform/gl_window.h"

#include "platform/picture_scale.h"
#include "platform/sdl/sdl_window.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

// Null before a window is opened and after it is closed; the event and display mode code test it
// before using the window.
SDL_Window* sdl_window = nullptr;
SDL_GLContext sdl_context = nullptr;

// SDL falls back to drivers that draw nowhere when there is no display;
// a demo on them would play to nobody, so they count only when asked for.
static bool draws_nowhere(const char* driver)
{
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Leaves the video subsystem running only on success. A rejected driver is shut down again, so the
// next attempt starts afresh and SDL_WasInit does not mistake it for an accepted one.
static bool try_video_init(char* error, size_t room)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::snprintf(error, room, "%s", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || !draws_nowhere(driver)) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::snprintf(error, room, "no display server found; is DISPLAY set?");
    return false;
}

// A display server busy with many clients at once can refuse a connection
// for a moment: when DISPLAY names one, try a few times before giving up.
bool platform_video_init(char* error, int error_size)
{
    const size_t room = static_cast<size_t>(error_size);
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    const char* display = SDL_getenv("DISPLAY");
    const int attempts = display && *display ? 5 : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The first attempt comes at once, so five attempts add at most 4 x 200 = 800 milliseconds
        // of delay. error keeps the text of the last failure.
        if (attempt > 0) SDL_Delay(200);
        if (try_video_init(error, room)) return true;
    }
    return false;
}

// Splits a colour depth into channels: 16 becomes 5-6-5, 15 becomes 5-5-5, and other values, such
// as 24 or 32, become 8-8-8. SDL takes these as minimum sizes.
static void set_color_bits(int bits)
{
    int red = 8, green = 8, blue = 8;
    if (bits == 16) green = 6;
    if (bits == 15 || bits == 16) red = blue = 5;
    if (bits == 15) green = 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, blue);
}

// SDL reports failures as text without a code, so a missing pixel format is recognised by words in
// the message. A text with none of them makes platform_open_window return WINDOW_FAILED instead of
// WINDOW_NO_FORMAT.
static bool is_visual_error(const char* text)
{
    return std::strstr(text, "visual") || std::strstr(text, "Visual") ||
           std::strstr(text, "pixel format") || std::strstr(text, "FBConfig") ||
           std::strstr(text, "EGL config");
}

static Uint32 window_flags(WindowKind kind)
{
    if (kind == WINDOW_DESKTOP) return SDL_WINDOW_FULLSCREEN_DESKTOP;
    return kind == WINDOW_BORDERLESS ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
}

WindowResult platform_open_window(const char* title, int width, int height, WindowKind kind,
                                  const GLRequest* request)
{
    // SDL keeps attributes between windows; without the reset, an ES profile or an acceleration
    // demand from an earlier request would carry over. They must be set before the window is
    // created, since its pixel format is chosen from them.
    SDL_GL_ResetAttributes();
    set_color_bits(request->color_bits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, request->depth_bits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, request->stencil_bits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, request->double_buffer ? 1 : 0);
    // Set only on demand: 0 would ask for software rendering, while leaving it unset accepts
    // either.
    if (request->accelerated) SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
    if (request->es2) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }

    // Hidden, so that the context can be made and its format examined before anything appears on
    // the screen.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | window_flags(kind);
    // A window manager makes a full-screen window as large as the screen;
    // without one (a bare X server) it keeps the size it was made with.
    SDL_Rect screen;
    if (kind == WINDOW_DESKTOP && SDL_GetDisplayBounds(0, &screen) == 0) {
        width = screen.w;
        height = screen.h;
    }
    sdl_window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (sdl_window) return WINDOW_OK;
    return is_visual_error(SDL_GetError()) ? WINDOW_NO_FORMAT : WINDOW_FAILED;
}

// Goes up before each attempt to create a context, so failed attempts count too. Code that
// remembers the number can tell that it has moved on.
static int contexts_made = 0;
// There is one slot: a later platform_before_swap replaces the earlier hook, and null removes it.
static void (*swap_hook)() = nullptr;

int platform_context_number() { return contexts_made; }

void platform_before_swap(void (*hook)()) { swap_hook = hook; }

bool platform_create_context()
{
    ++contexts_made;
    sdl_context = SDL_GL_CreateContext(sdl_window);
    if (!sdl_context) return false;
    return SDL_GL_MakeCurrent(sdl_window, sdl_context) == 0;
}

// Looks for the names anywhere in the text, because a renderer string usually carries further
// details after the name.
static bool is_software_renderer(const char* renderer)
{
    static const char* const names[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const char* name : names)
        if (std::strstr(renderer, name)) return true;
    return false;
}

// Reports what was granted, which may differ from what was requested. It needs a current context,
// so it comes after platform_create_context.
void platform_describe_format(GLFormat* format)
{
    int red = 0, green = 0, blue = 0, accelerated = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &format->depth_bits);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &format->stencil_bits);
    SDL_GL_GetAttribute(SDL_GL_ACCELERATED_VISUAL, &accelerated);
    // Alpha is left out: 8 bits for each channel give 24, not 32.
    format->color_bits = red + green + blue;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    format->generic = renderer && is_software_renderer(renderer);
    // The renderer's name overrules SDL's attribute, so a software renderer never counts as
    // accelerated.
    format->accelerated = !format->generic && accelerated != 0;
}

void platform_show_window()
{
    SDL_ShowWindow(sdl_window);
    SDL_RaiseWindow(sdl_window);
}

bool platform_set_window_kind(WindowKind kind, int width, int height)
{
    if (!sdl_window) return false;
    // Without a window manager the window keeps its size: it is given the screen's.
    SDL_Rect screen;
    if (kind == WINDOW_DESKTOP && SDL_GetDisplayBounds(0, &screen) == 0) SDL_SetWindowSize(sdl_window, screen.w, screen.h);
    if (kind == WINDOW_DESKTOP) return SDL_SetWindowFullscreen(sdl_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    // SDL does not change the border or resizability of a full-screen window, so full screen is
    // left first. The size comes last, once the window is an ordinary one again.
    if (SDL_SetWindowFullscreen(sdl_window, 0) != 0) return false;
    SDL_SetWindowBordered(sdl_window, SDL_TRUE);
    SDL_SetWindowResizable(sdl_window, SDL_TRUE);
    SDL_SetWindowSize(sdl_window, width, height);
    return true;
}

void platform_swap_buffers()
{
    // The hook runs before any scaling, so it meets the frame as it was drawn. put_picture_back
    // follows the swap only when show_scaled_picture returned true.
    if (swap_hook) swap_hook();
    const bool scaled = show_scaled_picture();
    SDL_GL_SwapWindow(sdl_window);
    if (scaled) put_picture_back();
}

void platform_client_size(int* width, int* height)
{
    *width = *height = 0;
    if (sdl_window) SDL_GL_GetDrawableSize(sdl_window, width, height);
}

void platform_close_window()
{
    // The order matters: this call comes while the context still exists, the context is released
    // before it is deleted, and the window goes last. The nulls keep a second call from destroying
    // anything twice.
    platform_scale_picture(0, 0);
    if (sdl_context) {
        SDL_GL_MakeCurrent(sdl_window, nullptr);
        SDL_GL_DeleteContext(sdl_context);
        sdl_context = nullptr;
    }
    if (sdl_window) {
        SDL_DestroyWindow(sdl_window);
        sdl_window = nullptr;
    }
}

bool platform_has_window() { return sdl_window != nullptr; }

// Function addresses may depend on the context, so they should be fetched once it is current.
void* platform_gl_function(const char* name) { return SDL_GL_GetProcAddress(name); }

const char* platform_error() { return SDL_GetError(); }
