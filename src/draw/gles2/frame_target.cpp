/*
 * Holds the frame in textures and carries it to the window or to the caller's memory. A pass runs
 * in a fixed order: cover binds the destination and sets up the quad, a program is chosen,
 * draw_quad draws, and finish_pass binds the frame again and restores the recorded state. Passes
 * call es2 directly rather than the setters of es2_state, so that the record still holds the
 * drawing's own state for finish_pass. Depth and stencil are drawn into a second colour texture,
 * which leaves the frame's colour untouched.
 */
#include "draw/gles2/frame_target.h"

#include "draw/gles2/es2_state.h"
#include "draw/gles2/programs.h"

#include <cstddef>
#include <vector>

#ifndef GL_DEPTH_STENCIL_ATTACHMENT
#define GL_DEPTH_STENCIL_ATTACHMENT 0x821A
#endif

// A nonzero frame marks the target as built: frame_target_close returns at once without it. The
// quad's buffer does not depend on the size and outlives a resize.
struct FrameTarget {
    int width, height;
    GLuint colour, depth_stencil, read_colour;
    GLuint frame, read, stencil_read;   // framebuffers: the frame, a colour of its own, that colour with the frame's stencil
    GLuint quad;
};

static FrameTarget target;

// OpenGL ES 2 samples textures whose sides are not powers of two, such as 800 x 600, only with
// clamped edges and no mipmap filter; nearest filtering also keeps each texel exact. The new
// texture stays bound, which frame_target_open undoes at its end.
static GLuint make_texture(GLenum format, GLenum type, int width, int height)
{
    GLuint texture = 0;
    es2.GenTextures(1, &texture);
    es2.BindTexture(GL_TEXTURE_2D, texture);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    es2.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, type, nullptr);
    return texture;
}

// WebGL takes depth and stencil at one attachment, OpenGL ES 2 at two.
static GLuint make_framebuffer(GLuint colour, GLuint depth_stencil)
{
    GLuint framebuffer = 0;
    es2.GenFramebuffers(1, &framebuffer);
    es2.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    es2.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    // Without depth and stencil the colour attachment is all there is; the depth pass needs this,
    // since it samples the depth texture while drawing here.
    if (!depth_stencil) return framebuffer;
    es2.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_stencil, 0);
    // A context that does not know the combined attachment reports an error, and reading it here
    // also clears it. The texture is then attached at the two separate points instead.
    if (es2.GetError() == GL_NO_ERROR && es2.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return framebuffer;
    es2.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_stencil, 0);
    es2.FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_stencil, 0);
    return framebuffer;
}

void frame_target_close()
{
    if (!target.frame) return;
    const GLuint textures[] = {target.colour, target.depth_stencil, target.read_colour};
    es2.DeleteTextures(3, textures);
    const GLuint framebuffers[] = {target.frame, target.read, target.stencil_read};
    es2.DeleteFramebuffers(3, framebuffers);
    // Zeroes the eight fields before quad, by position, and keeps the buffer for the next
    // frame_target_open.
    target = {0, 0, 0, 0, 0, 0, 0, 0, target.quad};
}

// Clears the quad as well, unlike frame_target_close, because the buffer went with its context.
void frame_target_forget() { target = {}; }

bool frame_target_open(int width, int height)
{
    if (target.frame && target.width == width && target.height == height) {
        es2.BindFramebuffer(GL_FRAMEBUFFER, target.frame);
        return true;
    }
    frame_target_close();
    target.width = width;
    target.height = height;
    target.colour = make_texture(GL_RGBA, GL_UNSIGNED_BYTE, width, height);
    target.depth_stencil = make_texture(GL_DEPTH_STENCIL_OES, GL_UNSIGNED_INT_24_8_OES, width, height);
    target.read_colour = make_texture(GL_RGBA, GL_UNSIGNED_BYTE, width, height);
    target.read = make_framebuffer(target.read_colour, 0);
    target.stencil_read = make_framebuffer(target.read_colour, target.depth_stencil);
    // Made last, so the frame is the framebuffer left bound for the drawing, and the one the next
    // line checks.
    target.frame = make_framebuffer(target.colour, target.depth_stencil);
    const bool complete = es2.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!target.quad) {
        // A strip of two triangles covering clip space from -1 to 1, so the quad fills whatever
        // viewport cover has set.
        static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        es2.GenBuffers(1, &target.quad);
        es2.BindBuffer(GL_ARRAY_BUFFER, target.quad);
        es2.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        es2.BindBuffer(GL_ARRAY_BUFFER, 0);
    }
    es2.BindTexture(GL_TEXTURE_2D, es2_state.texture);
    return complete;
}

// Draws the pass over the box of framebuffer (everything with no box),
// with the program in use and the state as the caller set it.
static void cover(GLuint framebuffer, const GLint* box)
{
    es2.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // With the depth test off GL writes no depth either, so a pass into stencil_read leaves the
    // frame's depth as it was.
    es2.Disable(GL_DEPTH_TEST);
    es2.Disable(GL_BLEND);
    es2.ColorMask(true, true, true, true);
    if (box) {
        es2.Viewport(box[0], box[1], box[2], box[3]);
        es2.Enable(GL_SCISSOR_TEST);
        // The scissor keeps a clear inside the box too, which the viewport alone would not do.
        es2.Scissor(box[0], box[1], box[2], box[3]);
    } else {
        es2.Viewport(0, 0, target.width, target.height);
        es2.Disable(GL_SCISSOR_TEST);
    }
    es2.BindBuffer(GL_ARRAY_BUFFER, target.quad);
    es2.EnableVertexAttribArray(0);
    es2.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

static void draw_quad()
{
    es2.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Back to the frame and the state the drawing had.
static void finish_pass()
{
    es2.DisableVertexAttribArray(0);
    es2.BindBuffer(GL_ARRAY_BUFFER, 0);
    es2.UseProgram(0);
    es2.BindFramebuffer(GL_FRAMEBUFFER, target.frame);
    es2_restore_state();
}

static void use_picture_pass(FramePass pass, GLuint picture)
{
    const PassProgram* p = pass_program(pass);
    es2.UseProgram(p->program);
    es2.Uniform2f(p->size, static_cast<GLfloat>(target.width), static_cast<GLfloat>(target.height));
    es2.Uniform1i(p->picture, 0);
    es2.ActiveTexture(GL_TEXTURE0);
    es2.BindTexture(GL_TEXTURE_2D, picture);
}

void frame_target_present()
{
    // Framebuffer 0 is the window's own buffer.
    cover(0, nullptr);
    es2.Disable(GL_STENCIL_TEST);
    use_picture_pass(PASS_COPY, target.colour);
    draw_quad();
    finish_pass();
}

static void read_rgba(const GLint* box, unsigned char* rgba)
{
    // Four-byte pixels make each row a multiple of 4 bytes, so this alignment adds no padding
    // between rows.
    es2.PixelStorei(GL_PACK_ALIGNMENT, 4);
    es2.ReadPixels(box[0], box[1], box[2], box[3], GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Reads whichever framebuffer is bound, so it relies on the frame being bound, as
// frame_target_open and finish_pass leave it.
void frame_target_read_colour(int x, int y, int width, int height, unsigned char* rgba)
{
    const GLint box[] = {x, y, width, height};
    read_rgba(box, rgba);
}

void frame_target_read_depth(int x, int y, int width, int height, float* depths)
{
    const GLint box[] = {x, y, width, height};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<unsigned char> pixels(count * 4);
    cover(target.read, box);
    es2.Disable(GL_STENCIL_TEST);
    use_picture_pass(PASS_DEPTH, target.depth_stencil);
    draw_quad();
    // Has to come before finish_pass, which binds the frame in place of the framebuffer just
    // drawn.
    read_rgba(box, pixels.data());
    finish_pass();
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = &pixels[i * 4];
        // Red, green and blue hold the depth as a 24-bit number, highest byte first. Bytes 255,
        // 255, 255 give 16777215 / 16777215 = 1.0, and 128, 0, 0 give 8388608 / 16777215, about
        // 0.5.
        depths[i] = static_cast<float>((p[0] * 65536.0 + p[1] * 256.0 + p[2]) / 16777215.0);
    }
}

// One draw per bit of the stencil, each adding its bit's value to red
// where the stencil has that bit.
void frame_target_read_stencil(int x, int y, int width, int height, unsigned char* stencil)
{
    const GLint box[] = {x, y, width, height};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<unsigned char> pixels(count * 4);
    cover(target.stencil_read, box);
    es2.ClearColor(0, 0, 0, 0);
    es2.Clear(GL_COLOR_BUFFER_BIT);
    es2.Enable(GL_STENCIL_TEST);
    es2.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // The stencil being read is the frame's own, so both the kept operations and the zero write
    // mask leave it unchanged.
    es2.StencilMask(0);
    es2.Enable(GL_BLEND);
    // Adds each draw to what is there. A stencil value of 5 passes for bits 1 and 4, so red
    // gathers 1/255 + 4/255 and reads back as 5.
    es2.BlendFunc(GL_ONE, GL_ONE);
    const PassProgram* p = pass_program(PASS_FLAT);
    es2.UseProgram(p->program);
    for (GLuint bit = 1; bit < 256; bit <<= 1) {
        const GLfloat colour[4] = {static_cast<GLfloat>(bit) / 255.0f, 0, 0, 0};
        es2.Uniform4fv(p->colour, 1, colour);
        // The bit is both reference and mask, so the test compares that bit alone and passes where
        // it is set. The loop makes eight draws, from bit 1 to bit 128.
        es2.StencilFunc(GL_EQUAL, static_cast<GLint>(bit), bit);
        draw_quad();
    }
    read_rgba(box, pixels.data());
    finish_pass();
    for (size_t i = 0; i < count; ++i) stencil[i] = pixels[i * 4];
}
