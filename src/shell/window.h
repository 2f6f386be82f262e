// The demo's window: pixel-format search, the kind of OpenGL implementation
// obtained, size and close handling, and full screen: the exact display
// mode, or the desktop's own with the picture scaled up.
#pragma once

#define WINDOW_TITLE "Karvel by Plexmoth"

struct DisplaySettings;
struct PlatformEvent;

// Opens the window with its OpenGL context current. False after a message
// box that says which step failed.
bool CreateOpenGLWindow(const char* title, int x, int y, int width, int height);
// Handles size and close events; other events are left to the caller.
void window_proc(const PlatformEvent* event);
// Puts width, height and bits into settings and switches to that mode.
bool set_display_mode(int width, int height, int bits, DisplaySettings* mode);
// Switches the display to the run's mode (fatal when it cannot; on the
// desktop nothing is switched) and hides the cursor.
void enter_fullscreen();
// Between the window and full screen at the desktop's own resolution with
// the picture scaled up (a run in the display's exact mode puts the mode
// back and goes to the window first). The picture keeps its size.
void toggle_fullscreen();
// The picture size of a desktop run without "res": the largest 4:3 whose
// sides are multiples of 8 on a screen of that size.
void desktop_picture_size(int screen_width, int screen_height, int* width, int* height);
// Logs what the scale-ups of a desktop run cost per frame (nothing when
// the picture was never scaled).
void log_scale_cost();

// The log prefix for a pixel format, by its generic and accelerated flags.
const char* format_prefix(bool generic, bool accelerated);
