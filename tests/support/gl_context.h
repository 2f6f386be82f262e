// A real OpenGL context in a hidden-away window (under Xvfb in automated
// runs) with the demo's fixed OpenGL state, for tests that read pixels back.
#pragma once

#include "support/display.h"

#include <string>
#include <vector>

// Opens the window once per test program at width x height; false with the
// reason when that fails.
bool open_test_gl_window(int width, int height, std::string* reason);
// The demo's default state, the identity matrices and the full viewport.
void reset_test_gl_state();
// RGBA pixels of the back buffer, bottom row first.
std::vector<unsigned char> read_back_buffer(int x, int y, int width, int height);

// Skips the test without a display; with one, a window that cannot be
// opened fails it.
#define REQUIRE_GL(width, height)                                                  \
    do {                                                                           \
        if (!have_display()) GTEST_SKIP() << "no display";                         \
        std::string gl_reason_;                                                    \
        if (!open_test_gl_window(width, height, &gl_reason_))                      \
            FAIL() << "cannot open an OpenGL window: " << gl_reason_;              \
        reset_test_gl_state();                                                     \
    } while (0)
