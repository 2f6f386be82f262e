// The loading screen: a column of white lines on black, drawn straight
// onto the window while the assets load.
#pragma once

enum { LOADING_LINE_HEIGHT = 16 };

// transient: the next line replaces this one instead of going below it.
void loading_text(const char* text, bool transient);
// Where the next line goes, in pixels from the top.
int loading_line_y();
