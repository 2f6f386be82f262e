// The credits over the first twenty seconds: one picture per four seconds,
// faded in from black and out to black, sized with the mirror's apparent
// width so that it shrinks as the camera closes in.
#include "parts/mirror.h"
#include "parts/mirror_state.h"
#include "render/camera_view.h"
#include "shell/settings.h"
#include "textures/texture.h"

#include <GL/gl.h>

#include <cmath>

int credit_picture(float t)
{
    int picture = static_cast<int>(t / 4.0f);
    if (picture < 0) return 0;
    return picture > 4 ? 4 : picture;
}

CreditQuad credit_quad(float t)
{
    if (t < 8.0f) return {0.25f, 0.05f, 0.2f};
    if (t < 12.0f) return {0.12f, 0.0225f, 0.09f};
    if (t < 16.0f) return {0.05f, 0.0125f, 0.05f};
    return {0.1f, 0.025f, 0.1f};
}

float credit_flash(float t, float current)
{
    float m = std::fmod(t, 4.0f);
    if (m <= 1.0f) return m - 1.0f;
    if (m >= 3.0f) return 3.0f - m;
    return current;
}

void credits_draw(float t)
{
    Camera* camera = mirror.camera;
    if (!camera) return;
    static const char* const pictures[5] = {"credits1.bmp", "credits2.bmp", "credits3.bmp", "credits4.bmp",
                                            "credits5.bmp"};
    float m[16];
    build_projection(m, mirror_view_angle(camera->position), screen_width(), screen_height());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixf(m);
    glMatrixMode(GL_MODELVIEW);
    camera->flash = credit_flash(t, camera->flash);
    glDepthFunc(GL_ALWAYS);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(find_texture(pictures[credit_picture(t)], false)));
    CreditQuad quad = credit_quad(t);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(0.0f, quad.y0, -0.5f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(quad.x1, quad.y0, -0.5f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(quad.x1, quad.y1, -0.5f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(0.0f, quad.y1, -0.5f);
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}
