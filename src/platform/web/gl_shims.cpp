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

// The engine's polygons are convex: a fan draws them the same.
void web_begin(GLenum mode) { glBegin(mode == GL_POLYGON ? GL_TRIANGLE_FAN : mode); }

// Fixed-function OpenGL clamps vertex colours to 0..1; the emulation's
// shaders would carry 1.7 or -0.2 on to the blending.
static GLfloat unit(GLfloat value) { return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value; }

void web_color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { glColor4f(unit(r), unit(g), unit(b), unit(a)); }
void web_color3f(GLfloat r, GLfloat g, GLfloat b) { glColor4f(unit(r), unit(g), unit(b), 1.0f); }
void web_color3fv(const GLfloat* rgb) { web_color3f(rgb[0], rgb[1], rgb[2]); }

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

namespace {
struct ClientArray {
    GLint size = 0;
    GLsizei stride = 0;
    const unsigned char* data = nullptr;
};
ClientArray vertex_array, color_array, tex_coord_array;

void keep(ClientArray* array, GLint size, GLsizei stride, const void* pointer)
{
    array->size = size;
    array->stride = stride ? stride : static_cast<GLsizei>(size * sizeof(GLfloat));
    array->data = static_cast<const unsigned char*>(pointer);
}

const GLfloat* element(const ClientArray& array, GLint i)
{
    return reinterpret_cast<const GLfloat*>(array.data + static_cast<size_t>(i) * static_cast<size_t>(array.stride));
}
}  // namespace

void web_vertex_pointer(GLint size, GLenum, GLsizei stride, const void* pointer)
{
    keep(&vertex_array, size, stride, pointer);
}
void web_color_pointer(GLint size, GLenum, GLsizei stride, const void* pointer)
{
    keep(&color_array, size, stride, pointer);
}
void web_tex_coord_pointer(GLint size, GLenum, GLsizei stride, const void* pointer)
{
    keep(&tex_coord_array, size, stride, pointer);
}

void web_array_element(GLint i)
{
    if (color_array.data) {
        const GLfloat* c = element(color_array, i);
        web_color4f(c[0], c[1], c[2], color_array.size > 3 ? c[3] : 1.0f);
    }
    if (tex_coord_array.data) {
        const GLfloat* t = element(tex_coord_array, i);
        glTexCoord2f(t[0], t[1]);
    }
    const GLfloat* v = element(vertex_array, i);
    glVertex3f(v[0], v[1], v[2]);
}
