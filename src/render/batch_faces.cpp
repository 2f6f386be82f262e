// The batched path of draw_face: the same passes with the same colours,
// handed to the face batch instead of to OpenGL one by one.
//
// The texture-blend highlight, C = Cf (1 - Ct) + Cc Ct with the face's own
// highlight colour Cc, would make every lit face a state change of its own.
// Over a face that replaces or only adds to what is below it, it is drawn
// as two passes instead: Cf (1 - Ct) (the blend environment with a black
// colour) and then, added, Ct with Cc as the vertex colour at the face's
// alpha, fogged toward black. The sum is the same colour, rounded twice.
#include "render/face_batch.h"
#include "render/faces.h"
#include "render/render_buffers.h"
#include "render/texture_opacity.h"
#include "shell/frame.h"

#include <algorithm>

// What the face-by-face path would leave as the last vertex's colour and
// texture coordinate: a wire frame's ends take the texture coordinate given
// before them.
static float last_uv[2];
static float last_colour[4];
static bool fog_on = false;

void begin_face_batch(bool fog)
{
    fog_on = fog;
    std::copy(draw_last_uv(), draw_last_uv() + 2, last_uv);
    std::copy(draw_last_colour(), draw_last_colour() + 4, last_colour);
    begin_batch();
}

void end_face_batch()
{
    end_batch();
    draw_set_last(last_colour, last_uv);
}

static void put(BatchVertex* out, const Vertex* v, const float colour[4], const float uv[2])
{
    *out = {v->position.x, v->position.y, v->position.z, colour[0], colour[1], colour[2], colour[3], uv[0], uv[1]};
}

// (lighting + 1) x factor + add, at alpha.
static void lit_colour(const Vertex* v, const float factor[3], float add, float alpha, float out[4])
{
    for (int c = 0; c < 3; ++c) out[c] = (v->light[c] + 1.0f) * factor[c] + add;
    out[3] = alpha;
}

static void remember(const float colour[4], const float* uv)
{
    std::copy(colour, colour + 4, last_colour);
    if (uv) std::copy(uv, uv + 2, last_uv);
}

static void batch_wire(const Vertex* const corners[3], const float factor[3], float alpha, int texture)
{
    BatchState state = default_batch_state(texture);
    state.lines = true;
    for (int i = 0; i < 3; ++i) {
        BatchVertex* out = batch_base(&state, BASE_OTHER);
        const Vertex* ends[2] = {corners[i], corners[(i + 1) % 3]};
        for (int e = 0; e < 2; ++e) {
            float colour[4];
            lit_colour(ends[e], factor, 0.0f, alpha, colour);
            put(&out[e], ends[e], colour, last_uv);
            remember(colour, nullptr);
        }
    }
}

// A face that has passes after its base pass is drawn over that base pass
// as it was, so an additive base pass followed by passes that write depth
// counts as another kind.
static BaseKind base_kind(const Face* look, int texture, bool depth_after)
{
    const int mode = look->flags & FACE_BLEND_MODE;
    if (mode == FACE_ADDITIVE) return depth_after ? BASE_OTHER : BASE_ADD;
    if (mode == FACE_SUBTRACTIVE) return BASE_OTHER;
    const bool opaque = look->alpha == 1.0f && (texture == -1 || texture_opaque(texture));
    return opaque ? BASE_REPLACE : BASE_OTHER;
}

static void blend_state(int mode, BatchState* state)
{
    if (mode == FACE_ADDITIVE) state->destination = DRAW_ONE;
    if (mode == FACE_SUBTRACTIVE) state->source = DRAW_ZERO, state->destination = DRAW_ONE_MINUS_SRC_COLOR;
    if (mode == FACE_ADDITIVE || mode == FACE_SUBTRACTIVE) state->depth_writes = false;
}

// The follow pass of a split highlight: Ct x highlight at the face's alpha,
// added.
static void batch_highlight(const Vertex* const corners[3], const float highlight[3], float alpha, int texture)
{
    if (highlight[0] == 0.0f && highlight[1] == 0.0f && highlight[2] == 0.0f) return;
    BatchState state = default_batch_state(texture);
    state.destination = DRAW_ONE;
    state.depth_writes = false;
    state.black_fog = fog_on;
    BatchVertex* out = batch_follow(&state);
    const float colour[4] = {highlight[0], highlight[1], highlight[2], alpha};
    for (int i = 0; i < 3; ++i) put(&out[i], corners[i], colour, corners[i]->uv);
}

static void batch_overlay(const Vertex* const corners[3], const float factor[3], int texture)
{
    BatchState state = default_batch_state(texture);
    state.source = DRAW_ONE, state.destination = DRAW_ONE;
    BatchVertex* out = batch_follow(&state);
    for (int i = 0; i < 3; ++i) {
        float colour[4];
        lit_colour(corners[i], factor, corners[i]->overlay_add, 1.0f, colour);
        put(&out[i], corners[i], colour, corners[i]->uv2);
        remember(colour, corners[i]->uv2);
    }
    ++face_counter;
}

static void batch_light_pass(const Vertex* const corners[3])
{
    BatchState state = default_batch_state(-1);
    state.source = DRAW_ONE, state.destination = DRAW_ONE;
    BatchVertex* out = batch_follow(&state);
    for (int i = 0; i < 3; ++i) {
        const float* l = corners[i]->light;
        const float colour[4] = {l[0], l[1], l[2], 1.0f};
        put(&out[i], corners[i], colour, last_uv);
        remember(colour, nullptr);
    }
    ++face_counter;
}

void batch_face(const Vertex* vertices, int i0, int i1, int i2, const Face* look)
{
    if (look->alpha == 0.0f) return;
    const Vertex* const corners[3] = {&vertices[i0], &vertices[i1], &vertices[i2]};
    const int texture = look->texture;
    const bool textured = texture != -1;
    float factor[3] = {1.0f, 1.0f, 1.0f};
    if (!textured) std::copy(look->color, look->color + 3, factor);
    if (look->flags & FACE_WIRE) {
        batch_wire(corners, factor, look->alpha, texture);
        return;
    }
    const bool overlay = look->overlay && look->overlay_texture != -1;
    const bool light_pass = look->lit && (look->flags & FACE_LIGHT_PASS);
    const BaseKind kind = base_kind(look, texture, overlay || light_pass);
    const bool highlight = textured && look->lit && !(look->flags & FACE_LIGHT_PASS);
    const bool split = highlight && kind != BASE_OTHER && face_path == FACE_PATH_BATCHED;
    float level[3] = {0.0f, 0.0f, 0.0f};
    if (highlight)
        for (int c = 0; c < 3; ++c)
            level[c] = highlight_level(corners[0]->light[c], corners[1]->light[c], corners[2]->light[c]);

    const int mode = look->flags & FACE_BLEND_MODE;
    BatchState state = default_batch_state(textured ? texture : -1);
    blend_state(mode, &state);
    state.texture_blend = highlight;
    if (highlight && !split) std::copy(level, level + 3, state.blend_colour);
    // Subtractive faces remove light in proportion to their opacity.
    const float scale = mode == FACE_SUBTRACTIVE ? look->alpha : 1.0f;
    const float scaled[3] = {factor[0] * scale, factor[1] * scale, factor[2] * scale};
    Footprint where = {};
    if (split || overlay || light_pass || batch_follows_waiting()) {
        const vec3 positions[3] = {corners[0]->position, corners[1]->position, corners[2]->position};
        where = footprint_of(positions, render_buffers.projection, viewport_width(), viewport_height());
    }
    BatchVertex* out = batch_base(&state, kind, &where);
    for (int i = 0; i < 3; ++i) {
        float colour[4];
        lit_colour(corners[i], scaled, 0.0f, look->alpha, colour);
        put(&out[i], corners[i], colour, textured ? corners[i]->uv : last_uv);
        remember(colour, textured ? corners[i]->uv : nullptr);
    }
    ++face_counter;
    if (split) batch_highlight(corners, level, look->alpha, texture);
    if (overlay) batch_overlay(corners, factor, look->overlay_texture);
    if (light_pass) batch_light_pass(corners);
}
