#include "timeline/transitions.h"

#include "shell/frame.h"
#include "shell/random.h"
#include "timeline/wave_reach.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

float wave_point_y(int k, float t, float wave_start)
{
    double dt = t, dk = k;
    double y = 1.2 + std::sin(1.3 * dt + dk / 12.3) * std::sin(0.7 * dt + dk / 7.5) / 5.0 +
               std::sin(3.0 * dt + dk) / 10.0 + std::sin(5.7 * dt + dk) / 8.0 -
               2.5 * std::sin((dt - wave_start) / 4.0);
    return static_cast<float>(y);
}

static void scissor_rows(RowBand rows)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, rows.first, viewport_width(), rows.count);
}

void wave_points(float t, float wave_start, float y[WAVE_POINTS])
{
    for (int k = 0; k < WAVE_POINTS; ++k) y[k] = wave_point_y(k, t, wave_start);
}

void draw_wave_fan(const float y[WAVE_POINTS])
{
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    for (int k = 0; k < WAVE_POINTS; ++k) glVertex2f(static_cast<float>(k) / 48.0f - 1.0f, y[k]);
    glEnd();
}

void draw_wave_mask(float t, float wave_start)
{
    float y[WAVE_POINTS];
    wave_points(t, wave_start, y);
    scissor_rows(mask_rows(wave_span(y), viewport_height()));
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    draw_wave_fan(y);
    glFinish();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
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
    float a = std::clamp(std::sin(4.0f * t) + (local_time - 46.0f) / 1.8f - 1.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(noise_texture));
    glDepthFunc(GL_ALWAYS);
    glBegin(GL_POLYGON);
    glColor4f(1.0f, 1.0f, 1.0f, a);
    glTexCoord2f(u, v), glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(u + 1.0f, v), glVertex2f(1.0f, -1.0f);
    glTexCoord2f(u + 1.0f, v + 1.0f), glVertex2f(1.0f, 1.0f);
    glTexCoord2f(u, v + 1.0f), glVertex2f(-1.0f, 1.0f);
    glEnd();
    glDepthFunc(GL_LEQUAL);
    glFinish();
}
