// A real OpenGL context in a hidden-away window (under Xvfb in automated
// runs) with the demo's fixed OpenGL state, for tests that read pixels back.
#pragma once

#include <vector>

// Opens the window once per test program at width x height; false (the
// test should skip) when there is no display.
bool open_test_gl_window(int width, int height);
// The demo's default state, the identity matrices and the full viewport.
void reset_test_gl_state();
// RGBA pixels of the back buffer, bottom row first.
std::vector<unsigned char> read_back_buffer(int x, int y, int width, int height);

#define REQUIRE_GL(width, height)                                                  \
    do {                                                                           \
        if (!open_test_gl_window(width, height)) GTEST_SKIP() << "no display";     \
        reset_test_gl_state();                                                     \
    } while (0)
