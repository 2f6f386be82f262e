/*
 * Clears, reads back and describes the frame through OpenGL 1.1, and draws a picture directly on
 * the front buffer.
 */
#include "draw/gl11/gl11.h"

#include <string>

void gl11_clear(unsigned buffers, const float colour[4])
{
    GLbitfield mask = 0;
    if (buffers & DRAW_COLOUR_BUFFER) {
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (buffers & DRAW_DEPTH_BUFFER) mask |= GL_DEPTH_BUFFER_BIT;
    if (buffers & DRAW_STENCIL_BUFFER) {
        glClearStencil(0);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
}

static void read(int x, int y, int width, int height, GLenum format, GLenum type, void* out)
{
    // Rows are packed tightly: three RGB pixels take 9 bytes, which an alignment of 4 would pad to
    // 12. The default of 4 is put back afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, format, type, out);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

void gl11_read_colour(int x, int y, int width, int height, unsigned char* rgb)
{
    read(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void gl11_read_depth(int x, int y, int width, int height, float* depth)
{
    read(x, y, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth);
}

void gl11_read_stencil(int x, int y, int width, int height, unsigned char* stencil)
{
    read(x, y, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil);
}

void gl11_finish() { glFinish(); }

// Straight onto the front buffer, whatever the drawing state; all of it is
// put back.
void gl11_picture_on_front(const DrawScreenPicture* p)
{
    // Pixel storage is client state with a stack of its own, hence the second push; each push
    // needs its pop below.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_VIEWPORT_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Pixels from glDrawPixels pass through these stages like any other fragments.
    const GLenum off[] = {GL_DEPTH_TEST, GL_TEXTURE_2D, GL_BLEND, GL_STENCIL_TEST, GL_FOG,
                          GL_LIGHTING, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_DITHER};
    for (GLenum cap : off) glDisable(cap);
    glViewport(0, 0, p->window_width, p->window_height);
    glDrawBuffer(GL_FRONT);
    const float w = static_cast<float>(p->window_width), h = static_cast<float>(p->window_height);
    // Maps window pixels to -1 to 1 with y turned over: in a 640 x 480 window, (320, 120) becomes
    // (0, 0.5).
    glRasterPos2f(-1.0f + 2.0f * p->x / w, 1.0f - 2.0f * p->y / h);
    // The negative vertical zoom draws the rows downwards, as the first one is the top.
    glPixelZoom(p->zoom, -p->zoom);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Counted in pixels of 4 bytes, so row_bytes has to be a multiple of 4.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, p->row_bytes / 4);
    glDrawPixels(p->width, p->height, GL_RGBA, GL_UNSIGNED_BYTE, p->pixels);
    glFlush();
    glPopClientAttrib();
    glPopAttrib();
}

static const char* gl_string(GLenum name)
{
    // glGetString returns null on an error, and a std::string must not be built from null.
    const char* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

const char* gl11_describe()
{
    // Static so that the returned pointer outlives the call; the next call overwrites the text.
    static std::string line;
    line = std::string(gl_string(GL_RENDERER)) + " from " + gl_string(GL_VENDOR) + " ver " + gl_string(GL_VERSION) +
           "\n" + gl_string(GL_EXTENSIONS);
    return line.c_str();
}
