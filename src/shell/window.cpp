/*
 * Opens the demo's window with its OpenGL context, keeps the picture size in settings in step with
 * it, and switches between window and full screen. CreateOpenGLWindow searches for a pixel format,
 * creates the context and then settles the size, through place_on_desktop for a desktop run and
 * otherwise by handing window_proc a resize event it builds itself. The fullscreen and desktop
 * flags in settings choose the window kind, and desktop also decides whether a resize may change
 * the picture. init_graphics calls enter_fullscreen only once the window exists.
 */
#include "shell/window.h"

#include "shell/record_plan.h"

#include "draw/draw_backend.h"

#include "platform/data_places.h"
#include "platform/display_mode.h"
#include "platform/events.h"
#include "platform/gl_window.h"
#include "platform/message_box.h"
#include "platform/picture_scale.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "timeline/quit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

static void error_box(const char* text) { platform_message_box("Error", text); }

// A non-empty prefix ends in a newline, so it stands on a line of its own above the size in the
// log; an accelerated format that is not generic gets none.
const char* format_prefix(bool generic, bool accelerated)
{
    if (generic) return accelerated ? "hardware icd\n" : "software\n";
    return accelerated ? "" : "hardware mcd\n";
}

// The desktop flag counts only while fullscreen is set; a framed window ignores it.
static WindowKind window_kind()
{
    if (!settings.fullscreen) return WINDOW_FRAMED;
    return settings.desktop ? WINDOW_DESKTOP : WINDOW_BORDERLESS;
}

// The shader backend draws on an OpenGL ES 2 context.
static bool shader_drawing() { return std::strcmp(draw_chosen_backend()->name, "shader") == 0; }

// Pass 0 to 2 of the search: double-buffered accelerated, double-buffered,
// single-buffered accelerated. Within a pass the stencil request counts
// down from 32 to 0 in steps of 4; the first visual the system offers wins.
static WindowResult search_format(const char* title, int width, int height)
{
    // All three passes run at 24-bit depth before 16-bit is tried, so depth outranks both double
    // buffering and acceleration. With 9 stencil sizes per pass, at most 54 requests are made.
    for (int depth : {24, 16}) {
        for (int pass = 0; pass < 3; ++pass) {
            for (int stencil = 32; stencil >= 0; stencil -= 4) {
                GLRequest request = {settings.bits & 0xff, depth, stencil, pass < 2, pass != 1, shader_drawing()};
                WindowResult result =
                    platform_open_window(title, width, height, window_kind(), &request);
                // Only WINDOW_NO_FORMAT moves on to the next request; a window that failed to open
                // ends the search at once.
                if (result != WINDOW_NO_FORMAT) return result;
            }
        }
    }
    return WINDOW_NO_FORMAT;
}

// Declining is a normal end of the program: the window is closed and the exit status is 0.
static void ask_about_software_mode()
{
    bool yes = platform_question_box(
        "Hello!?", "You're trying to run in software mode!\nIt will be REALLY slow!\nWanna try anyway?");
    if (!yes) {
        platform_close_window();
        std::exit(0);
    }
}

void desktop_picture_size(int screen_width, int screen_height, int* width, int* height)
{
    // Rounding the shared unit down to a multiple of 8 keeps both sides multiples of 8 and the
    // shape exactly 4:3. On 1280x800 the smaller of 320 and 266 is 266, which becomes 264 and
    // gives 1056x792.
    const int unit = std::min(screen_width / 4, screen_height / 3) & ~7;
    *width = 4 * unit;
    *height = 3 * unit;
}

// Full screen on the desktop the picture keeps the size the words gave it,
// or takes the desktop's own, and every swap scales it up to the screen.
static void place_on_desktop(int screen_width, int screen_height)
{
    if (!settings.size_given) desktop_picture_size(screen_width, screen_height, &settings.width, &settings.height);
    // A size given by the words may be any number, so it is rounded down here, before the check
    // against the desktop: 1023x767 becomes 1016x760.
    set_screen_size(settings.width & ~7, settings.height & ~7);
    if (screen_width < settings.width || screen_height < settings.height)
        fatal_errorf("%dx%d does not fit on the %dx%d desktop\n\nLeave out res<W>x<H> to play at the desktop's "
                     "own resolution, choose a smaller size to see it scaled up, or add the word \"window\" to "
                     "play in a window.",
                     settings.width, settings.height, screen_width, screen_height);
    platform_scale_picture(settings.width, settings.height);
}

// Must run while the window is still open, because it asks for the client size; karvel_main calls
// it just before closing.
void log_scale_cost()
{
    const ScaleCost cost = platform_scale_cost();
    // Also keeps the average below from dividing by zero.
    if (cost.frames == 0) return;
    int screen_width = 0, screen_height = 0;
    platform_client_size(&screen_width, &screen_height);
    const PictureRect shown = fit_picture(settings.width, settings.height, screen_width, screen_height);
    char line[160];
    std::snprintf(line, sizeof line, "scale-up %dx%d to %dx%d on %dx%d: %.3f ms per frame (%d frames)",
                  settings.width, settings.height, shown.width, shown.height, screen_width, screen_height,
                  1000.0 * cost.seconds / cost.frames, cost.frames);
    log_message(line);
}

bool CreateOpenGLWindow(const char* title, int /*x*/, int /*y*/, int width, int height)
{
    char reason[256];
    if (!platform_video_init(reason, sizeof reason)) {
        std::fprintf(stderr, "plx_karvel: no display to open a window on (%s)\n", reason);
        error_box("CreateWindow() failed");
        return false;
    }
    WindowResult result = search_format(title, width, height);
    if (result != WINDOW_OK) {
        std::fprintf(stderr, "plx_karvel: %s\n", platform_error());
        error_box(result == WINDOW_FAILED ? "CreateWindow() failed" : "ChoosePixelFormat() failed");
        return false;
    }
    // The search has already opened a window by now, so a failure from here on has to close it
    // before returning.
    if (!platform_create_context()) {
        std::fprintf(stderr, "plx_karvel: %s\n", platform_error());
        platform_close_window();
        error_box("SetPixelFormat() failed");
        return false;
    }
    GLFormat format;
    platform_describe_format(&format);
    // Recorded runs take as long as they take: nobody to ask.
    if (format.generic && !format.accelerated && record_plan.mode == RECORD_NONE) ask_about_software_mode();

    // Carries the client size really obtained, which may differ from the one requested.
    PlatformEvent size = {EVENT_RESIZE, 0, 0, 0};
    platform_client_size(&size.width, &size.height);
    if (settings.desktop) {
        place_on_desktop(size.width, size.height);
        // place_on_desktop may have chosen another size, so the log line takes the picture size
        // from settings instead of the one passed in.
        width = screen_width();
        height = screen_height();
    }

    char line[256];
    std::snprintf(line, sizeof line, "%s%dx%dx%d depth:%d stencil:%d",
                  format_prefix(format.generic, format.accelerated), width, height,
                  format.color_bits, format.depth_bits, format.stencil_bits);
    log_message(line);
    // Stores the first size by the same path as later resizes, rounding included: a 1366x768
    // client area gives 1360x768. In a desktop run this changes nothing.
    window_proc(&size);
    return true;
}

void toggle_fullscreen()
{
    const bool to_window = settings.fullscreen;
    const int width = screen_width(), height = screen_height();
    // Only a run in the display's exact mode has changed that mode, so only then is there one to
    // put back.
    if (to_window && !settings.desktop) platform_restore_display_mode();
    if (!platform_set_window_kind(to_window ? WINDOW_FRAMED : WINDOW_DESKTOP, width, height)) {
        std::fprintf(stderr, "plx_karvel: cannot switch to %s: %s\n", to_window ? "a window" : "full screen",
                     platform_error());
        return;
    }
    // Both flags move together, so going back to full screen always means the desktop kind, even
    // if the run began in an exact mode. With desktop set, window_proc leaves the picture size
    // alone; in the window, resizes change it again.
    settings.fullscreen = settings.desktop = !to_window;
    settings.size_given = true;
    platform_scale_picture(to_window ? 0 : width, to_window ? 0 : height);
    platform_show_cursor(to_window);
}

void window_proc(const PlatformEvent* event)
{
    // On the desktop the picture keeps its size: the swap fits it to the screen.
    if (event->kind == EVENT_RESIZE && !settings.desktop) set_screen_size(event->width & ~7, event->height & ~7);
    // Only asks for the end; karvel_main closes the window after demo_run returns.
    if (event->kind == EVENT_CLOSE) request_quit(true);
}

// The caller fills mode beforehand, and only the three fields set here are replaced. The result is
// true whenever it returns, since each failure handled here is reported as fatal.
bool set_display_mode(int width, int height, int bits, DisplaySettings* mode)
{
    mode->width = width;
    mode->height = height;
    mode->bits = bits;
    DisplayChange result = platform_change_display_mode(mode);
    if (result == DISPLAY_CHANGE_BADMODE)
        fatal_errorf("%dx%dx%d not supported\n\nThe display does not offer this mode. %s", width, height, bits,
                     platform_wording.other_mode);
    if (result == DISPLAY_CHANGE_FAILED)
        fatal_errorf("Couldn't set %dx%dx%d... IT IS SUPPORTED!", width, height, bits);
    if (result == DISPLAY_CHANGE_RESTART) fatal_error("Please change resolution and restart Windoze");
    return true;
}

void enter_fullscreen()
{
    if (!settings.desktop) {
        // Starting from the desktop's mode lets the fields that set_display_mode does not touch
        // keep the desktop's values.
        DisplaySettings mode = {};
        platform_desktop_mode(&mode);
        set_display_mode(settings.width, settings.height, settings.bits, &mode);
    }
    platform_show_cursor(false);
}
