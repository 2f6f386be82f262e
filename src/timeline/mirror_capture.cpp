/*
 * Renders the scene small and copies that square of the frame into the mirror's texture.
 */
#include "draw/draw.h"
#include "render/render_scene.h"
#include "shell/frame.h"
#include "timeline/transitions.h"

void capture_mirror(Scene* scene, float local_time, int mirror_texture)
{
    // Must match the size of the rectangle copied below.
    set_viewport_size(128, 128);
    render_scene(scene, false, local_time, true);
    draw_finish();
    draw_texture_wrap(mirror_texture, DRAW_CLAMP);
    draw_texture_filters(mirror_texture, DRAW_NEAREST, DRAW_LINEAR);
    draw_set_texture_mode(DRAW_MODULATE);
    draw_copy_frame_to_texture(mirror_texture, 0, 0, 128, 128);
}
