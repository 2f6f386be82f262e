/*
 * Keeps a copy of the context's state beside the context itself. Each setter writes the value to
 * es2_state and passes it on to GL at once, with no test for an unchanged value. Code that calls
 * es2 directly changes the context alone, and es2_restore_state then brings back what the setters
 * last recorded. Program, buffer and framebuffer bindings are not in the copy, so whoever changes
 * those must put them back separately.
 */
#include "draw/gles2/es2_state.h"

Es2State es2_state;

// Indexed by Es2Cap, so the order must match that enum.
static const GLenum CAP_NAMES[CAP_COUNT] = {GL_DEPTH_TEST, GL_BLEND, GL_STENCIL_TEST, GL_SCISSOR_TEST};

static void apply_cap(Es2Cap cap)
{
    if (es2_state.enabled[cap])
        es2.Enable(CAP_NAMES[cap]);
    else
        es2.Disable(CAP_NAMES[cap]);
}

void es2_set_enabled(Es2Cap cap, bool on)
{
    es2_state.enabled[cap] = on;
    apply_cap(cap);
}

void es2_set_viewport(GLint x, GLint y, GLint width, GLint height)
{
    es2_state.viewport[0] = x, es2_state.viewport[1] = y, es2_state.viewport[2] = width, es2_state.viewport[3] = height;
    es2.Viewport(x, y, width, height);
}

void es2_set_scissor(GLint x, GLint y, GLint width, GLint height)
{
    es2_state.scissor[0] = x, es2_state.scissor[1] = y, es2_state.scissor[2] = width, es2_state.scissor[3] = height;
    es2.Scissor(x, y, width, height);
}

void es2_set_colour_mask(bool red, bool green, bool blue, bool alpha)
{
    bool* m = es2_state.colour_mask;
    m[0] = red, m[1] = green, m[2] = blue, m[3] = alpha;
    es2.ColorMask(red, green, blue, alpha);
}

void es2_set_stencil(GLenum function, GLint reference, GLuint mask)
{
    es2_state.stencil_function = function;
    es2_state.stencil_reference = reference;
    es2_state.stencil_mask = mask;
    es2.StencilFunc(function, reference, mask);
}

void es2_set_stencil_op(GLenum fail, GLenum depth_fail, GLenum pass)
{
    es2_state.stencil_fail = fail;
    es2_state.stencil_depth_fail = depth_fail;
    es2_state.stencil_pass = pass;
    es2.StencilOp(fail, depth_fail, pass);
}

// This mask also limits what a clear of the stencil buffer changes, not only what drawing writes.
void es2_set_stencil_write_mask(GLuint mask)
{
    es2_state.stencil_write_mask = mask;
    es2.StencilMask(mask);
}

void es2_set_blend(GLenum source, GLenum destination)
{
    es2_state.blend_source = source;
    es2_state.blend_destination = destination;
    es2.BlendFunc(source, destination);
}

void es2_set_depth_mask(bool on)
{
    es2_state.depth_mask = on;
    es2.DepthMask(on);
}

void es2_set_clear_colour(const GLfloat rgba[4])
{
    for (int i = 0; i < 4; ++i) es2_state.clear_colour[i] = rgba[i];
    es2.ClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void es2_bind_texture(GLuint texture)
{
    es2_state.texture = texture;
    es2.BindTexture(GL_TEXTURE_2D, texture);
}

// Writes each recorded field to the context without comparing, as the context may hold anything
// after a pass. A field added to Es2State needs its line here too, or a pass's change to it would
// stay.
void es2_restore_state()
{
    const Es2State& s = es2_state;
    for (int cap = 0; cap < CAP_COUNT; ++cap) apply_cap(static_cast<Es2Cap>(cap));
    es2.Viewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    es2.Scissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
    es2.ColorMask(s.colour_mask[0], s.colour_mask[1], s.colour_mask[2], s.colour_mask[3]);
    es2.DepthMask(s.depth_mask);
    es2.StencilFunc(s.stencil_function, s.stencil_reference, s.stencil_mask);
    es2.StencilOp(s.stencil_fail, s.stencil_depth_fail, s.stencil_pass);
    es2.StencilMask(s.stencil_write_mask);
    es2.BlendFunc(s.blend_source, s.blend_destination);
    es2.ClearColor(s.clear_colour[0], s.clear_colour[1], s.clear_colour[2], s.clear_colour[3]);
    // Unit 0 is selected before binding because the recorded texture is the one on that unit; with
    // another unit active the bind would go there.
    es2.ActiveTexture(GL_TEXTURE0);
    es2.BindTexture(GL_TEXTURE_2D, s.texture);
}

void es2_reset_state()
{
    // The values are matched to the fields of Es2State by position, so a field added or moved
    // there must be added or moved here. The viewport and scissor become empty boxes, so they need
    // real sizes before anything can be drawn; es2_start sets both right after opening the frame.
    es2_state = {{false, false, false, false}, {0, 0, 0, 0}, {0, 0, 0, 0}, {true, true, true, true}, true,
                 GL_ALWAYS, 0, 0xffffffffu, GL_KEEP, GL_KEEP, GL_KEEP, 0xffffffffu, GL_ONE, GL_ZERO, 0,
                 {0.0f, 0.0f, 0.0f, 0.0f}};
    es2_restore_state();
}
