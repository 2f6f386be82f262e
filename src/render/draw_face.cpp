/*
 * Draws one face at once, as a base triangle followed by an optional overlay pass or light pass,
 * each with its own draw call. The helpers change the shared drawing state and put it back to
 * alpha blending, depth writes, modulation and texturing, which is what the next face relies on.
 * Every draw call adds to draws_total, while face_counter counts the triangle passes and leaves
 * out wire frames.
 */
#include "render/faces.h"

#include "draw/draw.h"

#include <algorithm>

// The colour factors of a face: its material colour without a texture,
// white with one.
struct FaceShade {
    // Multiplies the lighting plus one, channel by channel.
    float factor[3];
    float alpha;
};

// A vertex of the face at v with uv (null: the last one drawn).
static DrawVertex face_vertex(const Vertex* v, const float colour[4], const float* uv)
{
    // This is read while the vertices are being built, before they are drawn, so the corners of
    // one call share the coordinate left by an earlier draw.
    if (!uv) uv = draw_last_uv();
    return {v->position.x, v->position.y, v->position.z, colour[0], colour[1], colour[2], colour[3], uv[0], uv[1]};
}

static DrawVertex lit_vertex(const Vertex* v, const FaceShade* shade, float add, float alpha, const float* uv)
{
    // Lighting 0 leaves the factor unchanged and -1 gives black; lighting 0.5 on a factor of 0.4
    // gives 0.6. Nothing is clamped here.
    const float colour[4] = {(v->light[0] + 1.0f) * shade->factor[0] + add,
                             (v->light[1] + 1.0f) * shade->factor[1] + add,
                             (v->light[2] + 1.0f) * shade->factor[2] + add, alpha};
    return face_vertex(v, colour, uv);
}

static void draw_wire(const Vertex* const corners[3], const FaceShade* shade)
{
    // Three separate edges, 0-1, 1-2 and 2-0, so each corner is sent twice.
    DrawVertex ends[6];
    int n = 0;
    for (int i = 0; i < 3; ++i)
        for (const Vertex* end : {corners[i], corners[(i + 1) % 3]})
            ends[n++] = lit_vertex(end, shade, 0.0f, shade->alpha, nullptr);
    draw_vertices(DRAW_LINES, ends, n);
    ++draws_total;
}

float highlight_level(float a, float b, float c)
{
    // Negative lighting counts as 0 and cannot cancel a bright corner: 0.6, -0.5 and 0.9 give 1.5
    // / 3 = 0.5. A sum above 3 is held at 1.
    const float sum = std::max(a, 0.0f) + std::max(b, 0.0f) + std::max(c, 0.0f);
    return sum <= 3.0f ? sum / 3.0f : 1.0f;
}

// Bright texels pull the surface toward the highlight colour.
static void set_highlight(const Vertex* const corners[3])
{
    float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int c = 0; c < 3; ++c)
        colour[c] = highlight_level(corners[0]->light[c], corners[1]->light[c], corners[2]->light[c]);
    draw_set_texture_mode(DRAW_TEXTURE_BLEND);
    draw_set_texture_colour(colour);
}

static void clear_highlight()
{
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    draw_set_texture_mode(DRAW_MODULATE);
    draw_set_texture_colour(none);
}

static void set_blend_mode(int mode)
{
    // Any other mode changes nothing and relies on the alpha blending that restore_blend and the
    // later passes leave behind.
    if (mode == FACE_ADDITIVE) draw_set_blend_factors(DRAW_SRC_ALPHA, DRAW_ONE);
    if (mode == FACE_SUBTRACTIVE) draw_set_blend_factors(DRAW_ZERO, DRAW_ONE_MINUS_SRC_COLOR);
    // These faces only tint what is below them, so they must not write depth and hide faces drawn
    // later behind them.
    if (mode == FACE_ADDITIVE || mode == FACE_SUBTRACTIVE) draw_set_depth_writes(false);
}

static void restore_blend()
{
    draw_set_depth_writes(true);
    draw_set_blend_factors(DRAW_SRC_ALPHA, DRAW_ONE_MINUS_SRC_ALPHA);
}

static void draw_triangle(const Vertex* const corners[3], const FaceShade* shade, bool textured, int mode)
{
    // Subtractive faces remove light in proportion to their opacity.
    FaceShade scaled = *shade;
    // The subtractive blend factors ignore source alpha, so opacity has to go into the colour. An
    // untextured white face with lighting 0 and alpha 0.25 sends 0.25 and removes a quarter of
    // what is below it.
    if (mode == FACE_SUBTRACTIVE)
        for (float& f : scaled.factor) f *= shade->alpha;
    set_blend_mode(mode);
    DrawVertex fan[3];
    for (int i = 0; i < 3; ++i) fan[i] = lit_vertex(corners[i], &scaled, 0.0f, shade->alpha, textured ? corners[i]->uv : nullptr);
    draw_vertices(DRAW_TRIANGLE_FAN, fan, 3);
    ++draws_total;
    restore_blend();
    ++face_counter;
}

static void draw_overlay(const Vertex* const corners[3], const FaceShade* shade, int texture)
{
    // Both factors are one, so the overlay is added at full strength whatever the face's own alpha
    // is.
    draw_set_blend_factors(DRAW_ONE, DRAW_ONE);
    draw_bind_texture(texture);
    DrawVertex fan[3];
    for (int i = 0; i < 3; ++i) fan[i] = lit_vertex(corners[i], shade, corners[i]->overlay_add, 1.0f, corners[i]->uv2);
    draw_vertices(DRAW_TRIANGLE_FAN, fan, 3);
    ++draws_total;
    ++face_counter;
    draw_set_blend_factors(DRAW_SRC_ALPHA, DRAW_ONE_MINUS_SRC_ALPHA);
}

// Adds the raw lighting values: after clamping only the over-bright part
// shows.
static void draw_light_pass(const Vertex* const corners[3])
{
    draw_set_blend_factors(DRAW_ONE, DRAW_ONE);
    // With texturing off the lighting is added as it stands, without the texture or the material
    // colour scaling it.
    draw_set_texturing(false);
    DrawVertex fan[3];
    for (int i = 0; i < 3; ++i) {
        const float* l = corners[i]->light;
        const float colour[4] = {l[0], l[1], l[2], 1.0f};
        fan[i] = face_vertex(corners[i], colour, nullptr);
    }
    draw_vertices(DRAW_TRIANGLE_FAN, fan, 3);
    ++draws_total;
    ++face_counter;
    draw_set_texturing(true);
    draw_set_blend_factors(DRAW_SRC_ALPHA, DRAW_ONE_MINUS_SRC_ALPHA);
}

void draw_face(const Vertex* vertices, int i0, int i1, int i2, const Face* look)
{
    // This drops the whole face, its overlay and light pass included, before any state is touched
    // or counter raised.
    if (look->alpha == 0.0f) return;
    const Vertex* const corners[3] = {&vertices[i0], &vertices[i1], &vertices[i2]};
    const bool textured = look->texture != -1;
    FaceShade shade = {{1.0f, 1.0f, 1.0f}, look->alpha};
    if (textured) {
        draw_bind_texture(look->texture);
    } else {
        draw_set_texturing(false);
        std::copy(look->color, look->color + 3, shade.factor);
    }
    // A wire face ends here: it gets no highlight, overlay or light pass.
    if (look->flags & FACE_WIRE) {
        draw_wire(corners, &shade);
        draw_set_texturing(true);
        return;
    }
    // A lit face gets either the highlight or the separate light pass, never both.
    const bool blend_highlight = look->lit && !(look->flags & FACE_LIGHT_PASS);
    if (blend_highlight) set_highlight(corners);
    draw_triangle(corners, &shade, textured, look->flags & FACE_BLEND_MODE);
    // Texturing must be back on before the overlay, which binds a texture but does not enable
    // texturing itself.
    if (!textured) draw_set_texturing(true);
    // The highlight environment has to go before the overlay, or it would recolour that texture as
    // well.
    if (blend_highlight) clear_highlight();
    if (look->overlay && look->overlay_texture != -1) draw_overlay(corners, &shade, look->overlay_texture);
    if (look->lit && (look->flags & FACE_LIGHT_PASS)) draw_light_pass(corners);
}
