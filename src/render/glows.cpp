// The glows and lens flares of a render's lights. Each glowing light draws
// its glow sprite with depth writes on; the depth under five points of the
// sprite, read before and after, tells how much of it geometry hid, and the
// flare is drawn that much weaker, over everything.
#include "render/glows.h"

#include "draw/draw.h"
#include "render/camera_view.h"
#include "render/face_batch.h"
#include "render/faces.h"
#include "render/glow_depth.h"
#include "render/glow_pass.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/preload.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

int glow_colour_index(const float color[3])
{
    return (color[0] >= 0.5f ? 4 : 0) + (color[1] >= 0.5f ? 2 : 0) + (color[2] >= 0.5f ? 1 : 0);
}

long long depth_readbacks = 0;

uint32_t read_depth_at(float x, float y)
{
    const int width = viewport_width(), height = viewport_height();
    if (!probe_on_viewport(x, y, width, height)) return 0;
    flush_batch();
    float depth = 0.0f;
    ++depth_readbacks;
    draw_read_depth(probe_pixel(x, width), probe_pixel(y, height), 1, 1, &depth);
    uint32_t bits;
    std::memcpy(&bits, &depth, sizeof bits);
    return bits;
}

// Every read-back waits for the rasteriser to finish what it has queued,
// so the probes of a glow are read in one go: the smallest rectangle that
// holds all of them.
void read_depths_at(const float* x, const float* y, int count, uint32_t* depth)
{
    flush_batch();
    const int width = viewport_width(), height = viewport_height();
    std::vector<int> px(static_cast<size_t>(count), -1), py(static_cast<size_t>(count), -1);
    int left = width, right = -1, bottom = height, top = -1;
    for (int i = 0; i < count; ++i) {
        depth[i] = 0;
        if (!probe_on_viewport(x[i], y[i], width, height)) continue;
        px[i] = probe_pixel(x[i], width);
        py[i] = probe_pixel(y[i], height);
        left = std::min(left, px[i]), right = std::max(right, px[i]);
        bottom = std::min(bottom, py[i]), top = std::max(top, py[i]);
    }
    if (right < 0) return;
    const int w = right - left + 1, h = top - bottom + 1;
    std::vector<float> box(static_cast<size_t>(w) * static_cast<size_t>(h));
    ++depth_readbacks;
    draw_read_depth(left, bottom, w, h, box.data());
    for (int i = 0; i < count; ++i)
        if (px[i] >= 0) std::memcpy(&depth[i], &box[static_cast<size_t>((py[i] - bottom) * w + (px[i] - left))], 4);
}

float probe_visibility(const uint32_t before[GLOW_PROBE_COUNT], const uint32_t after[GLOW_PROBE_COUNT])
{
    int seen = before[0] != after[0] ? 2 : 0;
    for (int i = 1; i < GLOW_PROBE_COUNT; ++i) seen += before[i] != after[i] ? 1 : 0;
    return static_cast<float>(seen) / 6.0f;
}

float flare_scale(float flare_strength)
{
    return std::clamp(flare_strength * 3.3f, 3.0f, 7.0f);
}

static void read_probes(const GlowProbes* probes, uint32_t depth[GLOW_PROBE_COUNT])
{
    read_depths_at(probes->x, probes->y, GLOW_PROBE_COUNT, depth);
}

// The probes from the depth buffer as it is: through the track, read again
// in full so that it can follow on, or one glow's probes at a time.
static void read_glow_probes(GlowDepthTrack* track, const GlowProbes* probes, uint32_t depth[GLOW_PROBE_COUNT])
{
    if (!track->exact) {
        read_probes(probes, depth);
        return;
    }
    refresh_glow_track(track);
    tracked_probe_values(track, probes, depth);
}

// The sprites' texture, blending, depth state and colour. Face by face
// they go to the drawing state, which passes on only what changes; batched,
// the face batch takes them. The state each sprite is drawn with is the
// same.
struct SpriteState {
    int texture;  // -1: none chosen yet
    DrawFactor source, destination;
    bool depth_always;  // instead of the render's depth function
    bool depth_writes;
    float colour[4];
};

static SpriteState sprite_state;
static bool sprites_batched = false;
static bool sprite_drawn = false;
static DrawCompare sprite_base_depth = DRAW_LEQUAL;

static void begin_sprite_state()
{
    sprite_state = {-1, DRAW_SRC_ALPHA, DRAW_ONE_MINUS_SRC_ALPHA, false, true, {1.0f, 1.0f, 1.0f, 1.0f}};
    sprites_batched = face_path != FACE_PATH_SINGLE;
    sprite_drawn = false;
    sprite_base_depth = draw_state()->depth_function;
    if (sprites_batched) begin_batch();
}

static void bind_texture(int name) { sprite_state.texture = name; }

static void set_blend(DrawFactor source, DrawFactor destination)
{
    sprite_state.source = source;
    sprite_state.destination = destination;
}

static void set_depth(bool always, bool writes)
{
    sprite_state.depth_always = always;
    sprite_state.depth_writes = writes;
}

static void set_colour(float r, float g, float b, float a)
{
    const float colour[4] = {r, g, b, a};
    std::copy(colour, colour + 4, sprite_state.colour);
}

// The quad as two triangles of the batch, split as the polygon is split:
// corners 0 1 2 and 0 2 3.
static void batch_sprite(const DrawVertex corners[4])
{
    BatchState state = default_batch_state(sprite_state.texture);
    state.source = sprite_state.source;
    state.destination = sprite_state.destination;
    state.depth_writes = sprite_state.depth_writes;
    state.depth_always = sprite_state.depth_always;
    static const int halves[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& half : halves) {
        BatchVertex* out = batch_base(&state, BASE_OTHER);
        for (int i = 0; i < 3; ++i) out[i] = corners[half[i]];
    }
}

static void apply_sprite_state()
{
    if (sprite_state.texture >= 0) draw_bind_texture(sprite_state.texture);
    draw_set_blend_factors(sprite_state.source, sprite_state.destination);
    draw_set_depth_function(sprite_state.depth_always ? DRAW_ALWAYS : sprite_base_depth);
    draw_set_depth_writes(sprite_state.depth_writes);
}

// A textured rectangle at the depth of centre, in the sprite colour.
static void draw_sprite(vec3 centre, float half_width, float half_height)
{
    const float xy[4] = {centre.x - half_width, centre.y - half_height, centre.x + half_width,
                         centre.y + half_height};
    static const float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    DrawVertex corners[4];
    draw_rectangle_corners(corners, xy, centre.z, uv, sprite_state.colour);
    if (sprites_batched) {
        batch_sprite(corners);
        sprite_drawn = true;
        return;
    }
    apply_sprite_state();
    draw_quad(corners);
    ++draws_total;
}

// Draws the glow sprite of colour index k and returns the share of it that
// was left visible: from the depth track where it can tell; where it cannot,
// from the depth buffer read before and after the sprite.
static float draw_glow(const Light* light, int k, float aspect, const Camera* camera, GlowDepthTrack* track)
{
    const float s = light->glow_size;
    const GlowProbes probes = glow_probes(light->position, s, track->m);
    uint32_t before[GLOW_PROBE_COUNT], after[GLOW_PROBE_COUNT];
    const bool tracked = track->exact && track_glow(track, &probes, light->position, s, s / aspect, before, after);
    if (!tracked) read_glow_probes(track, &probes, before);
    bind_texture(light_texture_base + k - 1);
    set_depth(false, true);
    if (light->intensity < 0.0f) set_blend(DRAW_ZERO, DRAW_ONE_MINUS_SRC_COLOR);
    else set_blend(DRAW_ONE, DRAW_ONE);
    set_colour(1.0f, 1.0f, 1.0f, camera->fade);
    draw_sprite(light->position, s, s / aspect);
    if (!tracked) read_glow_probes(track, &probes, after);
    return probe_visibility(before, after);
}

static float flare_half_width(const Light* light) { return light->glow_size * flare_scale(light->flare_strength); }

static float flare_half_height(const Light* light, float aspect)
{
    return flare_half_width(light) / aspect * (light->flare_texture >= GLOW_TALL_FLARES ? 2.0f : 1.0f);
}

// v: the flare's strength, visibility already applied.
static void draw_flare(const Light* light, float v, float aspect, const Camera* camera)
{
    const float s2 = flare_half_width(light);
    const float h2 = flare_half_height(light, aspect);
    const float* c = light->color;
    bind_texture(flare_texture_base + light->flare_texture);
    if (light->flare_strength < 0.0f) {
        set_blend(DRAW_ZERO, DRAW_ONE_MINUS_SRC_COLOR);
        set_colour(c[0] * v, c[1] * v, c[2] * v, v * camera->fade);
    } else {
        set_blend(DRAW_SRC_ALPHA, DRAW_ONE);
        set_colour(c[0], c[1], c[2], v * camera->fade);
    }
    draw_sprite(light->position, s2, h2);
}

// Two ghosts on the line from the light through the screen centre, on the
// far side of it.
static void draw_ghosts(const Light* light, float v, const Camera* camera)
{
    const float g = projection_scale(camera->fov) / 14.0f;
    const vec3 p = light->position;
    const float* c = light->color;
    bind_texture(flare_texture_base + GLOW_GHOST_TEXTURE);
    set_blend(DRAW_ONE, DRAW_ONE);
    set_colour(c[0], c[1], c[2], v / 2.0f * camera->fade);
    draw_sprite({-p.x, -p.y, p.z}, 0.6f * g, 0.6f * g);
    set_colour(c[0], c[1], c[2], v * camera->fade);
    draw_sprite({-2.0f * p.x, -2.0f * p.y, p.z}, g, g);
}

// After a glow the flare's occlusion is already in its strength, so it is
// drawn over everything; without one it is depth-tested but leaves the
// depth alone.
static void set_flare_depth(bool after_glow)
{
    if (after_glow) set_depth(true, true);
    else set_depth(false, false);
}

static void check_flare_texture(const Light* light, int index)
{
    if (light->flare_texture < 0 || light->flare_texture >= GLOW_FLARE_TEXTURES)
        fatal_errorf("Light %d asks for flare texture %d; there are %d (0 to %d)", index, light->flare_texture,
                     GLOW_FLARE_TEXTURES, GLOW_FLARE_TEXTURES - 1);
}

// After a glow, the flare and the ghosts write their depth over everything.
static void track_flare(const Light* light, float aspect, const Camera* camera, GlowDepthTrack* track)
{
    const vec3 p = light->position;
    bool sure = track_overwrite(track, p, flare_half_width(light), flare_half_height(light, aspect));
    if (light->glare) {
        const float g = projection_scale(camera->fov) / 14.0f;
        sure = sure && track_overwrite(track, {-p.x, -p.y, p.z}, 0.6f * g, 0.6f * g) &&
               track_overwrite(track, {-2.0f * p.x, -2.0f * p.y, p.z}, g, g);
    }
    if (!sure) refresh_glow_track(track);
}

static void draw_light(const Light* light, int index, float aspect, const Camera* camera, GlowDepthTrack* track)
{
    if (!(light->glow_size > 0.0f)) return;
    if (light->flare_strength != 0.0f) check_flare_texture(light, index);
    const int k = glow_colour_index(light->color);
    const bool glow = light->intensity != 0.0f && k > 0;
    float v = glow ? draw_glow(light, k, aspect, camera, track) : 1.0f;
    if (light->flare_strength == 0.0f) return;
    v *= std::fabs(light->flare_strength);
    if (!(v > 0.0f)) return;
    set_flare_depth(glow);
    draw_flare(light, v, aspect, camera);
    if (light->glare) draw_ghosts(light, v, camera);
    if (glow && track->exact) track_flare(light, aspect, camera, track);
}

void draw_light_glows(const Scene* /*scene*/, Light* lights, int light_count, const Camera* camera,
                      const float projection[16])
{
    const int width = viewport_width(), height = viewport_height();
    if (width <= 0 || height <= 0) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    GlowDepthTrack track;
    begin_glow_track(&track, lights, light_count, projection, width, height);
    begin_sprite_state();
    for (int i = 0; i < light_count; ++i) draw_light(&lights[i], i, aspect, camera, &track);
    if (sprites_batched) {
        // What the last sprite would have left as the current values.
        end_batch();
        static const float corner_3[2] = {0.0f, 1.0f};
        const float* uv = sprite_drawn ? corner_3 : draw_last_uv();
        draw_set_last(sprite_state.colour, uv);
        return;
    }
    draw_set_blend_factors(DRAW_SRC_ALPHA, DRAW_ONE_MINUS_SRC_ALPHA);
    draw_set_depth_function(sprite_base_depth);
    draw_set_depth_writes(true);
}
