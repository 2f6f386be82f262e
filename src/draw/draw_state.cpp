/*
 * Keeps two copies of the drawing state, the wanted one and the one last sent, and hands the
 * backend the difference. Setters write only the wanted copy; draw_apply_state compares the two,
 * calls the backend and then makes them equal. A separate mask, unsent, marks pieces the backend
 * has to be told even when both copies agree, as after a change of backend or a reset. Texture
 * operations bind behind this cache's back and report it through draw_note_bound_texture.
 */
#include "draw/draw_backend.h"
#include "draw/draw_front.h"

#include <algorithm>

static const DrawBackend* current = nullptr;
static DrawState wanted;
static DrawState sent;       // what the backend was last told
static unsigned unsent = DRAW_ALL_BITS;  // pieces the backend may not hold

// Texture ids and viewport known to the former backend mean nothing to the new one, so both go
// back to their unknown values, -1 and width 0. The other wanted pieces keep their values and are
// sent again.
void draw_use_backend(const DrawBackend* backend)
{
    current = backend;
    unsent = DRAW_ALL_BITS;
    wanted.texture = -1;
    wanted.viewport[2] = 0;
}

const DrawBackend* draw_backend()
{
    if (!current) draw_use_backend(draw_chosen_backend());
    return current;
}

void draw_identity(float m[16])
{
    std::fill(m, m + 16, 0.0f);
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// Opposite bounds must differ, or the divisions have a zero divisor. With left 0 and right 640,
// m[0] is 2 / 640 and m[12] is -1, so x = 0 lands on -1 and x = 640 on 1. With bottom 480 and top
// 0, m[5] is negative and y = 0 lands on 1, the upper edge.
void draw_ortho(float m[16], float left, float right, float bottom, float top, float near, float far)
{
    draw_identity(m);
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -2.0f / (far - near);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(far + near) / (far - near);
}

static DrawState default_state()
{
    // Zeroing first turns stencil test, scissor test and fog off. It also leaves texture 0 and an
    // empty viewport, which draw_reset_state overwrites with the values it saved.
    DrawState s = {};
    s.blend = true;
    s.source = DRAW_SRC_ALPHA;
    s.destination = DRAW_ONE_MINUS_SRC_ALPHA;
    s.depth_test = true;
    s.depth_function = DRAW_LEQUAL;
    s.depth_writes = true;
    s.stencil_function = DRAW_ALWAYS;
    s.stencil_mask = ~0u;
    s.stencil_action = DRAW_STENCIL_KEEP;
    s.colour_writes = true;
    s.smooth_polygons = true;
    s.texturing = true;
    s.texture_mode = DRAW_MODULATE;
    s.fog_density = 1.0f;
    s.fog_colour[3] = 0.0f;
    draw_identity(s.projection);
    draw_identity(s.modelview);
    return s;
}

void draw_reset_state()
{
    const int texture = wanted.texture;
    int viewport[4];
    std::copy(wanted.viewport, wanted.viewport + 4, viewport);
    wanted = default_state();
    wanted.texture = texture;
    std::copy(viewport, viewport + 4, wanted.viewport);
    // Marked before the backend's reset, which may change driver state that the sent copy still
    // describes. The apply after it then sends every known piece, whether or not it differs.
    unsent = DRAW_ALL_BITS;
    draw_backend()->reset();
    draw_apply_state();
}

const DrawState* draw_state() { return &wanted; }

// Texture and viewport are replaced too, so a state saved before either was known makes them
// unknown again.
void draw_set_state(const DrawState* state) { wanted = *state; }

// Compares by value, not by bytes: 0.0 equals -0.0, while a NaN differs from itself and would have
// its piece sent at every apply.
static bool same(const float* a, const float* b, int n) { return std::equal(a, a + n, b); }
static bool same(const int* a, const int* b, int n) { return std::equal(a, a + n, b); }

// The pieces where the wanted state differs from the sent one.
static unsigned differences(const DrawState& w, const DrawState& s)
{
    unsigned d = 0;
    if (w.blend != s.blend) d |= DRAW_BIT_BLEND;
    if (w.source != s.source || w.destination != s.destination) d |= DRAW_BIT_BLEND_FACTORS;
    if (w.depth_test != s.depth_test) d |= DRAW_BIT_DEPTH_TEST;
    if (w.depth_function != s.depth_function) d |= DRAW_BIT_DEPTH_FUNCTION;
    if (w.depth_writes != s.depth_writes) d |= DRAW_BIT_DEPTH_WRITES;
    if (w.stencil_test != s.stencil_test) d |= DRAW_BIT_STENCIL_TEST;
    if (w.stencil_function != s.stencil_function || w.stencil_reference != s.stencil_reference ||
        w.stencil_mask != s.stencil_mask)
        d |= DRAW_BIT_STENCIL_FUNCTION;
    if (w.stencil_action != s.stencil_action) d |= DRAW_BIT_STENCIL_ACTION;
    if (w.scissor_test != s.scissor_test) d |= DRAW_BIT_SCISSOR_TEST;
    if (!same(w.scissor, s.scissor, 4)) d |= DRAW_BIT_SCISSOR_BOX;
    if (w.colour_writes != s.colour_writes) d |= DRAW_BIT_COLOUR_WRITES;
    if (w.smooth_polygons != s.smooth_polygons) d |= DRAW_BIT_SMOOTH_POLYGONS;
    if (w.texturing != s.texturing) d |= DRAW_BIT_TEXTURING;
    // An unknown texture is no difference, so the backend is not asked to bind -1.
    if (w.texture != s.texture && w.texture >= 0) d |= DRAW_BIT_TEXTURE;
    if (w.texture_mode != s.texture_mode) d |= DRAW_BIT_TEXTURE_MODE;
    if (!same(w.texture_colour, s.texture_colour, 4)) d |= DRAW_BIT_TEXTURE_COLOUR;
    if (w.fog != s.fog) d |= DRAW_BIT_FOG;
    if (w.fog_density != s.fog_density) d |= DRAW_BIT_FOG_DENSITY;
    if (!same(w.fog_colour, s.fog_colour, 4)) d |= DRAW_BIT_FOG_COLOUR;
    if (!same(w.projection, s.projection, 16)) d |= DRAW_BIT_PROJECTION;
    if (!same(w.modelview, s.modelview, 16)) d |= DRAW_BIT_MODELVIEW;
    if (!same(w.viewport, s.viewport, 4) && w.viewport[2] > 0) d |= DRAW_BIT_VIEWPORT;
    return d;
}

void draw_apply_state()
{
    // Has to come before the comparison: on first use it chooses the backend, which resets the
    // wanted texture and viewport and sets current for the call below.
    draw_backend();
    // The comparison alone would miss a piece whose wanted value happens to equal the sent copy
    // although this backend was never told it.
    unsigned send = differences(wanted, sent) | unsent;
    // Nothing to say yet about a texture or a viewport never given.
    if (wanted.texture < 0) send &= ~DRAW_BIT_TEXTURE;
    if (wanted.viewport[2] <= 0) send &= ~DRAW_BIT_VIEWPORT;
    if (send) current->apply(&wanted, send);
    // The copies now agree, but a withheld piece keeps its unsent bit. A first apply with no
    // texture or viewport sends 0x1FDFFF of 0x3FFFFF and leaves 0x202000, bits 13 and 21, for a
    // later one.
    sent = wanted;
    unsent &= ~send;
}

// A texture operation bound id in the backend.
void draw_note_bound_texture(int id)
{
    // Both copies take the id, so the next apply does not bind it again. An earlier
    // draw_bind_texture that was not yet sent is dropped: the texture operation wins.
    wanted.texture = sent.texture = id;
    unsent &= ~DRAW_BIT_TEXTURE;
}

void draw_set_blend(bool on) { wanted.blend = on; }

void draw_set_blend_factors(DrawFactor source, DrawFactor destination)
{
    wanted.source = source;
    wanted.destination = destination;
}

void draw_set_depth_test(bool on) { wanted.depth_test = on; }
void draw_set_depth_function(DrawCompare function) { wanted.depth_function = function; }
void draw_set_depth_writes(bool on) { wanted.depth_writes = on; }
void draw_set_stencil_test(bool on) { wanted.stencil_test = on; }

void draw_set_stencil_function(DrawCompare function, int reference, unsigned mask)
{
    wanted.stencil_function = function;
    wanted.stencil_reference = reference;
    wanted.stencil_mask = mask;
}

void draw_set_stencil_action(DrawStencilAction action) { wanted.stencil_action = action; }
void draw_set_scissor_test(bool on) { wanted.scissor_test = on; }

void draw_set_scissor_box(int x, int y, int width, int height)
{
    const int box[4] = {x, y, width, height};
    std::copy(box, box + 4, wanted.scissor);
}

void draw_set_colour_writes(bool on) { wanted.colour_writes = on; }
void draw_set_smooth_polygons(bool on) { wanted.smooth_polygons = on; }
void draw_set_texturing(bool on) { wanted.texturing = on; }
void draw_bind_texture(int id) { wanted.texture = id; }
void draw_set_texture_mode(DrawTextureMode mode) { wanted.texture_mode = mode; }
void draw_set_texture_colour(const float colour[4]) { std::copy(colour, colour + 4, wanted.texture_colour); }
void draw_set_fog(bool on) { wanted.fog = on; }
void draw_set_fog_density(float density) { wanted.fog_density = density; }
void draw_set_fog_colour(const float colour[4]) { std::copy(colour, colour + 4, wanted.fog_colour); }
void draw_set_projection(const float m[16]) { std::copy(m, m + 16, wanted.projection); }
void draw_set_modelview(const float m[16]) { std::copy(m, m + 16, wanted.modelview); }

void draw_set_viewport(int x, int y, int width, int height)
{
    const int box[4] = {x, y, width, height};
    std::copy(box, box + 4, wanted.viewport);
}
