#include "shell/frame.h"

#include "platform/clock.h"
#include "platform/gl_window.h"
#include "scene/scene.h"
#include "shell/settings.h"

#include <GL/gl.h>

#include <cmath>

int frame_counter = 0;
float frame_time = 0.0f;

static bool clock_started = false;
static uint32_t clock_base = 0;
static int next_viewport_width = 640;
static int next_viewport_height = 480;

float elapsed_seconds(uint32_t now, uint32_t base)
{
    return static_cast<float>(now - base) / 1000.0f;
}

float timer_seconds()
{
    uint32_t now = platform_milliseconds();
    if (!clock_started) {
        clock_base = now;
        clock_started = true;
    }
    return elapsed_seconds(now, clock_base);
}

float frame_delta() { return frame_time > 0.0f ? frame_time : 0.1f; }

void set_viewport_size(int width, int height)
{
    next_viewport_width = width;
    next_viewport_height = height;
}

int viewport_width() { return next_viewport_width; }
int viewport_height() { return next_viewport_height; }

void restore_viewport_size() { set_viewport_size(screen_width(), screen_height()); }

void fade_overlay(float amount)
{
    if (amount == 0.0f) return;
    float a = std::fmin(std::fabs(amount), 1.0f);
    glDepthFunc(GL_ALWAYS);
    glDisable(GL_TEXTURE_2D);
    if (amount > 0.0f) glBlendFunc(GL_ONE, GL_ONE);
    else glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
    glBegin(GL_POLYGON);
    glColor3f(a, a, a);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
}

void end_frame(const Scene* scene)
{
    ++frame_counter;
    if (scene && scene->camera) fade_overlay(scene->camera->flash);
    glFinish();
    platform_swap_buffers();
}
