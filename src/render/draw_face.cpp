#include "render/faces.h"

#include <GL/gl.h>

#include <algorithm>

// The colour factors of a face: its material colour without a texture,
// white with one.
struct FaceShade {
    float factor[3];
    float alpha;
};

static void lit_colour(const Vertex* v, const FaceShade* shade, float add, float alpha)
{
    glColor4f((v->light[0] + 1.0f) * shade->factor[0] + add, (v->light[1] + 1.0f) * shade->factor[1] + add,
              (v->light[2] + 1.0f) * shade->factor[2] + add, alpha);
}

static void draw_wire(const Vertex* const corners[3], const FaceShade* shade)
{
    glBegin(GL_LINES);
    for (int i = 0; i < 3; ++i) {
        for (const Vertex* end : {corners[i], corners[(i + 1) % 3]}) {
            lit_colour(end, shade, 0.0f, shade->alpha);
            glVertex3f(end->position.x, end->position.y, end->position.z);
        }
    }
    glEnd();
    ++draws_total;
}

float highlight_level(float a, float b, float c)
{
    const float sum = std::max(a, 0.0f) + std::max(b, 0.0f) + std::max(c, 0.0f);
    return sum <= 3.0f ? sum / 3.0f : 1.0f;
}

// Bright texels pull the surface toward the highlight colour.
static void set_highlight(const Vertex* const corners[3])
{
    float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int c = 0; c < 3; ++c)
        colour[c] = highlight_level(corners[0]->light[c], corners[1]->light[c], corners[2]->light[c]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
}

static void clear_highlight()
{
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, none);
}

static void set_blend_mode(int mode)
{
    if (mode == FACE_ADDITIVE) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (mode == FACE_SUBTRACTIVE) glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
    if (mode == FACE_ADDITIVE || mode == FACE_SUBTRACTIVE) glDepthMask(GL_FALSE);
}

static void restore_blend()
{
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

static void draw_triangle(const Vertex* const corners[3], const FaceShade* shade, bool textured, int mode)
{
    // Subtractive faces remove light in proportion to their opacity.
    FaceShade scaled = *shade;
    if (mode == FACE_SUBTRACTIVE)
        for (float& f : scaled.factor) f *= shade->alpha;
    set_blend_mode(mode);
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < 3; ++i) {
        const Vertex* v = corners[i];
        if (textured) glTexCoord2fv(v->uv);
        lit_colour(v, &scaled, 0.0f, shade->alpha);
        glVertex3f(v->position.x, v->position.y, v->position.z);
    }
    glEnd();
    ++draws_total;
    restore_blend();
    ++face_counter;
}

static void draw_overlay(const Vertex* const corners[3], const FaceShade* shade, int texture)
{
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < 3; ++i) {
        const Vertex* v = corners[i];
        glTexCoord2fv(v->uv2);
        lit_colour(v, shade, v->overlay_add, 1.0f);
        glVertex3f(v->position.x, v->position.y, v->position.z);
    }
    glEnd();
    ++draws_total;
    ++face_counter;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Adds the raw lighting values: after clamping only the over-bright part
// shows.
static void draw_light_pass(const Vertex* const corners[3])
{
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_TRIANGLE_FAN);
    for (int i = 0; i < 3; ++i) {
        glColor3fv(corners[i]->light);
        glVertex3f(corners[i]->position.x, corners[i]->position.y, corners[i]->position.z);
    }
    glEnd();
    ++draws_total;
    ++face_counter;
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void draw_face(const Vertex* vertices, int i0, int i1, int i2, const Face* look)
{
    if (look->alpha == 0.0f) return;
    const Vertex* const corners[3] = {&vertices[i0], &vertices[i1], &vertices[i2]};
    const bool textured = look->texture != -1;
    FaceShade shade = {{1.0f, 1.0f, 1.0f}, look->alpha};
    if (textured) {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(look->texture));
    } else {
        glDisable(GL_TEXTURE_2D);
        std::copy(look->color, look->color + 3, shade.factor);
    }
    if (look->flags & FACE_WIRE) {
        draw_wire(corners, &shade);
        glEnable(GL_TEXTURE_2D);
        return;
    }
    const bool blend_highlight = look->lit && !(look->flags & FACE_LIGHT_PASS);
    if (blend_highlight) set_highlight(corners);
    draw_triangle(corners, &shade, textured, look->flags & FACE_BLEND_MODE);
    if (!textured) glEnable(GL_TEXTURE_2D);
    if (blend_highlight) clear_highlight();
    if (look->overlay && look->overlay_texture != -1) draw_overlay(corners, &shade, look->overlay_texture);
    if (look->lit && (look->flags & FACE_LIGHT_PASS)) draw_light_pass(corners);
}
