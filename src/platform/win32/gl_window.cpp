/*
 * Owns the game window, its device context and its OpenGL context. The order of calls matters:
 * platform_video_init registers the window class, platform_open_window creates the window and
 * chooses a pixel format, and platform_create_context sets that format and makes a context
 * current. chosen_format and chosen_descriptor carry the choice between these steps and on to
 * platform_describe_format. platform_close_window takes down everything but the class, so another
 * window can be opened afterwards.
 */
#include "platform/gl_window.h"

#include "platform/picture_scale.h"
#include "platform/win32/win32_window.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

HWND win32_window = nullptr;
HDC win32_dc = nullptr;
HGLRC win32_context = nullptr;

static const char* const class_name = "Karvel by Plexmoth";
static bool class_registered = false;
static int chosen_format = 0;
static PIXELFORMATDESCRIPTOR chosen_descriptor;
static char last_error[256] = "";

// Call this straight after the failure: it reads GetLastError, which later Windows calls may
// overwrite. The system's text follows what after a colon; with code 0, what stands alone.
void set_platform_error(const char* what)
{
    const DWORD code = GetLastError();
    char text[160] = "";
    // IGNORE_INSERTS is needed because no arguments are passed for placeholders such as %1 in the
    // system's messages.
    if (code) FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             sizeof text, nullptr);
    std::snprintf(last_error, sizeof last_error, "%s%s%s", what, *text ? ": " : "", text);
}

const char* platform_error() { return last_error; }

// Windows draws with OpenGL 1.1 only; its extensions come from the driver.
void* platform_gl_function(const char* name) { return reinterpret_cast<void*>(wglGetProcAddress(name)); }

// Windows draws with the fixed-function backend alone, which keeps nothing
// of a context and presents nothing of its own.
int platform_context_number() { return 0; }
void platform_before_swap(void (*)()) {}

bool platform_video_init(char* error, int error_size)
{
    // Windows refuses to register the same class name twice, so later calls stop here.
    if (class_registered) return true;
    WNDCLASSA window_class = {};
    // CS_OWNDC gives the window one device context of its own, so win32_dc can be kept from frame
    // to frame.
    window_class.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    window_class.lpfnWndProc = karvel_window_proc;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_WINLOGO));
    window_class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    window_class.lpszClassName = class_name;
    if (!RegisterClassA(&window_class)) {
        std::snprintf(error, static_cast<size_t>(error_size), "RegisterClass() failed");
        return false;
    }
    class_registered = true;
    return true;
}

static PIXELFORMATDESCRIPTOR describe_request(const GLRequest* request)
{
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    // Windows' generic OpenGL cannot combine double buffering with GDI drawing, so just one of the
    // two is requested.
    wanted.dwFlags |= request->double_buffer ? PFD_DOUBLEBUFFER : PFD_SUPPORT_GDI;
    if (request->accelerated) wanted.dwFlags |= PFD_GENERIC_ACCELERATED;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = static_cast<BYTE>(request->color_bits);
    wanted.cDepthBits = static_cast<BYTE>(request->depth_bits);
    wanted.cStencilBits = static_cast<BYTE>(request->stencil_bits);
    wanted.iLayerType = PFD_MAIN_PLANE;
    return wanted;
}

// The outer rectangle includes the frame, so its left and top can be negative.
struct Placement {
    DWORD style;
    DWORD extended;
    RECT outer;
};

static Placement place(WindowKind kind, int width, int height)
{
    // The desktop kind ignores the given size and covers the primary screen.
    if (kind == WINDOW_DESKTOP)
        return {WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_TOPMOST,
                {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}};
    if (kind == WINDOW_BORDERLESS)
        return {WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_TOPMOST, {0, 0, width, height}};
    Placement framed = {WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE,
                        {0, 0, width, height}};
    // Grows the rectangle so that the client area gets the asked size. With borders of 8 pixels
    // and a top of 31, 640x480 becomes -8,-31 to 648,488, an outer size of 656x519.
    AdjustWindowRectEx(&framed.outer, framed.style, FALSE, framed.extended);
    return framed;
}

// Releasing the device context needs the window's handle, so it goes first. The checks and resets
// make a second call do nothing.
static void destroy_window()
{
    if (win32_dc) ReleaseDC(win32_window, win32_dc);
    if (win32_window) DestroyWindow(win32_window);
    win32_dc = nullptr;
    win32_window = nullptr;
}

WindowResult platform_open_window(const char* title, int width, int height, WindowKind kind,
                                  const GLRequest* request)
{
    const Placement at = place(kind, width, height);
    // The styles lack WS_VISIBLE, so the window stays hidden until platform_show_window.
    win32_window = CreateWindowExA(at.extended, class_name, title, at.style, 0, 0, at.outer.right - at.outer.left,
                                   at.outer.bottom - at.outer.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                                   nullptr);
    if (!win32_window) {
        set_platform_error("CreateWindow() failed");
        return WINDOW_FAILED;
    }
    win32_dc = GetDC(win32_window);
    const PIXELFORMATDESCRIPTOR wanted = describe_request(request);
    // Windows picks the nearest format, not necessarily an equal one; platform_describe_format
    // reports what it really holds.
    chosen_format = ChoosePixelFormat(win32_dc, &wanted);
    if (chosen_format == 0) {
        // Recorded before destroy_window, whose calls could replace the error code.
        set_platform_error("ChoosePixelFormat() failed");
        destroy_window();
        return WINDOW_NO_FORMAT;
    }
    return WINDOW_OK;
}

bool platform_create_context()
{
    DescribePixelFormat(win32_dc, chosen_format, sizeof chosen_descriptor, &chosen_descriptor);
    // Windows lets a window's pixel format be set only once; a different format needs a new
    // window.
    if (!SetPixelFormat(win32_dc, chosen_format, &chosen_descriptor)) {
        set_platform_error("SetPixelFormat() failed");
        return false;
    }
    win32_context = wglCreateContext(win32_dc);
    // When only wglMakeCurrent fails, win32_context stays set and platform_close_window deletes
    // it.
    if (!win32_context || !wglMakeCurrent(win32_dc, win32_context)) {
        set_platform_error("wglCreateContext() failed");
        return false;
    }
    return true;
}

// Looks for the names anywhere in the string, since drivers add details such as versions around
// them; upper and lower case must match.
static bool is_software_renderer(const char* renderer)
{
    static const char* const names[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "GDI Generic"};
    for (const char* name : names)
        if (std::strstr(renderer, name)) return true;
    return false;
}

// Call it with the context current: without one glGetString gives null, and the descriptor's flags
// alone decide.
void platform_describe_format(GLFormat* format)
{
    const PIXELFORMATDESCRIPTOR& got = chosen_descriptor;
    // Channels of 8, 8 and 8 bits give 24; alpha is left out.
    format->color_bits = got.cRedBits + got.cGreenBits + got.cBlueBits;
    format->depth_bits = got.cDepthBits;
    format->stencil_bits = got.cStencilBits;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Wine hands the X server's OpenGL through as an installed driver: the
    // renderer's name tells a software rasteriser there.
    const bool software = renderer && is_software_renderer(renderer);
    format->generic = (got.dwFlags & PFD_GENERIC_FORMAT) != 0 || software;
    // A format can be both generic and accelerated by its flags, but a software renderer's name
    // makes it generic and never accelerated.
    format->accelerated = !software && (got.dwFlags & PFD_GENERIC_ACCELERATED) != 0;
}

void platform_show_window()
{
    ShowWindow(win32_window, SW_SHOW);
    UpdateWindow(win32_window);
    SetForegroundWindow(win32_window);
    SetFocus(win32_window);
}

bool platform_set_window_kind(WindowKind kind, int width, int height)
{
    if (!win32_window) return false;
    const Placement at = place(kind, width, height);
    // This replaces the whole style, so WS_VISIBLE has to be included or the shown window would
    // lose it.
    SetWindowLongA(win32_window, GWL_STYLE, static_cast<LONG>(at.style | WS_VISIBLE));
    SetWindowLongA(win32_window, GWL_EXSTYLE, static_cast<LONG>(at.extended));
    HWND order = kind == WINDOW_DESKTOP ? HWND_TOPMOST : HWND_NOTOPMOST;
    // New styles alone neither redo the frame nor change the stacking order; SWP_FRAMECHANGED and
    // the order passed here do.
    return SetWindowPos(win32_window, order, 0, 0, at.outer.right - at.outer.left, at.outer.bottom - at.outer.top,
                        SWP_FRAMECHANGED | SWP_SHOWWINDOW) != 0;
}

void platform_swap_buffers()
{
    // Remembered across the swap, because put_picture_back must run only for a frame that was
    // shown scaled.
    const bool scaled = show_scaled_picture();
    SwapBuffers(win32_dc);
    if (scaled) put_picture_back();
}

// Gives 0 by 0 when there is no window or its size cannot be read.
void platform_client_size(int* width, int* height)
{
    *width = *height = 0;
    RECT client;
    if (!win32_window || !GetClientRect(win32_window, &client)) return;
    *width = client.right - client.left;
    *height = client.bottom - client.top;
}

void platform_close_window()
{
    // Done first, while the context still exists for OpenGL calls.
    platform_scale_picture(0, 0);
    if (win32_context) {
        // The context is detached before it is deleted, and both happen before its device context
        // and window go.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(win32_context);
        win32_context = nullptr;
    }
    destroy_window();
}

bool platform_has_window() { return win32_window != nullptr; }
