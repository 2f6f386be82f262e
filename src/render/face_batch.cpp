#include "render/face_batch.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

long long draws_total = 0;

BatchState default_batch_state(int texture)
{
    return {texture, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true, false, false, {0.0f, 0.0f, 0.0f}, false, false};
}

static bool same_state(const BatchState& a, const BatchState& b)
{
    return a.texture == b.texture && a.source == b.source && a.destination == b.destination &&
           a.depth_writes == b.depth_writes && a.depth_always == b.depth_always &&
           a.texture_blend == b.texture_blend && a.blend_colour[0] == b.blend_colour[0] &&
           a.blend_colour[1] == b.blend_colour[1] && a.blend_colour[2] == b.blend_colour[2] &&
           a.black_fog == b.black_fog && a.lines == b.lines;
}

struct Run {
    BatchState state;
    std::vector<BatchVertex> vertices;
};

// What OpenGL has been told. A texture of -2 is "on, whatever is bound";
// bound is -2 while the bound texture is not known.
struct AppliedState {
    BatchState state;
    int bound;
    float fog_colour[4];
};

static AppliedState applied;
static Run base;
static bool base_open = false;
static std::vector<Run> follows;
static size_t follows_used = 0;
static bool follows_after_add = false;    // some follow a base pass that only added
static bool follows_after_other = false;  // some follow a base pass of another kind

static void apply_texture(const BatchState& s)
{
    const bool on = s.texture != -1, was_on = applied.state.texture != -1;
    if (on && !was_on) glEnable(GL_TEXTURE_2D);
    if (!on && was_on) glDisable(GL_TEXTURE_2D);
    if (on && s.texture >= 0 && applied.bound != s.texture) {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(s.texture));
        applied.bound = s.texture;
    }
}

static void apply_environment(const BatchState& s)
{
    const BatchState& a = applied.state;
    if (s.texture_blend != a.texture_blend)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, s.texture_blend ? GL_BLEND : GL_MODULATE);
    if (s.blend_colour[0] != a.blend_colour[0] || s.blend_colour[1] != a.blend_colour[1] ||
        s.blend_colour[2] != a.blend_colour[2]) {
        const float colour[4] = {s.blend_colour[0], s.blend_colour[1], s.blend_colour[2], 1.0f};
        const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const bool cleared = s.blend_colour[0] == 0.0f && s.blend_colour[1] == 0.0f && s.blend_colour[2] == 0.0f;
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, cleared ? none : colour);
    }
}

static void apply_state(const BatchState& s)
{
    BatchState& a = applied.state;
    apply_texture(s);
    if (s.source != a.source || s.destination != a.destination) glBlendFunc(s.source, s.destination);
    if (s.depth_writes != a.depth_writes) glDepthMask(s.depth_writes ? GL_TRUE : GL_FALSE);
    if (s.depth_always != a.depth_always) glDepthFunc(s.depth_always ? GL_ALWAYS : GL_LEQUAL);
    apply_environment(s);
    if (s.black_fog != a.black_fog) {
        const float black[4] = {0.0f, 0.0f, 0.0f, applied.fog_colour[3]};
        glFogfv(GL_FOG_COLOR, s.black_fog ? black : applied.fog_colour);
    }
    a = s;
}

static void draw_run(const Run& run)
{
    if (run.vertices.empty()) return;
    apply_state(run.state);
    const BatchVertex* v = run.vertices.data();
    const GLsizei stride = sizeof(BatchVertex);
    glVertexPointer(3, GL_FLOAT, stride, &v->x);
    glColorPointer(4, GL_FLOAT, stride, &v->r);
    glTexCoordPointer(2, GL_FLOAT, stride, &v->u);
    glDrawArrays(run.state.lines ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(run.vertices.size()));
    ++draws_total;
}

static void flush_base()
{
    if (base_open) draw_run(base);
    base.vertices.clear();
    base_open = false;
}

static void flush_follows()
{
    flush_base();
    for (size_t i = 0; i < follows_used; ++i) {
        draw_run(follows[i]);
        follows[i].vertices.clear();
    }
    follows_used = 0;
    follows_after_add = follows_after_other = false;
}

void flush_batch() { flush_follows(); }

void begin_batch(const float fog_colour[4])
{
    applied.state = default_batch_state(-2);
    applied.bound = -2;
    for (int i = 0; i < 4; ++i) applied.fog_colour[i] = fog_colour[i];
    base.vertices.clear();
    base_open = false;
    follows_used = 0;
    follows_after_add = follows_after_other = false;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

// A base pass that does not only replace (or only add) would change what
// the waiting follow passes are drawn over.
static bool must_draw_follows(BaseKind kind)
{
    if (follows_used == 0) return false;
    if (follows_after_other || kind == BASE_OTHER) return true;
    return kind == BASE_REPLACE && follows_after_add;
}

static BatchVertex* room(std::vector<BatchVertex>* vertices, size_t count)
{
    const size_t at = vertices->size();
    vertices->resize(at + count);
    return vertices->data() + at;
}

BatchVertex* batch_base(const BatchState* state, BaseKind kind)
{
    if (must_draw_follows(kind)) flush_follows();
    if (base_open && !same_state(base.state, *state)) flush_base();
    if (!base_open) {
        base.state = *state;
        base_open = true;
    }
    return room(&base.vertices, state->lines ? 2 : 3);
}

BatchVertex* batch_follow(const BatchState* state, BaseKind kind)
{
    follows_after_add = follows_after_add || kind == BASE_ADD;
    follows_after_other = follows_after_other || kind == BASE_OTHER;
    for (size_t i = 0; i < follows_used; ++i)
        if (same_state(follows[i].state, *state)) return room(&follows[i].vertices, 3);
    if (follows_used == follows.size()) follows.emplace_back();
    Run& run = follows[follows_used++];
    run.state = *state;
    return room(&run.vertices, 3);
}

void end_batch()
{
    flush_follows();
    apply_state(default_batch_state(applied.bound));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
