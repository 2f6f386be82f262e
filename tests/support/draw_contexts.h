// A window with an OpenGL 1.1 or an OpenGL ES 2 context, for tests that
// draw the same thing with both backends and compare. One at a time: the
// caller closes it (platform_close_window) before opening the other kind.
#pragma once

#include <string>

// The ES 2 context comes with the shader drawing started in it. False with
// the reason when either fails.
bool open_draw_context(bool es2, int width, int height, std::string* reason);
