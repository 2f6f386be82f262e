// The demo's window: pixel-format search, the kind of OpenGL implementation
// obtained, size and close handling, and the full-screen display mode.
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
// Switches the display to the run's mode (fatal when it cannot) and hides
// the cursor.
void enter_fullscreen();

// The log prefix for a pixel format, by its generic and accelerated flags.
const char* format_prefix(bool generic, bool accelerated);
