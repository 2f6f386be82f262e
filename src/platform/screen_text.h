// Text drawn straight onto the visible window (the front buffer), outside
// the frame loop: the loading screen uses it while assets load.
#pragma once

// Opens Liberation Sans at the largest size whose lines fit line_height
// pixels. False (and every later draw does nothing) when the font is missing.
bool platform_open_screen_font(int line_height);
// Draws text with its top-left corner at (x, y) pixels from the picture's
// top-left (the window's, unless the picture is shown scaled up), on an
// opaque black box as wide as the text; lit draws it white, otherwise
// black (which erases it).
void platform_draw_screen_text(const char* text, int x, int y, bool lit);
void platform_close_screen_font();
