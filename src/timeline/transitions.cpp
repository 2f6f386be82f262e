/*
 * Draws the wave's stencil mask and the noise overlay. draw_wave_mask must run before
 * clip_to_wave_part in a frame, because it updates the record of rows that clip_to_wave_part
 * reads. The noise takes its shift through noise_shift whether the frame is drawn or passed, so
 * both use up the same random numbers.
 */
#include "timeline/transitions.h"

#include "draw/draw.h"
#include "shell/frame.h"
#include "shell/random.h"
#include "timeline/wave_reach.h"

#include <algorithm>
#include <cmath>

float wave_point_y(int k, float t, float wave_start)
{
    double dt = t, dk = k;
    // The ripples add at most 0.2 + 0.1 + 0.125 = 0.425 either way. The last term lowers the
    // middle from 1.2 to -1.3 in about 6.3 s.
    double y = 1.2 + std::sin(1.3 * dt + dk / 12.3) * std::sin(0.7 * dt + dk / 7.5) / 5.0 +
               std::sin(3.0 * dt + dk) / 10.0 + std::sin(5.7 * dt + dk) / 8.0 -
               2.5 * std::sin((dt - wave_start) / 4.0);
    return static_cast<float>(y);
}

static void scissor_rows(RowBand rows)
{
    draw_set_scissor_test(true);
    draw_set_scissor_box(0, rows.first, viewport_width(), rows.count);
}

void wave_points(float t, float wave_start, float y[WAVE_POINTS])
{
    for (int k = 0; k < WAVE_POINTS; ++k) y[k] = wave_point_y(k, t, wave_start);
}

void draw_wave_fan(const float y[WAVE_POINTS])
{
    DrawVertex fan[WAVE_POINTS + 2] = {};
    // The fan turns about the upper-right corner. Point 96 lies at x = 1 and point 99 at 1.0625,
    // past the right edge.
    fan[0].x = fan[0].y = fan[1].y = 1.0f;
    fan[1].x = -1.0f;
    for (int k = 0; k < WAVE_POINTS; ++k) {
        fan[k + 2].x = static_cast<float>(k) / 48.0f - 1.0f;
        fan[k + 2].y = y[k];
    }
    draw_vertices(DRAW_TRIANGLE_FAN, fan, WAVE_POINTS + 2);
}

void draw_wave_mask(float t, float wave_start)
{
    float y[WAVE_POINTS];
    wave_points(t, wave_start, y);
    scissor_rows(mask_rows(wave_span(y), viewport_height()));
    // The function stays at DRAW_ALWAYS afterwards; only colour writes and the stencil action are
    // put back.
    draw_set_stencil_function(DRAW_ALWAYS, 1, 1);
    draw_set_stencil_action(DRAW_STENCIL_REPLACE);
    draw_set_colour_writes(false);
    draw_wave_fan(y);
    draw_finish();
    draw_set_colour_writes(true);
    draw_set_stencil_action(DRAW_STENCIL_KEEP);
}

void clip_to_wave_part(int part) { scissor_rows(part_rows(part, viewport_height())); }

// The noise's own numbers: the same in a frame drawn and in one passed.
static void noise_shift(float* u, float* v)
{
    use_random_stream(RANDOM_NOISE);
    *u = static_cast<float>(demo_rand() % 100) / 100.0f;
    *v = static_cast<float>(demo_rand() % 100) / 100.0f;
}

void pass_noise_overlay()
{
    float u, v;
    noise_shift(&u, &v);
}

void draw_noise_overlay(int noise_texture, float t, float local_time)
{
    float u, v;
    noise_shift(&u, &v);
    // Opacity is 0 up to local second 46, then swings with the sine, and stays at 1 from 46 + 3 x
    // 1.8 = 51.4.
    float a = std::clamp(std::sin(4.0f * t) + (local_time - 46.0f) / 1.8f - 1.0f, 0.0f, 1.0f);
    draw_bind_texture(noise_texture);
    draw_set_depth_function(DRAW_ALWAYS);
    const float uv[4] = {u, v, u + 1.0f, v + 1.0f}, colour[4] = {1.0f, 1.0f, 1.0f, a};
    draw_screen_rectangle(uv, colour);
    draw_set_depth_function(DRAW_LEQUAL);
    draw_finish();
}
