/*
 * Keeps the demo's time, the size of the next render and the last steps of a frame. Time comes
 * from the platform's milliseconds, counted from the first timer_seconds call, or, once
 * use_fixed_clock has run, from the value last given to set_fixed_clock. finish_picture draws the
 * camera's flash, waits for the drawing and copies the pixels if asked; show_frame then swaps the
 * buffers. What a caller draws between the two is therefore shown but not in the copy.
 */
#include "shell/frame.h"

#include "draw/draw.h"
#include "platform/clock.h"
#include "platform/gl_window.h"
#include "scene/scene.h"
#include "shell/settings.h"

#include <cmath>
#include <vector>

int frame_counter = 0;
float frame_time = 0.0f;

static bool clock_started = false;
static uint32_t clock_base = 0;
// A size given for the next render only; without one the viewport is the
// screen's, whatever size it has (at start and after every resize).
static bool viewport_override = false;
static int next_viewport_width = 0;
static int next_viewport_height = 0;

static bool fixed_clock = false;
static float fixed_step = 0.0f;
static double fixed_seconds = 0.0;

static bool keep_pixels = false;
static std::vector<unsigned char> frame_pixels;
static int frame_pixels_width = 0;
static int frame_pixels_height = 0;

float elapsed_seconds(uint32_t now, uint32_t base)
{
    // The subtraction is unsigned, so it stays right when the counter wraps: now = 5 and base =
    // 4294967291 give 10 ms, or 0.01 s.
    return static_cast<float>(now - base) / 1000.0f;
}

void use_fixed_clock(float fps)
{
    fixed_clock = true;
    fixed_step = 1.0f / fps;
    fixed_seconds = 0.0;
}

void set_fixed_clock(double seconds) { fixed_seconds = seconds; }

bool fixed_clock_in_use() { return fixed_clock; }

float timer_seconds()
{
    if (fixed_clock) return static_cast<float>(fixed_seconds);
    uint32_t now = platform_milliseconds();
    if (!clock_started) {
        clock_base = now;
        clock_started = true;
    }
    return elapsed_seconds(now, clock_base);
}

float frame_delta()
{
    if (fixed_clock) return fixed_step;
    return frame_time > 0.0f ? frame_time : 0.1f;
}

void keep_frame_pixels(bool on) { keep_pixels = on; }

const unsigned char* kept_frame_pixels(int* width, int* height)
{
    *width = frame_pixels_width;
    *height = frame_pixels_height;
    // Null until the first read-back. The pointer holds only until the next one, which may resize
    // the vector.
    return frame_pixels.empty() ? nullptr : frame_pixels.data();
}

static void read_frame_pixels()
{
    frame_pixels_width = screen_width();
    frame_pixels_height = screen_height();
    frame_pixels.resize(static_cast<size_t>(frame_pixels_width) * static_cast<size_t>(frame_pixels_height) * 3);
    draw_read_colour(0, 0, frame_pixels_width, frame_pixels_height, frame_pixels.data());
}

void set_viewport_size(int width, int height)
{
    viewport_override = true;
    next_viewport_width = width;
    next_viewport_height = height;
}

int viewport_width() { return viewport_override ? next_viewport_width : screen_width(); }
int viewport_height() { return viewport_override ? next_viewport_height : screen_height(); }

void restore_viewport_size() { viewport_override = false; }

void fade_overlay(float amount)
{
    if (amount == 0.0f) return;
    float a = std::fmin(std::fabs(amount), 1.0f);
    draw_set_depth_function(DRAW_ALWAYS);
    draw_set_texturing(false);
    // A flash adds a to each channel. A fade drops the source and multiplies the picture by one
    // minus the source colour, so amount = -0.25 leaves 0.75 of it.
    if (amount > 0.0f) draw_set_blend_factors(DRAW_ONE, DRAW_ONE);
    else draw_set_blend_factors(DRAW_ZERO, DRAW_ONE_MINUS_SRC_COLOR);
    const float colour[4] = {a, a, a, 1.0f};
    draw_screen_rectangle(nullptr, colour);
    // Blending, depth function and texturing go back to the values of set_default_gl_state, which
    // later drawing counts on.
    draw_set_texturing(true);
    draw_set_blend_factors(DRAW_SRC_ALPHA, DRAW_ONE_MINUS_SRC_ALPHA);
    draw_set_depth_function(DRAW_LEQUAL);
}

void finish_picture(const Scene* scene)
{
    ++frame_counter;
    if (scene && scene->camera) fade_overlay(scene->camera->flash);
    draw_finish();
    if (keep_pixels) read_frame_pixels();
}

void show_frame() { platform_swap_buffers(); }

void end_frame(const Scene* scene)
{
    finish_picture(scene);
    show_frame();
}
