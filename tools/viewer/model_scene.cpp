/*
 * Poses one model as a single-mesh scene and works out a camera and two lamps that suit all its
 * frames. build_model_scene must run first: it sizes the vertex and face arrays, points the scene
 * at them and poses frame 0. pose_model_scene then rewrites the same vertices for each picture.
 * The checks end the program with a message, so later code can index the model table and its
 * frames without testing again.
 */
#include "viewer/model_scene.h"

#include "animation/mesh_ops.h"
#include "archive/archive.h"
#include "models/model.h"
#include "shell/log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

constexpr float CAMERA_FOV = 40.0f;

void check_model_file(const char* file_name)
{
    const int handle = data_open(file_name, "rb");
    if (handle < 0) fatal_errorf("karvel-view: no model file %s here or in Data", file_name);
    data_close(handle);
}

int find_viewer_model(const char* file_name)
{
    const int model = find_model(file_name);
    if (model >= 0) return model;
    std::string loaded;
    for (int i = 0; i < model_count; ++i) loaded += std::string(i ? ", " : "") + models[i].name;
    fatal_errorf("karvel-view: %s is not one of the models the demo loads (%s)", file_name, loaded.c_str());
}

void check_model_frames(int model, int first, int last)
{
    const int frames = models[model].header.num_frames;
    // Testing the two ends is enough, as callers pass first <= last. With 198 frames, 197 is the
    // highest that passes.
    if (first >= 0 && last < frames) return;
    if (first == last) fatal_errorf("karvel-view: %s has frames 0 to %d, not %d", models[model].name, frames - 1, first);
    fatal_errorf("karvel-view: %s has frames 0 to %d, not %d to %d", models[model].name, frames - 1, first, last);
}

struct Bounds {
    vec3 low, high;
};

static Bounds model_bounds(const Model* model)
{
    // The frames lie one after another in a single array, so one loop covers every vertex of every
    // frame. The bounds start from the first vertex, which must exist.
    const int count = model->header.num_frames * model->header.num_verts;
    Bounds b = {model->frames[0], model->frames[0]};
    for (int i = 1; i < count; ++i) {
        const vec3 p = model->frames[i];
        b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y), std::min(b.low.z, p.z)};
        b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y), std::max(b.high.z, p.z)};
    }
    return b;
}

// A lamp that lights the mesh and shows no glow or flare.
static void set_lamp(Light* light, vec3 position, float intensity)
{
    init_light(light);
    light->position = position;
    light->intensity = intensity;
    light->glow_size = 0.0f;
    light->flare_strength = 0.0f;
    light->lights_meshes = 1;
}

// The figure faces +z with y up. The camera stands front right at the
// height of the middle of every frame, far enough for all of them to fit
// the picture's height and width (the view squeezes y by 0.75 for 4:3);
// the key light comes from above beside the camera, a weaker fill from the
// back left.
static void frame_figure(ModelScene* s, Bounds b, float aspect)
{
    const vec3 middle = {(b.low.x + b.high.x) / 2, (b.low.y + b.high.y) / 2, (b.low.z + b.high.z) / 2};
    const float half_height = (b.high.y - b.low.y) / 2;
    // Half the diagonal of the footprint, so the width fits whichever way the figure is turned.
    const float half_width = std::hypot(b.high.x - b.low.x, b.high.z - b.low.z) / 2;
    const float spread = std::tan(CAMERA_FOV / 2 * std::numbers::pi_v<float> / 180);
    // The larger of the two distances wins, and half_width / 2 makes up for the figure's depth.
    // With half_height 24, half_width 16 and aspect 4/3, spread is 0.364, the height asks for 96.7
    // and the width for 33.0, so the distance is 104.7.
    const float distance = std::max(1.1f * half_height / (0.75f * spread), half_width / (aspect * spread)) + half_width / 2;
    const float turn = 0.6f;
    const vec3 eye = {middle.x - distance * std::sin(turn), middle.y, middle.z + distance * std::cos(turn)};
    init_camera(&s->camera);
    // The camera keeps its position with z mirrored, but not its direction. The direction's y is 0
    // because the eye is level with the middle.
    s->camera.position = {eye.x, eye.y, -eye.z};
    s->camera.direction = {middle.x - eye.x, 0.0f, middle.z - eye.z};
    s->camera.fov = CAMERA_FOV;
    s->camera.zmax = 4 * distance;
    s->camera.locks = CAMERA_LOCK_POSITION | CAMERA_LOCK_DIRECTION | CAMERA_LOCK_FOV | CAMERA_LOCK_ROLL;
    set_lamp(&s->lights[0], {eye.x - half_width, eye.y + 2 * half_height, eye.z}, 0.8f);
    set_lamp(&s->lights[1], {middle.x + 2 * distance, middle.y + half_height, middle.z - 2 * distance}, 0.35f);
}

// The scene holds pointers into s, so s must stay where it is and its vectors must keep their size
// while the scene is in use.
static void fill_model_scene(ModelScene* s)
{
    Scene* scene = &s->scene;
    init_scene(scene);
    scene->meshes = &s->mesh;
    scene->mesh_count = 1;
    scene->vertices = s->vertices.data();
    scene->vertex_count = static_cast<int>(s->vertices.size());
    scene->lights = s->lights;
    scene->light_count = 2;
    scene->camera = &s->camera;
    scene->fps = 10.0f;
    build_light_list(scene);
}

void build_model_scene(ModelScene* s, int model, float aspect)
{
    const Model* m = &models[model];
    s->model_name = m->name;
    s->vertices.resize(static_cast<size_t>(m->header.num_verts));
    for (Vertex& vertex : s->vertices) init_vertex(&vertex);
    s->faces.resize(static_cast<size_t>(m->header.num_tris));
    init_mesh(&s->mesh);
    std::snprintf(s->mesh.name, sizeof s->mesh.name, "%s", m->name);
    s->mesh.faces = s->faces.data();
    s->mesh.ambient = 1.3f;
    s->mesh.lit = 1;
    // Sets the lamps before fill_model_scene builds the light list.
    frame_figure(s, model_bounds(m), aspect);
    fill_model_scene(s);
    place_model_frame(s->model_name, &s->mesh, s->vertices.data(), 0.0f, 0, 0, 1.0f, true, false);
    // Normals depend on the vertex positions, so they are computed after each placement.
    compute_normals(&s->mesh, s->vertices.data());
}

void pose_model_scene(ModelScene* s, float t, int first, int last, float rate)
{
    place_model_frame(s->model_name, &s->mesh, s->vertices.data(), t, first, last, rate, false, false);
    compute_normals(&s->mesh, s->vertices.data());
}
