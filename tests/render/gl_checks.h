// Reading the results of a render back: pixels and depth at device
// coordinates of a 640 x 480 window, and the state every render must leave.
#pragma once

#include "draw/draw.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

using Rgb = std::array<int, 3>;

// Rounds towards zero: 0.25 of 640 is 1.25 / 2 * 640 = 400. A device value of 1 gives size itself,
// one past the last pixel, so it can end a rectangle but not name a pixel to read.
inline int device_to_pixel(float device, int size)
{
    return static_cast<int>((device + 1.0f) / 2.0f * static_cast<float>(size));
}

inline Rgb pixel_at(float x, float y)
{
    std::vector<unsigned char> p = read_back_buffer(device_to_pixel(x, 640), device_to_pixel(y, 480), 1, 1);
    return {p[0], p[1], p[2]};
}

// Returns window depth, from 0 at the near plane to 1 at the far one, not a view z.
inline float depth_at(float x, float y)
{
    float depth = 0.0f;
    glReadPixels(device_to_pixel(x, 640), device_to_pixel(y, 480), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

// The tolerance is inclusive and holds for each channel by itself.
inline bool near_rgb(const Rgb& a, const Rgb& b, int tolerance = 3)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
}

// Does not clamp, so channels are expected within 0 to 1; 0.375 becomes 96.
inline Rgb rgb_of(float r, float g, float b)
{
    return {static_cast<int>(std::lround(r * 255.0f)), static_cast<int>(std::lround(g * 255.0f)),
            static_cast<int>(std::lround(b * 255.0f))};
}

// glClear obeys the scissor and the write masks, so pending state is sent first. The clear depth
// goes back to 1 for later clears.
inline void fill_frame(float grey, double depth)
{
    draw_apply_state();
    glClearColor(grey, grey, grey, 1.0f);
    glClearDepth(depth);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
}

inline void expect_identity(GLenum which)
{
    float m[16];
    glGetFloatv(which, m);
    // Elements 0, 5, 10 and 15 are the diagonal.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << "element " << i;
}

// The defaults every render and every face returns to, as the drawing
// layer sends them before the next draw.
inline void expect_default_gl_state()
{
    draw_apply_state();
    GLint value = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_TRUE(mask);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_MODULATE);
    // Starts at ones, so a query that wrote nothing would fail the check.
    float colour[4] = {1, 1, 1, 1};
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 0.0f);
    // A depth of 1 means that each push was matched by a pop.
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &value);
    EXPECT_EQ(value, 1);
    expect_identity(GL_PROJECTION_MATRIX);
    expect_identity(GL_MODELVIEW_MATRIX);
    // Comes last, so it also catches errors raised by the queries above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
