/*
 * Passes texture operations to the backend and then records the texture they left bound, so the
 * state cache matches the driver. A caller that wants another texture for its next draw has to
 * bind it after these calls.
 */
#include "draw/draw_backend.h"
#include "draw/draw_front.h"

void draw_upload_texture(int id, int width, int height, const uint8_t* rgba, DrawWrap wrap)
{
    draw_backend()->upload_texture(id, width, height, rgba, wrap);
    draw_note_bound_texture(id);
}

void draw_texture_wrap(int id, DrawWrap wrap)
{
    draw_backend()->texture_wrap(id, wrap);
    draw_note_bound_texture(id);
}

void draw_texture_filters(int id, DrawFilter minify, DrawFilter magnify)
{
    draw_backend()->texture_filters(id, minify, magnify);
    draw_note_bound_texture(id);
}

static void copy_frame(int id, int x, int y, int width, int height, bool into)
{
    // Sent before the copy; the note after it must come last, since this apply may itself bind a
    // different texture.
    draw_apply_state();
    draw_backend()->copy_frame(id, x, y, width, height, into);
    draw_note_bound_texture(id);
}

void draw_copy_frame_to_texture(int id, int x, int y, int width, int height)
{
    copy_frame(id, x, y, width, height, false);
}

void draw_copy_frame_into_texture(int id, int x, int y, int width, int height)
{
    copy_frame(id, x, y, width, height, true);
}
