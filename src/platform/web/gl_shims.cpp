#define KARVEL_GL_SHIMS_INSIDE
#include "platform/web/gl_shims.h"

#include "platform/web/web_js.h"

#include <vector>

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// The engine's texture names, index = its name, value = WebGL's.
static std::vector<GLuint> texture_names;
static std::vector<bool> npot_textures;  // by the engine's name
static GLuint bound_name = 0;
static int pack_alignment = 4;

static bool power_of_two(GLsizei n) { return n > 0 && (n & (n - 1)) == 0; }
static bool bound_npot() { return bound_name < npot_textures.size() && npot_textures[bound_name]; }

// What fixed-function OpenGL keeps as current. The emulation lays out a
// primitive's vertex data by the calls of its first vertex, so a colour
// given once before four vertices put every later vertex out of step (the
// end screen's backdrop and the glows' sprites came out as stray slivers);
// and it keeps no texture coordinate outside glBegin. Here every vertex
// goes to it with the current colour and texture coordinate.
static bool inside_begin = false;
static GLfloat current_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
static GLfloat current_uv[2] = {0.0f, 0.0f};

// The engine's polygons are convex: a fan draws them the same.
void web_begin(GLenum mode)
{
    inside_begin = true;
    glBegin(mode == GL_POLYGON ? GL_TRIANGLE_FAN : mode);
}

void web_end()
{
    inside_begin = false;
    glEnd();
}

// Fixed-function OpenGL clamps vertex colours to 0..1; the emulation's
// shaders would carry 1.7 or -0.2 on to the blending.
static GLfloat unit(GLfloat value) { return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }

void web_color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    const GLfloat colour[4] = {unit(r), unit(g), unit(b), unit(a)};
    for (int i = 0; i < 4; ++i) current_colour[i] = colour[i];
    if (!inside_begin) glColor4f(colour[0], colour[1], colour[2], colour[3]);
}
void web_color4fv(const GLfloat* rgba) { web_color4f(rgba[0], rgba[1], rgba[2], rgba[3]); }
void web_color3f(GLfloat r, GLfloat g, GLfloat b) { web_color4f(r, g, b, 1.0f); }
void web_color3fv(const GLfloat* rgb) { web_color3f(rgb[0], rgb[1], rgb[2]); }

void web_tex_coord2f(GLfloat u, GLfloat v)
{
    current_uv[0] = u;
    current_uv[1] = v;
}
void web_tex_coord2fv(const GLfloat* uv) { web_tex_coord2f(uv[0], uv[1]); }

void web_vertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    glColor4f(current_colour[0], current_colour[1], current_colour[2], current_colour[3]);
    glTexCoord2f(current_uv[0], current_uv[1]);
    glVertex3f(x, y, z);
}
void web_vertex2f(GLfloat x, GLfloat y) { web_vertex3f(x, y, 0.0f); }
void web_vertex2i(GLint x, GLint y) { web_vertex3f(static_cast<GLfloat>(x), static_cast<GLfloat>(y), 0.0f); }

void web_get_floatv(GLenum name, GLfloat* out)
{
    if (name == GL_CURRENT_COLOR) {
        for (int i = 0; i < 4; ++i) out[i] = current_colour[i];
        return;
    }
    if (name == GL_CURRENT_TEXTURE_COORDS) {
        const GLfloat uv[4] = {current_uv[0], current_uv[1], 0.0f, 1.0f};
        for (int i = 0; i < 4; ++i) out[i] = uv[i];
        return;
    }
    glGetFloatv(name, out);
}

void web_bind_texture(GLenum target, GLuint name)
{
    if (name >= texture_names.size()) texture_names.resize(name + 1, 0);
    if (texture_names[name] == 0) glGenTextures(1, &texture_names[name]);
    bound_name = name;
    glBindTexture(target, texture_names[name]);
}

static GLenum unsized_format(GLint internal_format, GLenum format)
{
    if (internal_format == GL_RGB || internal_format == 3 || internal_format == GL_RGB8) return GL_RGB;
    if (internal_format == GL_RGBA || internal_format == 4 || internal_format == GL_RGBA8) return GL_RGBA;
    return format;
}

void web_tex_image_2d(GLenum target, GLint level, GLint internal_format, GLsizei width, GLsizei height,
                      GLint border, GLenum format, GLenum type, const void* pixels)
{
    // WebGL wants the internal format to be the format of the pixels given.
    const GLenum wanted = unsized_format(internal_format, format);
    // WebGL 1 samples a texture whose sides are not powers of two only when
    // it is clamped at the edges and has no mipmaps; otherwise it is black.
    if (level == 0) {
        if (bound_name >= npot_textures.size()) npot_textures.resize(bound_name + 1, false);
        npot_textures[bound_name] = !power_of_two(width) || !power_of_two(height);
        if (npot_textures[bound_name]) {
            glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
    }
    glTexImage2D(target, level, static_cast<GLint>(wanted), width, height, border, wanted == format ? format : wanted,
                 type, pixels);
}

void web_tex_parameteri(GLenum target, GLenum name, GLint value)
{
    if (value == GL_CLAMP) value = GL_CLAMP_TO_EDGE;
    const bool wrap = name == GL_TEXTURE_WRAP_S || name == GL_TEXTURE_WRAP_T;
    if (wrap && bound_npot()) value = GL_CLAMP_TO_EDGE;
    const bool mipmapped = value == GL_NEAREST_MIPMAP_NEAREST || value == GL_LINEAR_MIPMAP_NEAREST ||
                           value == GL_NEAREST_MIPMAP_LINEAR || value == GL_LINEAR_MIPMAP_LINEAR;
    if (name == GL_TEXTURE_MIN_FILTER && mipmapped && bound_npot()) value = GL_LINEAR;
    glTexParameteri(target, name, value);
}

void web_pixel_storei(GLenum name, GLint value)
{
    if (name == GL_PACK_ALIGNMENT) pack_alignment = value;
    glPixelStorei(name, value);
}

// WebGL reads colours as RGBA only; the engine's screenshots want RGB rows
// padded to the pack alignment.
static void read_rgb(GLint x, GLint y, GLsizei width, GLsizei height, unsigned char* out)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack_alignment);
    const size_t row = (static_cast<size_t>(width) * 3 + static_cast<size_t>(pack_alignment) - 1) /
                       static_cast<size_t>(pack_alignment) * static_cast<size_t>(pack_alignment);
    for (GLsizei j = 0; j < height; ++j)
        for (GLsizei i = 0; i < width; ++i)
            for (int c = 0; c < 3; ++c)
                out[static_cast<size_t>(j) * row + static_cast<size_t>(i) * 3 + static_cast<size_t>(c)] =
                    rgba[(static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)) * 4 +
                         static_cast<size_t>(c)];
}

void web_read_pixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels)
{
    if (format == GL_DEPTH_COMPONENT && type == GL_FLOAT) {
        karvel_read_depth(x, y, width, height, static_cast<float*>(pixels));
        return;
    }
    if (format == GL_STENCIL_INDEX && type == GL_UNSIGNED_BYTE) {
        karvel_read_stencil(x, y, width, height, static_cast<unsigned char*>(pixels));
        return;
    }
    if (format == GL_RGB && type == GL_UNSIGNED_BYTE) {
        read_rgb(x, y, width, height, static_cast<unsigned char*>(pixels));
        return;
    }
    glReadPixels(x, y, width, height, format, type, pixels);
}

// One colour buffer, one kind of shading (smooth), no lighting: nothing to do.
void web_no_buffer_choice(GLenum) {}
void web_color_material(GLenum, GLenum) {}
void web_shade_model(GLenum) {}

// WebGL's finish waits for the browser's GPU process to draw everything
// queued, and the page can prepare nothing meanwhile. Nothing here needs it:
// every read-back waits for the drawing it reads on its own.
void web_finish() {}

TextureEnvironment texture_environment = {false, false, {0.0f, 0.0f, 0.0f, 0.0f}};

void web_enable(GLenum cap)
{
    if (cap == GL_TEXTURE_2D) texture_environment.texturing = true;
    glEnable(cap);
}

void web_disable(GLenum cap)
{
    if (cap == GL_TEXTURE_2D) texture_environment.texturing = false;
    glDisable(cap);
}

void web_tex_envi(GLenum target, GLenum name, GLint value)
{
    if (target == GL_TEXTURE_ENV && name == GL_TEXTURE_ENV_MODE) texture_environment.blend = value == GL_BLEND;
    glTexEnvi(target, name, value);
}

// GL keeps the environment colour clamped to 0..1.
void web_tex_envfv(GLenum target, GLenum name, const GLfloat* values)
{
    if (target == GL_TEXTURE_ENV && name == GL_TEXTURE_ENV_COLOR)
        for (int i = 0; i < 4; ++i) texture_environment.colour[i] = unit(values[i]);
    glTexEnvfv(target, name, values);
}
