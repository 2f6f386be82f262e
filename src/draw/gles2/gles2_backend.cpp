/*
 * Fills the backend's function table by position, so the entries must stay in the order of
 * DrawBackend's fields.
 */
#include "draw/gles2/gles2.h"

const DrawBackend gles2_backend = {
    "shader",            gles2_reset,          gles2_apply,          gles2_draw,
    gles2_clear,         gles2_read_colour,    gles2_read_depth,     gles2_read_stencil,
    gles2_finish,        gles2_upload_texture, gles2_texture_wrap,   gles2_texture_filters,
    gles2_copy_frame,    gles2_picture_on_front, gles2_describe,
};
