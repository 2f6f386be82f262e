/*
 * Runs one render from start to end: check the input, set up camera and projection, start the
 * frame, pose the copies, light, transform and draw them, then put the shared state back. Data
 * flows through render_buffers, where each step works on what the one before left there. The depth
 * function, projection and viewport size are changed or restored here, so a new exit has to undo
 * whatever was set before it.
 */
#include "render/render_scene.h"

#include "animation/spline.h"
#include "draw/draw.h"
#include "models/model.h"
#include "render/camera_view.h"
#include "render/faces.h"
#include "render/glow_pass.h"
#include "render/lighting.h"
#include "render/render_buffers.h"
#include "render/render_stats.h"
#include "render/scene_clear.h"
#include "shell/frame.h"
#include "shell/settings.h"

#include <algorithm>

// The working copies of the scene's vertices and lights, posed by their
// keys. The scene's own arrays are never written.
static void copy_and_animate(const Scene* scene, float time)
{
    // Both copies rely on check_render_input having held the counts to the buffer sizes.
    std::copy(scene->vertices, scene->vertices + scene->vertex_count, render_buffers.vertices);
    std::copy(scene->lights, scene->lights + scene->light_count, render_buffers.lights);
    for (int m = 0; m < scene->mesh_count; ++m)
        if (scene->meshes[m].key_count != -1)
            animate_mesh(scene, &scene->meshes[m], render_buffers.vertices, time, scene->fps);
    // A second pass over the meshes, so that paths are applied to vertices already posed by the
    // mesh keys.
    for (int m = 0; m < scene->mesh_count; ++m)
        if (scene->meshes[m].path_key_count != -1)
            animate_model_path(&scene->meshes[m], render_buffers.vertices, time, scene->fps);
}

static void draw_geometry(const Scene* scene, const Camera* camera, bool use_camera, int width, int height)
{
    light_meshes(scene, render_buffers.vertices, render_buffers.lights);
    const ViewTransform view =
        use_camera ? camera_view(camera, width, height) : scale_only_view(camera, width, height);
    // Lighting needs scene space and must be done by now. The lights are transformed along with
    // the vertices, and the glows below use these transformed lights.
    apply_view(&view, render_buffers.vertices, scene->vertex_count, render_buffers.lights, scene->light_count);
    draw_scene_faces(scene, render_buffers.vertices, camera->fade);
    draw_set_fog(false);
    draw_light_glows(scene, render_buffers.lights, scene->light_count, camera, render_buffers.projection);
}

void render_scene(Scene* scene, bool keep_frame, float time, bool use_camera)
{
    check_render_input(scene);
    const int width = viewport_width(), height = viewport_height();
    Camera shaken;
    const Camera* camera = set_up_camera(scene, time, &shaken);
    build_projection(render_buffers.projection, camera->fov, width, height);
    push_projection(render_buffers.projection, width, height);
    // This exit leaves the frame, the face counts and the frame time untouched, but still has to
    // take back the projection pushed above.
    if (!camera_drawable(camera)) {
        pop_projection();
        restore_viewport_size();
        return;
    }
    apply_fog(scene);
    face_counter = 0;
    // Set before start_frame, so a backdrop is drawn under the same depth function as the faces.
    if (scene->depth_always) draw_set_depth_function(DRAW_ALWAYS);
    if (!keep_frame) start_frame(scene, camera, render_buffers.projection);
    copy_and_animate(scene, time);
    draw_geometry(scene, camera, use_camera, width, height);
    draw_set_depth_function(DRAW_LEQUAL);
    faces_drawn_total += face_counter;
    pop_projection();
    // Renders into a smaller viewport are left out, so that they do not cut the measured frame
    // time short.
    if (width == screen_width() && height == screen_height()) {
        record_frame_time();
        if (settings.statistics) draw_statistics(scene, camera);
    }
    restore_viewport_size();
}
