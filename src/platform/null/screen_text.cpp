/*
 * Reports that no font could be opened; drawing and closing do nothing.
 */
#include "platform/screen_text.h"

bool platform_open_screen_font(int) { return false; }
void platform_draw_screen_text(const char*, int, int, bool) {}
void platform_close_screen_font() {}
