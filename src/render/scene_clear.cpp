#include "render/scene_clear.h"

#include "draw/draw.h"
#include "render/camera_view.h"
#include "render/faces.h"
#include "shell/frame.h"
#include "shell/settings.h"

void apply_fog(const Scene* scene)
{
    if (!(scene->face_flags & FACE_FOG)) {
        draw_set_fog(false);
        return;
    }
    draw_set_fog(true);
    draw_set_fog_density(scene->fog_density);
    draw_set_fog_colour(scene->fog_color);
}

// A polygon at half the far distance that fills a viewport of the screen's
// aspect; depth-tested and written like any face.
static void draw_backdrop(const Scene* scene, const Camera* camera)
{
    const float t = projection_scale(camera->fov);
    const float aspect = static_cast<float>(screen_width()) / static_cast<float>(screen_height());
    const float x = aspect / (2.0f * t), y = 1.0f / (2.0f * t);
    draw_bind_texture(scene->background_texture);
    const float xy[4] = {-x, -y, x, y}, uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float colour[4] = {1.0f, 1.0f, 1.0f, camera->fade};
    draw_rectangle(xy, -0.5f, uv, colour);
}

// The overlay is given in device coordinates, so the projection is the
// identity while it is drawn.
static void draw_trail(float trail, const float projection[16])
{
    float identity[16];
    draw_identity(identity);
    draw_set_projection(identity);
    fade_overlay(trail - 1.0f);
    draw_set_projection(projection);
}

void start_frame(const Scene* scene, const Camera* camera, const float projection[16])
{
    if (scene->background_texture != -1) {
        draw_clear(DRAW_DEPTH_BUFFER, 0.0f, 0.0f, 0.0f);
        draw_backdrop(scene, camera);
    } else if (scene->trail != 0.0f) {
        draw_trail(scene->trail, projection);
        draw_clear(DRAW_DEPTH_BUFFER, 0.0f, 0.0f, 0.0f);
    } else {
        const bool fog = scene->face_flags & FACE_FOG;
        draw_clear(DRAW_COLOUR_BUFFER | DRAW_DEPTH_BUFFER, fog ? scene->fog_color[0] : 0.0f,
                   fog ? scene->fog_color[1] : 0.0f, fog ? scene->fog_color[2] : 0.0f);
    }
}
