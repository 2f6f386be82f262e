// No display: no desktop mode to report, none to switch to.
#include "platform/display_mode.h"

bool platform_desktop_mode(DisplaySettings*) { return false; }
DisplayChange platform_change_display_mode(const DisplaySettings*) { return DISPLAY_CHANGE_BADMODE; }
void platform_restore_display_mode() {}
void platform_show_cursor(bool) {}
