/*
 * Checks the frame clock, the viewport size and the full-screen fade. The clock and viewport tests
 * change program-wide state, so they save it first and put it back at the end for the tests that
 * follow. The fade test needs a GL context: it paints known colours, fades them and compares the
 * picture read back before and after.
 */
#include "draw/draw.h"
#include "shell/frame.h"
#include "shell/settings.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

TEST(FrameClock, FrameDeltaFallsBackToATenthBeforeTheFirstMeasuredFrame)
{
    // Only zero is replaced: 0.0005 and 2.0 come back unchanged, so very short and very long
    // frames are not clamped.
    const struct {
        float frame_time, delta;
    } cases[] = {{0.0f, 0.1f}, {0.016f, 0.016f}, {0.0005f, 0.0005f}, {2.0f, 2.0f}};
    float saved = frame_time;
    for (const auto& c : cases) {
        frame_time = c.frame_time;
        EXPECT_FLOAT_EQ(frame_delta(), c.delta) << "frame_time " << c.frame_time;
    }
    // Reached even after a mismatch, since EXPECT checks do not leave the test.
    frame_time = saved;
}

TEST(FrameClock, ElapsedSecondsSurviveTheCounterWrapping)
{
    // Unsigned subtraction wraps: 0x100 - 0xFFFFFF00 is 0x200, or 512 milliseconds, although the
    // counter has passed zero in between.
    const struct {
        uint32_t now, base;
        float seconds;
    } cases[] = {
        {0x00000100u, 0xFFFFFF00u, 0.512f},
        {0x00000000u, 0xFFFFFFFFu, 0.001f},
        {1500u, 500u, 1.0f},
        {77u, 77u, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(elapsed_seconds(c.now, c.base), c.seconds) << c.now << " - " << c.base;
}

TEST(Viewport, OverrideLastsUntilRestored)
{
    RunSettings saved = settings;
    set_screen_size(800, 600);
    set_viewport_size(128, 128);
    EXPECT_EQ(viewport_width(), 128);
    EXPECT_EQ(viewport_height(), 128);
    EXPECT_EQ(viewport_width(), 128) << "reading the size does not end the override";
    restore_viewport_size();
    EXPECT_EQ(viewport_width(), 800);
    EXPECT_EQ(viewport_height(), 600);
    settings = saved;
}

// Without an override the viewport is the screen as it is now: at start,
// whatever the size, and after every resize, not only after a render.
TEST(Viewport, FollowsTheScreenSizeWithoutAnOverride)
{
    RunSettings saved = settings;
    // Drops any override left by an earlier test, which would hide the screen size.
    restore_viewport_size();
    const struct {
        int width, height;
    } sizes[] = {{320, 240}, {800, 600}, {160, 120}};
    for (const auto& size : sizes) {
        set_screen_size(size.width, size.height);
        EXPECT_EQ(viewport_width(), size.width);
        EXPECT_EQ(viewport_height(), size.height);
    }
    set_viewport_size(128, 128);
    set_screen_size(400, 296);
    EXPECT_EQ(viewport_width(), 128) << "a resize keeps the override of the next render";
    // The resize made during the override was not lost: 400x296 appears as soon as the override
    // ends.
    restore_viewport_size();
    EXPECT_EQ(viewport_width(), 400);
    EXPECT_EQ(viewport_height(), 296);
    settings = saved;
}

// Four quadrants in different colours, the depth buffer at its nearest.
void draw_quadrants()
{
    const float colours[4][3] = {{0.2f, 0.4f, 0.6f}, {1.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.7f}};
    // glClear obeys the scissor box, so each clear fills one quadrant. GL counts from the lower
    // left: i = 3 gives the corner (320, 240), the upper right quadrant.
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < 4; ++i) {
        glScissor((i % 2) * 320, (i / 2) * 240, 320, 240);
        glClearColor(colours[i][0], colours[i][1], colours[i][2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    // With every depth at 0, an overlay that left the usual depth test on could fail it and leave
    // the picture unchanged.
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Back to GL's default, so that later clears do not fill the depth buffer with 0.
    glClearDepth(1.0);
}

// What the next draw gets (the layer sends state lazily, so GL itself may
// still hold the fade's own until then).
void expect_default_state()
{
    const DrawState* state = draw_state();
    EXPECT_EQ(state->depth_function, DRAW_LEQUAL);
    EXPECT_EQ(state->source, DRAW_SRC_ALPHA);
    EXPECT_EQ(state->destination, DRAW_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(state->texturing);
}

TEST(FadeOverlay, FlashesTowardsWhiteAndFadesEveryChannel)
{
    REQUIRE_GL(640, 480);
    // Amounts beyond 1 and -1 act like 1 and -1. At -0.5 a channel is halved: the green 0.4 is
    // stored as 102 and must become 51.
    const struct {
        float amount;
        int (*expected)(int before);
    } cases[] = {
        {2.5f, [](int) { return 255; }},
        {1.0f, [](int) { return 255; }},
        {-0.5f, [](int before) { return before / 2; }},
        {-3.0f, [](int) { return 0; }},
        {0.0f, [](int before) { return before; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // State and picture are set up anew for each amount, as the previous fade has changed
        // both.
        reset_test_gl_state();
        draw_quadrants();
        std::vector<unsigned char> before = read_back_buffer(0, 0, 640, 480);
        fade_overlay(c.amount);
        std::vector<unsigned char> after = read_back_buffer(0, 0, 640, 480);
        int wrong = 0;
        // Every fourth byte is alpha and is skipped. A difference of 1 is allowed for rounding, as
        // 153 / 2 may end as 76 or 77. All wrong bytes are counted but only the first three
        // reported.
        for (size_t i = 0; i < after.size(); ++i)
            if (i % 4 != 3 && std::abs(after[i] - c.expected(before[i])) > 1 && ++wrong <= 3)
                ADD_FAILURE() << "byte " << i << ": " << int(before[i]) << " became " << int(after[i]);
        EXPECT_EQ(wrong, 0);
        expect_default_state();
    }
}

}  // namespace
