#include "platform/picture_scale.h"

#include "platform/gl_window.h"

#include <GL/gl.h>

#include <chrono>
#include <vector>

namespace {

// The demo names its textures by their index in its table (below a
// thousand) and never asks glGenTextures for one: a name far above those
// indices is ours alone.
const GLuint picture_texture = 0x10000;

struct Scaling {
    int width = 0;    // the picture as drawn; 0 when it shows as drawn
    int height = 0;
    int texture_width = 0;   // powers of two, as OpenGL 1.1 wants them
    int texture_height = 0;
    ScaleCost cost = {0.0, 0};
};

Scaling scaling;

int power_of_two_from(int size)
{
    int power = 1;
    while (power < size) power *= 2;
    return power;
}

bool scaling_on() { return scaling.width > 0 && platform_has_window(); }

PictureRect shown_rect(int* screen_height)
{
    int screen_width = 0;
    platform_client_size(&screen_width, screen_height);
    return fit_picture(scaling.width, scaling.height, screen_width, *screen_height);
}

const GLenum plain_drawing_off[] = {
    GL_DEPTH_TEST, GL_STENCIL_TEST,  GL_BLEND,           GL_ALPHA_TEST,       GL_FOG,
    GL_LIGHTING,   GL_SCISSOR_TEST,  GL_CULL_FACE,       GL_DITHER,           GL_POLYGON_SMOOTH,
    GL_POLYGON_STIPPLE, GL_COLOR_LOGIC_OP, GL_COLOR_MATERIAL, GL_TEXTURE_1D,  GL_TEXTURE_GEN_S,
    GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q,
};

const GLenum matrix_modes[] = {GL_TEXTURE, GL_MODELVIEW, GL_PROJECTION};

// Saves every state the demo may have left set and sets up plain textured
// rectangles in drawable pixels, with our texture bound.
void begin_plain_drawing()
{
    int width = 0, height = 0;
    platform_client_size(&width, &height);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    for (GLenum cap : plain_drawing_off) glDisable(cap);
    glEnable(GL_TEXTURE_2D);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glViewport(0, 0, width, height);
    glBindTexture(GL_TEXTURE_2D, picture_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    for (GLenum mode : matrix_modes) {
        glMatrixMode(mode);
        glPushMatrix();
        glLoadIdentity();
    }
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
}

void end_plain_drawing()
{
    for (GLenum mode : matrix_modes) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glPopAttrib();
}

// The picture's texels onto the rectangle. Scaled by a whole number, every
// texel becomes a block of pixels; scaled by a fraction, it is filtered,
// and its outermost texel centres go to the rectangle's edges so that no
// texel from outside the picture bleeds in.
void draw_picture(const PictureRect& at)
{
    const bool blocks = at.width % scaling.width == 0 && at.height % scaling.height == 0;
    const float inset = blocks ? 0.0f : 0.5f;
    const GLint filter = blocks ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const float s0 = inset / static_cast<float>(scaling.texture_width);
    const float t0 = inset / static_cast<float>(scaling.texture_height);
    const float s1 = (static_cast<float>(scaling.width) - inset) / static_cast<float>(scaling.texture_width);
    const float t1 = (static_cast<float>(scaling.height) - inset) / static_cast<float>(scaling.texture_height);
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0), glVertex2i(at.x, at.y);
    glTexCoord2f(s1, t0), glVertex2i(at.x + at.width, at.y);
    glTexCoord2f(s1, t1), glVertex2i(at.x + at.width, at.y + at.height);
    glTexCoord2f(s0, t1), glVertex2i(at.x, at.y + at.height);
    glEnd();
}

using Clock = std::chrono::steady_clock;

void add_cost(Clock::time_point since)
{
    glFinish();
    scaling.cost.seconds += std::chrono::duration<double>(Clock::now() - since).count();
}

}  // namespace

void platform_scale_picture(int width, int height)
{
    scaling.width = width;
    scaling.height = height;
    if (width <= 0 || height <= 0) return;
    scaling.texture_width = power_of_two_from(width);
    scaling.texture_height = power_of_two_from(height);
    // Zeros, so that the texels beside the picture are defined.
    const std::vector<unsigned char> black(static_cast<size_t>(scaling.texture_width) * scaling.texture_height * 4);
    glPushAttrib(GL_TEXTURE_BIT);
    glBindTexture(GL_TEXTURE_2D, picture_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, scaling.texture_width, scaling.texture_height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, black.data());
    glPopAttrib();
}

ShownPoint platform_shown_point(int x, int y)
{
    if (!scaling_on()) return {static_cast<float>(x), static_cast<float>(y), 1.0f};
    int screen_height = 0;
    const PictureRect at = shown_rect(&screen_height);
    const float zoom = static_cast<float>(at.width) / static_cast<float>(scaling.width);
    const float top = static_cast<float>(screen_height - at.y - at.height);
    return {static_cast<float>(at.x) + static_cast<float>(x) * zoom, top + static_cast<float>(y) * zoom, zoom};
}

ScaleCost platform_scale_cost() { return scaling.cost; }

bool show_scaled_picture()
{
    if (!scaling_on()) return false;
    const Clock::time_point start = Clock::now();
    int screen_height = 0;
    const PictureRect at = shown_rect(&screen_height);
    begin_plain_drawing();
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, scaling.width, scaling.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_picture(at);
    end_plain_drawing();
    add_cost(start);
    ++scaling.cost.frames;
    return true;
}

void put_picture_back()
{
    const Clock::time_point start = Clock::now();
    begin_plain_drawing();
    draw_picture({0, 0, scaling.width, scaling.height});
    end_plain_drawing();
    add_cost(start);
}
