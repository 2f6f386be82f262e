// The OpenGL ES 2 state the shader drawing set, kept as it was set: the
// frame's own passes change it and put it back from here, without asking
// the context (a query in a browser waits for everything queued).
#pragma once

#include "draw/gles2/es2_functions.h"

enum Es2Cap { CAP_DEPTH_TEST, CAP_BLEND, CAP_STENCIL_TEST, CAP_SCISSOR_TEST, CAP_COUNT };

struct Es2State {
    bool enabled[CAP_COUNT];
    GLint viewport[4];
    GLint scissor[4];
    bool colour_mask[4];
    bool depth_mask;
    GLenum stencil_function;
    GLint stencil_reference;
    GLuint stencil_mask;
    GLenum stencil_fail, stencil_depth_fail, stencil_pass;
    GLuint stencil_write_mask;
    GLenum blend_source, blend_destination;
    GLuint texture;              // bound to unit 0
    GLfloat clear_colour[4];
};

extern Es2State es2_state;

void es2_set_enabled(Es2Cap cap, bool on);
void es2_set_viewport(GLint x, GLint y, GLint width, GLint height);
void es2_set_scissor(GLint x, GLint y, GLint width, GLint height);
void es2_set_colour_mask(bool red, bool green, bool blue, bool alpha);
void es2_set_stencil(GLenum function, GLint reference, GLuint mask);
void es2_set_stencil_op(GLenum fail, GLenum depth_fail, GLenum pass);
void es2_set_stencil_write_mask(GLuint mask);
void es2_set_blend(GLenum source, GLenum destination);
void es2_set_depth_mask(bool on);
void es2_set_clear_colour(const GLfloat rgba[4]);
void es2_bind_texture(GLuint texture);
// GL's initial state, in the mirror and in the context.
void es2_reset_state();
// Sets the context to the mirror again.
void es2_restore_state();
