// Included before every source file of the browser build. WebGL differs
// from the desktop's OpenGL in a few calls the engine makes: texture names
// must come from glGenTextures (the engine names its textures 0, 1, 2, ...),
// texture formats are the unsized ones, GL_CLAMP is gone, depth and stencil
// cannot be read back, there is one colour buffer, and colours are not
// clamped to 0..1 before they reach the fragments. These wrappers take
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
void web_color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void web_color3f(GLfloat r, GLfloat g, GLfloat b);
void web_color3fv(const GLfloat* rgb);
void web_bind_texture(GLenum target, GLuint name);
void web_tex_image_2d(GLenum target, GLint level, GLint internal_format, GLsizei width, GLsizei height,
                      GLint border, GLenum format, GLenum type, const void* pixels);
void web_tex_parameteri(GLenum target, GLenum name, GLint value);
void web_read_pixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels);
void web_pixel_storei(GLenum name, GLint value);
void web_no_buffer_choice(GLenum buffer);
void web_color_material(GLenum face, GLenum mode);
void web_shade_model(GLenum mode);
// The emulation has client arrays for glDrawArrays but no glArrayElement:
// the pointers are kept here and each element becomes its colour, texture
// coordinate and vertex calls (float arrays, as the renderer's batches).
void web_vertex_pointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void web_color_pointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void web_tex_coord_pointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void web_array_element(GLint i);

#ifndef KARVEL_GL_SHIMS_INSIDE
#define glBegin web_begin
#define glColor4f web_color4f
#define glColor3f web_color3f
#define glColor3fv web_color3fv
#define glBindTexture web_bind_texture
#define glTexImage2D web_tex_image_2d
#define glTexParameteri web_tex_parameteri
#define glReadPixels web_read_pixels
#define glPixelStorei web_pixel_storei
#define glDrawBuffer web_no_buffer_choice
#define glReadBuffer web_no_buffer_choice
#define glColorMaterial web_color_material
#define glShadeModel web_shade_model
#define glVertexPointer web_vertex_pointer
#define glColorPointer web_color_pointer
#define glTexCoordPointer web_tex_coord_pointer
#define glArrayElement web_array_element
#endif
