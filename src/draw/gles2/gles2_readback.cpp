// Clears, read-backs and the loading screen's picture on OpenGL ES 2.
#include "draw/gles2/es2_state.h"
#include "draw/gles2/frame_target.h"
#include "draw/gles2/gles2.h"
#include "draw/gles2/shaded_runs.h"
#include "platform/gl_window.h"

#include <cstring>
#include <string>
#include <vector>

// Gathers the requested buffers into one glClear, which obeys the scissor box and the write masks
// in force: a buffer whose writes are off keeps its contents.
void gles2_clear(unsigned buffers, const float colour[4])
{
    gles2_begin();
    GLbitfield mask = 0;
    if (buffers & DRAW_COLOUR_BUFFER) {
        // Goes through the setter so that the colour is recorded; the stencil read-back changes
        // the clear colour and has it restored from there.
        es2_set_clear_colour(colour);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (buffers & DRAW_DEPTH_BUFFER) mask |= GL_DEPTH_BUFFER_BIT;
    if (buffers & DRAW_STENCIL_BUFFER) {
        es2.ClearStencil(0);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    es2.Clear(mask);
}

void gles2_read_colour(int x, int y, int width, int height, unsigned char* rgb)
{
    gles2_begin();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // OpenGL ES 2 guarantees read-back as RGBA bytes, so the pixels arrive with alpha and are then
    // packed to three bytes. Pixel 2 moves from bytes 8 to 10 of rgba to bytes 6 to 8 of rgb, and
    // the caller's buffer needs width * height * 3 bytes.
    std::vector<unsigned char> rgba(count * 4);
    frame_target_read_colour(x, y, width, height, rgba.data());
    for (size_t i = 0; i < count; ++i) std::memcpy(rgb + i * 3, &rgba[i * 4], 3);
}

void gles2_read_depth(int x, int y, int width, int height, float* depth)
{
    gles2_begin();
    frame_target_read_depth(x, y, width, height, depth);
}

void gles2_read_stencil(int x, int y, int width, int height, unsigned char* stencil)
{
    gles2_begin();
    frame_target_read_stencil(x, y, width, height, stencil);
}

void gles2_finish()
{
    gles2_begin();
    es2.Finish();
}

// The picture's rows packed one after another, as OpenGL ES 2 takes them.
static std::vector<uint8_t> packed_rows(const DrawScreenPicture* p)
{
    // The source rows lie row_bytes apart, which may be more than the width * 4 bytes of pixels in
    // each. OpenGL ES 2 has no row length setting to skip the rest, hence the copy.
    const size_t row = static_cast<size_t>(p->width) * 4;
    std::vector<uint8_t> rows(row * static_cast<size_t>(p->height));
    for (int j = 0; j < p->height; ++j)
        std::memcpy(&rows[row * static_cast<size_t>(j)],
                    static_cast<const uint8_t*>(p->pixels) + static_cast<size_t>(j) * static_cast<size_t>(p->row_bytes),
                    row);
    return rows;
}

// A double-buffered ES 2 context has no front buffer to draw on: the
// picture goes into the frame over what it holds, and the frame to the
// window at once.
void gles2_picture_on_front(const DrawScreenPicture* p)
{
    gles2_begin();
    static GLuint picture = 0;
    static int picture_context = -1;
    // A texture name belongs to its context, so a changed context number means the old name is
    // gone and a new one is needed; within one context the same texture is filled again on each
    // call.
    if (picture_context != platform_context_number()) {
        es2.GenTextures(1, &picture);
        picture_context = platform_context_number();
    }
    es2.ActiveTexture(GL_TEXTURE0);
    es2.BindTexture(GL_TEXTURE_2D, picture);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    es2.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<uint8_t> rows = packed_rows(p);
    es2.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    es2.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p->width, p->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // From here to the draw the state is changed directly, past the record in es2_state, so
    // es2_restore_state can bring back the drawing's own values, texture binding included.
    for (GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_STENCIL_TEST, GL_SCISSOR_TEST}) es2.Disable(cap);
    es2.ColorMask(true, true, true, true);
    es2.Viewport(0, 0, p->window_width, p->window_height);
    float projection[16], identity[16];
    draw_ortho(projection, 0.0f, static_cast<float>(p->window_width), static_cast<float>(p->window_height), 0.0f,
               -1.0f, 1.0f);
    draw_identity(identity);
    // The zoom scales the size but not the position: x 100, width 320 and zoom 2 put the right
    // edge at 740.
    const float right = p->x + static_cast<float>(p->width) * p->zoom;
    const float bottom = p->y + static_cast<float>(p->height) * p->zoom;
    // Texture row 0 lies at p->y and the last row at bottom, matching the order in which the rows
    // were uploaded.
    const DrawVertex corners[4] = {{p->x, p->y, 0, 1, 1, 1, 1, 0, 0},
                                   {right, p->y, 0, 1, 1, 1, 1, 1, 0},
                                   {right, bottom, 0, 1, 1, 1, 1, 1, 1},
                                   {p->x, bottom, 0, 1, 1, 1, 1, 0, 1}};
    const Shading shading = {identity, projection, STAGE_REPLACE, true, {}, FOG_OFF, 0, 0, 0, {}};
    draw_shaded_run(GL_TRIANGLE_FAN, corners, 4, &shading);
    es2_restore_state();
    platform_swap_buffers();
}

static const char* es2_string(GLenum name)
{
    const char* text = reinterpret_cast<const char*>(es2.GetString(name));
    // GetString gives null on an error, and building a std::string from null is undefined.
    return text ? text : "";
}

const char* gles2_describe()
{
    gles2_begin();
    // Static so that the returned pointer outlives the call; the next call rewrites the text, so a
    // caller that keeps it has to copy it.
    static std::string line;
    line = std::string(es2_string(GL_RENDERER)) + " from " + es2_string(GL_VENDOR) + " ver " + es2_string(GL_VERSION) +
           "\n" + es2_string(GL_EXTENSIONS);
    return line.c_str();
}
