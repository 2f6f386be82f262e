// The fixed-function pipeline's state, piece by piece.
#include "draw/gl11/gl11.h"

// A value outside the listed factors leaves the switch and becomes GL_ONE, so glBlendFunc still
// gets a valid enum.
static GLenum gl_factor(DrawFactor factor)
{
    switch (factor) {
    case DRAW_ZERO: return GL_ZERO;
    case DRAW_ONE: return GL_ONE;
    case DRAW_SRC_ALPHA: return GL_SRC_ALPHA;
    case DRAW_ONE_MINUS_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case DRAW_ONE_MINUS_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
    }
    return GL_ONE;
}

// The DrawCompare value is the index into the table, so the table's order has to follow the enum:
// index 0 gives GL_NEVER, index 3 GL_LEQUAL, index 7 GL_ALWAYS. There is no range check, so a new
// enumerator needs its entry here at the same position.
static GLenum gl_compare(DrawCompare compare)
{
    static const GLenum functions[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return functions[compare];
}

// Modulation is the fallback for each mode other than blend and replace.
static GLint gl_texture_mode(DrawTextureMode mode)
{
    if (mode == DRAW_TEXTURE_BLEND) return GL_BLEND;
    if (mode == DRAW_TEXTURE_REPLACE) return GL_REPLACE;
    return GL_MODULATE;
}

static void set_enabled(GLenum capability, bool on)
{
    if (on) glEnable(capability);
    else glDisable(capability);
}

// glLoadMatrixf replaces the top matrix of the selected stack and reads m column by column. The
// mode goes back to GL_MODELVIEW so that matrix calls made later do not land on the projection by
// accident.
static void load_matrix(GLenum mode, const float m[16])
{
    glMatrixMode(mode);
    glLoadMatrixf(m);
    glMatrixMode(GL_MODELVIEW);
}

// Sets what gl11_apply has no bit for, so these values hold until something else changes them.
void gl11_reset()
{
    glDrawBuffer(GL_BACK);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glPointSize(3.0f);
    glLineWidth(2.0f);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // With GL_EXP2 the fog factor is exp(-(density * distance)^2): a density of 0.5 at distance 2
    // leaves exp(-1), about 37 percent of the fragment's own colour. The density itself arrives
    // through apply_fog.
    glFogi(GL_FOG_MODE, GL_EXP2);
}

static void apply_tests(const DrawState* s, unsigned changed)
{
    if (changed & DRAW_BIT_DEPTH_TEST) set_enabled(GL_DEPTH_TEST, s->depth_test);
    if (changed & DRAW_BIT_DEPTH_FUNCTION) glDepthFunc(gl_compare(s->depth_function));
    if (changed & DRAW_BIT_DEPTH_WRITES) glDepthMask(s->depth_writes ? GL_TRUE : GL_FALSE);
    if (changed & DRAW_BIT_STENCIL_TEST) set_enabled(GL_STENCIL_TEST, s->stencil_test);
    if (changed & DRAW_BIT_STENCIL_FUNCTION)
        glStencilFunc(gl_compare(s->stencil_function), s->stencil_reference, s->stencil_mask);
    if (changed & DRAW_BIT_STENCIL_ACTION) {
        // One action serves all three outcomes (stencil test failed, depth test failed, both
        // passed), so replacing writes the stencil reference even where the fragment itself is
        // rejected.
        const GLenum action = s->stencil_action == DRAW_STENCIL_REPLACE ? GL_REPLACE : GL_KEEP;
        glStencilOp(action, action, action);
    }
    if (changed & DRAW_BIT_SCISSOR_TEST) set_enabled(GL_SCISSOR_TEST, s->scissor_test);
    if (changed & DRAW_BIT_SCISSOR_BOX) glScissor(s->scissor[0], s->scissor[1], s->scissor[2], s->scissor[3]);
}

static void apply_texturing(const DrawState* s, unsigned changed)
{
    if (changed & DRAW_BIT_TEXTURING) set_enabled(GL_TEXTURE_2D, s->texturing);
    if (changed & DRAW_BIT_TEXTURE) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(s->texture));
    if (changed & DRAW_BIT_TEXTURE_MODE) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, gl_texture_mode(s->texture_mode));
    // Of the three modes gl_texture_mode can give, only GL_BLEND uses this colour.
    if (changed & DRAW_BIT_TEXTURE_COLOUR) glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, s->texture_colour);
}

static void apply_fog(const DrawState* s, unsigned changed)
{
    if (changed & DRAW_BIT_FOG) set_enabled(GL_FOG, s->fog);
    if (changed & DRAW_BIT_FOG_DENSITY) glFogf(GL_FOG_DENSITY, s->fog_density);
    if (changed & DRAW_BIT_FOG_COLOUR) glFogfv(GL_FOG_COLOR, s->fog_colour);
}

// Sends only the groups whose bit is set in changed; for the others the context keeps its earlier
// value. A field of s that differs from the context without its bit set therefore has no effect on
// drawing.
void gl11_apply(const DrawState* s, unsigned changed)
{
    if (changed & DRAW_BIT_BLEND) set_enabled(GL_BLEND, s->blend);
    if (changed & DRAW_BIT_BLEND_FACTORS) glBlendFunc(gl_factor(s->source), gl_factor(s->destination));
    apply_tests(s, changed);
    if (changed & DRAW_BIT_COLOUR_WRITES) {
        const GLboolean on = s->colour_writes ? GL_TRUE : GL_FALSE;
        glColorMask(on, on, on, on);
    }
    if (changed & DRAW_BIT_SMOOTH_POLYGONS) set_enabled(GL_POLYGON_SMOOTH, s->smooth_polygons);
    apply_texturing(s, changed);
    apply_fog(s, changed);
    if (changed & DRAW_BIT_PROJECTION) load_matrix(GL_PROJECTION, s->projection);
    if (changed & DRAW_BIT_MODELVIEW) load_matrix(GL_MODELVIEW, s->modelview);
    if (changed & DRAW_BIT_VIEWPORT) glViewport(s->viewport[0], s->viewport[1], s->viewport[2], s->viewport[3]);
}
