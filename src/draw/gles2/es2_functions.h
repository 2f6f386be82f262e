// The OpenGL ES 2 entry points the shader drawing calls, looked up through
// the platform when the context is made: a desktop process also links the
// fixed-function library, whose names they would otherwise clash with.
#pragma once

// Has to stand before the includes: with it at 0 the Khronos header declares the function pointer
// types but no gl... functions. Code that includes only this header therefore cannot call
// glDrawArrays directly by mistake; it has to go through es2.DrawArrays.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

// The single list of entry points, each row pairing a function pointer type with the name less its
// gl prefix. It is expanded twice: into the fields of Es2Functions and into the lookups of
// load_es2_functions. The row for Clear becomes the field "PFNGLCLEARPROC Clear;" and a lookup of
// "glClear" stored in es2.Clear. One new row is thus enough to make a function callable, but it
// also makes it required, since one failed lookup makes the whole load fail. Every row but the
// last needs its closing backslash.
#define ES2_FUNCTIONS(X)                                                   \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                               \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                 \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                     \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                     \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                           \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                   \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                       \
    X(PFNGLBUFFERDATAPROC, BufferData)                                     \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)             \
    X(PFNGLCLEARPROC, Clear)                                               \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                     \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf)                                   \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                 \
    X(PFNGLCOLORMASKPROC, ColorMask)                                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                               \
    X(PFNGLCOPYTEXIMAGE2DPROC, CopyTexImage2D)                             \
    X(PFNGLCOPYTEXSUBIMAGE2DPROC, CopyTexSubImage2D)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                               \
    X(PFNGLCREATESHADERPROC, CreateShader)                                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                             \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                       \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                       \
    X(PFNGLDISABLEPROC, Disable)                                           \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)         \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                     \
    X(PFNGLENABLEPROC, Enable)                                             \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)           \
    X(PFNGLFINISHPROC, Finish)                                             \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                 \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                     \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                           \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                   \
    X(PFNGLGETERRORPROC, GetError)                                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                       \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                 \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                         \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                   \
    X(PFNGLGETSTRINGPROC, GetString)                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                     \
    X(PFNGLLINEWIDTHPROC, LineWidth)                                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                   \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                   \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                     \
    X(PFNGLSCISSORPROC, Scissor)                                           \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                 \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                   \
    X(PFNGLSTENCILMASKPROC, StencilMask)                                   \
    X(PFNGLSTENCILOPPROC, StencilOp)                                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                     \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                               \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                       \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                       \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                       \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                     \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                   \
    X(PFNGLVIEWPORTPROC, Viewport)

// One pointer for each row of the list, with the type GL gives that function, so the compiler
// checks arguments as it would for a direct call. The global es2 starts zeroed, and calling
// through it before load_es2_functions has succeeded may jump to a null pointer. After a failed
// load the entries before the missing one are filled, the missing one is null, and those after it
// keep what they held before.
struct Es2Functions {
// Takes the same two parameters as the lookup macro, because the list passes type and name to
// whichever macro it is given; the type is used here and ignored there. It is undefined right
// after use, so it does not leak into files that include this header.
#define ES2_FIELD(type, name) type name;
    ES2_FUNCTIONS(ES2_FIELD)
#undef ES2_FIELD
};

// Filled by load_es2_functions; called as es2.DrawArrays(...).
extern Es2Functions es2;

// Looks every entry point up in the current context. False, with the name
// of the first one missing in missing (room bytes), when one is not there.
bool load_es2_functions(char* missing, int room);
