#include "platform/screen_text.h"

#include "platform/web/web_js.h"

// The loading lines are text on the page, over the canvas.
bool platform_open_screen_font(int) { return true; }

void platform_draw_screen_text(const char* text, int, int y, bool lit) { karvel_page_text(text, y, lit ? 1 : 0); }

void platform_close_screen_font() {}
