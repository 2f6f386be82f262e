// Included before every source file of the browser build. WebGL differs
// from the desktop's OpenGL in a few calls the engine makes: texture names
// must come from glGenTextures (the engine names its textures 0, 1, 2, ...),
// texture formats are the unsized ones, GL_CLAMP is gone, depth and stencil
// cannot be read back, there is one colour buffer, colours are not
// clamped to 0..1 before they reach the fragments, and every vertex between
// glBegin and glEnd must bring the same kinds of data (the current colour
// and texture coordinate are not kept, nor read back). These wrappers take
// the desktop's calls and do the WebGL equivalent.
#pragma once

#include <GL/gl.h>

#include <bit>

// Emscripten's C++ library predates std::bit_cast; the compiler has it.
#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

void web_begin(GLenum mode);
void web_end();
void web_color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void web_color4fv(const GLfloat* rgba);
void web_color3f(GLfloat r, GLfloat g, GLfloat b);
void web_color3fv(const GLfloat* rgb);
void web_tex_coord2f(GLfloat u, GLfloat v);
void web_tex_coord2fv(const GLfloat* uv);
void web_vertex3f(GLfloat x, GLfloat y, GLfloat z);
void web_vertex2f(GLfloat x, GLfloat y);
void web_vertex2i(GLint x, GLint y);
void web_get_floatv(GLenum name, GLfloat* out);
void web_bind_texture(GLenum target, GLuint name);
void web_tex_image_2d(GLenum target, GLint level, GLint internal_format, GLsizei width, GLsizei height,
                      GLint border, GLenum format, GLenum type, const void* pixels);
void web_tex_parameteri(GLenum target, GLenum name, GLint value);
void web_read_pixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels);
void web_pixel_storei(GLenum name, GLint value);
void web_no_buffer_choice(GLenum buffer);
void web_color_material(GLenum face, GLenum mode);
void web_shade_model(GLenum mode);
void web_finish();
// Texturing and the texture environment as the engine set them, for the
// face batch's runs, which are drawn with a shader of the platform's own.
void web_enable(GLenum cap);
void web_disable(GLenum cap);
void web_tex_envi(GLenum target, GLenum name, GLint value);
void web_tex_envfv(GLenum target, GLenum name, const GLfloat* values);

#ifndef KARVEL_GL_SHIMS_INSIDE
#define glBegin web_begin
#define glEnd web_end
#define glColor4f web_color4f
#define glColor4fv web_color4fv
#define glColor3f web_color3f
#define glColor3fv web_color3fv
#define glTexCoord2f web_tex_coord2f
#define glTexCoord2fv web_tex_coord2fv
#define glVertex3f web_vertex3f
#define glVertex2f web_vertex2f
#define glVertex2i web_vertex2i
#define glGetFloatv web_get_floatv
#define glBindTexture web_bind_texture
#define glTexImage2D web_tex_image_2d
#define glTexParameteri web_tex_parameteri
#define glReadPixels web_read_pixels
#define glPixelStorei web_pixel_storei
#define glDrawBuffer web_no_buffer_choice
#define glReadBuffer web_no_buffer_choice
#define glColorMaterial web_color_material
#define glShadeModel web_shade_model
#define glFinish web_finish
#define glEnable web_enable
#define glDisable web_disable
#define glTexEnvi web_tex_envi
#define glTexEnvfv web_tex_envfv
#endif

// What web_enable, web_disable and the texture environment calls recorded.
struct TextureEnvironment {
    bool texturing;    // GL_TEXTURE_2D enabled
    bool blend;        // GL_BLEND environment (else modulate)
    float colour[4];   // GL_TEXTURE_ENV_COLOR
};
extern TextureEnvironment texture_environment;
