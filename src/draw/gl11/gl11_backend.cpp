/*
 * Fills the backend table by position, so the entries must keep the order of DrawBackend's fields.
 */
#include "draw/gl11/gl11.h"

const DrawBackend gl11_backend = {
    "fixed-function",    gl11_reset,          gl11_apply,          gl11_draw,
    gl11_clear,          gl11_read_colour,    gl11_read_depth,     gl11_read_stencil,
    gl11_finish,         gl11_upload_texture, gl11_texture_wrap,   gl11_texture_filters,
    gl11_copy_frame,     gl11_picture_on_front, gl11_describe,
};
