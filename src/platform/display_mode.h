// Full-screen display modes.
#pragma once

struct DisplaySettings {
    int width;
    int height;
    int bits;
    int refresh;
};

enum DisplayChange {
    DISPLAY_CHANGE_SUCCESSFUL,
    DISPLAY_CHANGE_BADMODE,   // the display does not offer the mode
    DISPLAY_CHANGE_FAILED,    // it offers it, but switching failed
    DISPLAY_CHANGE_RESTART,   // the system wants a restart first
};

// The desktop's current mode.
bool platform_desktop_mode(DisplaySettings* settings);
// Switches the window's display to exactly this mode, full screen.
DisplayChange platform_change_display_mode(const DisplaySettings* settings);
// Puts the desktop mode back (nothing happens when it was never changed).
// Any thread may call it, and only the first call acts: the thread that
// ends the demo on a signal does, while the main thread is busy elsewhere.
void platform_restore_display_mode();
void platform_show_cursor(bool show);
