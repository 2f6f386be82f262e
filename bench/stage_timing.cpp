/*
 * Draws one frame of a scene while a running mark splits the elapsed time into stages without gaps
 * between them. The working copies in render_buffers carry the data along: they are filled from
 * the scene, posed, lit, moved by the view transform and then drawn, so the stages cannot be
 * reordered. Times are added to the caller's array, which therefore has to start at zero.
 */
#include "stage_timing.h"

#include "animation/spline.h"
#include "draw/draw.h"
#include "render/camera_view.h"
#include "render/faces.h"
#include "render/glow_pass.h"
#include "render/lighting.h"
#include "render/render_buffers.h"
#include "render/scene_clear.h"
#include "shell/frame.h"


#include <algorithm>
#include <chrono>

const char* const stage_names[STAGE_COUNT] = {
    "camera and clear", "copy and key animation", "vertex lighting", "view transform", "face passes",
    "glows and flares",
};

bool stage_is_software(int stage)
{
    return stage == STAGE_COPY_AND_ANIMATE || stage == STAGE_LIGHTING || stage == STAGE_VIEW;
}

double bench_clock()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Adds the time since *mark to seconds[stage] and moves the mark.
static void lap(double* mark, double seconds[], int stage)
{
    // One clock reading both ends this stage and starts the next: with the mark at 2.0 and now at
    // 2.5, the stage gains 0.5 and the mark becomes 2.5.
    const double now = bench_clock();
    seconds[stage] += now - *mark;
    *mark = now;
}

static void copy_and_animate(const Scene* scene, float t)
{
    std::copy(scene->vertices, scene->vertices + scene->vertex_count, render_buffers.vertices);
    std::copy(scene->lights, scene->lights + scene->light_count, render_buffers.lights);
    // Only a key_count of exactly -1 skips a mesh; a count of 0 still reaches animate_mesh.
    for (int m = 0; m < scene->mesh_count; ++m)
        if (scene->meshes[m].key_count != -1)
            animate_mesh(scene, &scene->meshes[m], render_buffers.vertices, t, scene->fps);
}

void render_in_stages(Scene* scene, float t, double seconds[STAGE_COUNT])
{
    const int width = viewport_width(), height = viewport_height();
    // Work queued before the call is finished first, or the first stage would be charged for it.
    draw_finish();
    double mark = bench_clock();
    Camera copy;
    const Camera* camera = set_up_camera(scene, t, &copy);
    build_projection(render_buffers.projection, camera->fov, width, height);
    push_projection(render_buffers.projection, width, height);
    apply_fog(scene);
    face_counter = 0;
    start_frame(scene, camera, render_buffers.projection);
    draw_finish();
    lap(&mark, seconds, STAGE_CAMERA_AND_CLEAR);
    copy_and_animate(scene, t);
    lap(&mark, seconds, STAGE_COPY_AND_ANIMATE);
    light_meshes(scene, render_buffers.vertices, render_buffers.lights);
    lap(&mark, seconds, STAGE_LIGHTING);
    const ViewTransform view = camera_view(camera, width, height);
    apply_view(&view, render_buffers.vertices, scene->vertex_count, render_buffers.lights, scene->light_count);
    lap(&mark, seconds, STAGE_VIEW);
    draw_scene_faces(scene, render_buffers.vertices, camera->fade);
    draw_finish();
    lap(&mark, seconds, STAGE_FACES);
    draw_set_fog(false);
    draw_light_glows(scene, render_buffers.lights, scene->light_count, camera, render_buffers.projection);
    draw_finish();
    lap(&mark, seconds, STAGE_GLOWS);
    // Undoes push_projection after the last lap, so its cost counts towards no stage.
    pop_projection();
    restore_viewport_size();
}
