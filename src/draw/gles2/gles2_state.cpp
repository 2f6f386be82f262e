// The drawing state on OpenGL ES 2: tests, blending and masks go to the
// context; texturing, fog and the matrices are the run programs' inputs.
#include "draw/gles2/es2_context.h"
#include "draw/gles2/es2_state.h"
#include "draw/gles2/frame_target.h"
#include "draw/gles2/gles2.h"
#include "draw/gles2/shaded_runs.h"
#include "platform/gl_window.h"

#include <algorithm>
#include <vector>
#include <cstdio>

// The platform_context_number() that gles2_begin last set up. While it still matches, gles2_begin
// returns at once; a different number means a new context, which is started from scratch.
static int started_context = -1;
static DrawState shading_state;   // the texturing, fog and matrices last applied

static void present() { frame_target_present(); }

// The frame follows the window's size.
static void follow_window()
{
    int width = 0, height = 0;
    platform_client_size(&width, &height);
    // While either side is zero the earlier frame target stays as it is, so none is opened with an
    // empty size.
    if (width > 0 && height > 0) frame_target_open(width, height);
}

// gles2_reset, gles2_apply, gles2_draw and the texture code's bind() all call this first, so
// whichever comes first in a context starts it. The number is stored before es2_start runs: a
// start that fails is reported once and not repeated for the same context.
void gles2_begin()
{
    if (started_context == platform_context_number()) return;
    started_context = platform_context_number();
    int width = 0, height = 0;
    platform_client_size(&width, &height);
    char error[160];
    // At least 1 x 1, since the client size can still be 0 here.
    if (!es2_start(std::max(width, 1), std::max(height, 1), error, sizeof error))
        std::fprintf(stderr, "%s\n", error);
    // The recorded names belong to the context before; with the records gone, record() generates
    // new ones in this context.
    gles2_forget_textures();
    es2.LineWidth(2.0f);
    platform_before_swap(present);
}

void gles2_reset()
{
    gles2_begin();
    follow_window();
}

static GLenum es2_factor(DrawFactor factor)
{
    // Indexed by the enum's value, so the order must follow DrawFactor; a new factor needs its
    // entry here.
    static const GLenum factors[] = {GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR};
    return factors[factor];
}

static GLenum es2_compare(DrawCompare compare)
{
    static const GLenum functions[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return functions[compare];
}

// Sends only the groups whose bit is set in changed; a field without its bit has no effect on the
// context.
static void apply_tests(const DrawState* s, unsigned changed)
{
    if (changed & DRAW_BIT_DEPTH_TEST) es2_set_enabled(CAP_DEPTH_TEST, s->depth_test);
    if (changed & DRAW_BIT_DEPTH_FUNCTION) es2.DepthFunc(es2_compare(s->depth_function));
    if (changed & DRAW_BIT_DEPTH_WRITES) es2_set_depth_mask(s->depth_writes);
    if (changed & DRAW_BIT_STENCIL_TEST) es2_set_enabled(CAP_STENCIL_TEST, s->stencil_test);
    if (changed & DRAW_BIT_STENCIL_FUNCTION)
        es2_set_stencil(es2_compare(s->stencil_function), s->stencil_reference, s->stencil_mask);
    if (changed & DRAW_BIT_STENCIL_ACTION) {
        // Every action but replace becomes keep. All three outcomes get the same action, so
        // replace also writes the reference where the stencil or depth test fails.
        const GLenum action = s->stencil_action == DRAW_STENCIL_REPLACE ? GL_REPLACE : GL_KEEP;
        es2_set_stencil_op(action, action, action);
    }
    if (changed & DRAW_BIT_SCISSOR_TEST) es2_set_enabled(CAP_SCISSOR_TEST, s->scissor_test);
    if (changed & DRAW_BIT_SCISSOR_BOX) es2_set_scissor(s->scissor[0], s->scissor[1], s->scissor[2], s->scissor[3]);
}

// Polygon smoothing has no counterpart in OpenGL ES 2: polygons keep hard
// edges, as Mesa's software rasteriser draws them anyway.
void gles2_apply(const DrawState* s, unsigned changed)
{
    gles2_begin();
    if (changed & DRAW_BIT_BLEND) es2_set_enabled(CAP_BLEND, s->blend);
    if (changed & DRAW_BIT_BLEND_FACTORS) es2_set_blend(es2_factor(s->source), es2_factor(s->destination));
    apply_tests(s, changed);
    if (changed & DRAW_BIT_COLOUR_WRITES) {
        const bool on = s->colour_writes;
        es2_set_colour_mask(on, on, on, on);
    }
    // A negative texture means none: the binding is left alone, and stage_of makes the next draw
    // untextured.
    if (changed & DRAW_BIT_TEXTURE && s->texture >= 0) es2_bind_texture(gles2_texture_name(s->texture));
    if (changed & DRAW_BIT_VIEWPORT) es2_set_viewport(s->viewport[0], s->viewport[1], s->viewport[2], s->viewport[3]);
    // The whole state is copied whatever changed says, because gles2_draw takes its matrices, fog
    // and texturing from this copy and has no bits to go by.
    shading_state = *s;
}

// Chooses the program variant for the texture environment. A mode other than blend or replace
// counts as modulate, and a missing texture wins over the mode.
static TextureStage stage_of(const DrawState* s)
{
    if (!s->texturing || s->texture < 0) return STAGE_UNTEXTURED;
    if (s->texture_mode == DRAW_TEXTURE_BLEND) return STAGE_BLEND;
    return s->texture_mode == DRAW_TEXTURE_REPLACE ? STAGE_REPLACE : STAGE_MODULATE;
}

// OpenGL keeps the environment and fog colours clamped to 0..1.
static void clamped(const float in[4], float out[4])
{
    for (int i = 0; i < 4; ++i) out[i] = std::clamp(in[i], 0.0f, 1.0f);
}

static GLenum es2_primitive(DrawPrimitive primitive)
{
    static const GLenum modes[] = {GL_TRIANGLES, GL_LINES, GL_TRIANGLE_FAN, GL_TRIANGLE_FAN};
    return modes[primitive];
}

// Quads as triangles 0 1 3 and 1 2 3 each, as the fixed-function driver
// splits them.
static std::vector<DrawVertex> quads_as_triangles(const DrawVertex* vertices, int count)
{
    // The second quad, vertices 4 to 7, becomes 4 5 7 and 5 6 7.
    static const int corners[6] = {0, 1, 3, 1, 2, 3};
    std::vector<DrawVertex> triangles;
    // Vertices left over after the last whole quad are dropped: a count of 10 gives two quads, so
    // 12 vertices, and the last two are not drawn.
    triangles.reserve(static_cast<size_t>(count / 4) * 6);
    for (int quad = 0; quad + 3 < count; quad += 4)
        for (int corner : corners) triangles.push_back(vertices[quad + corner]);
    return triangles;
}

void gles2_draw(DrawPrimitive primitive, const DrawVertex* vertices, int count)
{
    if (primitive == DRAW_QUADS) {
        const std::vector<DrawVertex> triangles = quads_as_triangles(vertices, count);
        gles2_draw(DRAW_TRIANGLES, triangles.data(), static_cast<int>(triangles.size()));
        return;
    }
    gles2_begin();
    const DrawState* s = &shading_state;
    // Shading points to the matrices instead of holding them, so shading_state must not change
    // before the run is drawn. Fog here is off or FOG_EXP2, whose program reads the density alone;
    // the start 0 and end 1 are only fillers.
    Shading shading = {s->modelview, s->projection, stage_of(s), false, {}, s->fog ? FOG_EXP2 : FOG_OFF,
                       s->fog_density, 0.0f, 1.0f, {}};
    // Asked only when texturing, because the id may be negative otherwise and record() would index
    // its table with it.
    if (shading.texture != STAGE_UNTEXTURED) shading.texture_alpha = gles2_texture_has_alpha(s->texture);
    clamped(s->texture_colour, shading.environment);
    clamped(s->fog_colour, shading.fog_colour);
    draw_shaded_run(es2_primitive(primitive), vertices, count, &shading);
}
