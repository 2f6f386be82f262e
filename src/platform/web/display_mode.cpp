#include "platform/display_mode.h"

// The page's canvas is the screen: full screen is the browser's business.
bool platform_desktop_mode(DisplaySettings* settings)
{
    *settings = {640, 480, 32, 60};
    return true;
}

DisplayChange platform_change_display_mode(const DisplaySettings*) { return DISPLAY_CHANGE_SUCCESSFUL; }

void platform_restore_display_mode() {}

void platform_show_cursor(bool) {}
