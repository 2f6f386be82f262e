/*
 * Writes loading messages down the window, first drawing a transient line again with its flag off
 * when the next one takes its place.
 */
#include "shell/loading_screen.h"

#include "platform/screen_text.h"
#include "shell/settings.h"

#include <cstdio>

static int line_y = 0;
static char last_text[128];
static bool last_transient = false;

void loading_text(const char* text, bool transient)
{
    if (last_transient) platform_draw_screen_text(last_text, 0, line_y, false);
    last_transient = transient;
    std::snprintf(last_text, sizeof last_text, "%s", text);
    platform_draw_screen_text(text, 0, line_y, true);
    if (!transient) line_y += LOADING_LINE_HEIGHT;
    // At a height of 480 the position stops at 464, the last full line.
    if (line_y > screen_height() - LOADING_LINE_HEIGHT) line_y -= LOADING_LINE_HEIGHT;
}

int loading_line_y() { return line_y; }
