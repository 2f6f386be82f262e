/*
 * Loads a landscape scene and appends a warp tube, three father figures and the 160 lights of two
 * balls to the arrays allocated for it. The totals in night.counts link the steps: they tell where
 * the next mesh or light goes, so the room is checked before anything is appended and the counts
 * are published after the last addition. The two balls' flight paths are found among the file's
 * object keys and kept as index ranges. night_init has to run before night_scene can return a
 * scene.
 */
#include "parts/night.h"
#include "parts/night_state.h"
#include "parts/part_log.h"
#include "parts/part_memory.h"
#include "parts/warp_tube.h"

#include "animation/mesh_ops.h"
#include "archive/archive.h"
#include "models/model.h"
#include "scene/scene_loader.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/random.h"

#include <cmath>
#include <cstdio>

NightState night = {};

namespace {

const char* const SCENE_FILE = "lightball.3ds";

// The records are allocated once for this scene; the file, the warp tube and
// the three fathers share them.
const SceneCapacity CAPACITY = {15, 2662, 2084, 161, 22, 346, 0};

const char* const LANDSCAPE[] = {"night1", "night2", "night3", "night4", "night5"};

// The warp tube: a ring of 16 columns around a vertical axis, from just above
// the fathers' heads up into the sky.
const float WARP_RADIUS = 10.0f;
const float WARP_X = -120.0f;
const float WARP_Z = 78.0f;
const float WARP_BOTTOM = 114.0f;
const float WARP_TOP = 340.0f;

// The file's records plus everything the part appends must fit the arrays.
void check_capacity()
{
    // Each father gets his own copy of the model's faces and vertices, so its counts are
    // multiplied by three.
    const ModelFileHeader& father = part_model(SCENE_FILE, FATHER_MODEL).header;
    const SceneCounts added = {1 + NIGHT_FATHERS, NIGHT_WARP_FACES + NIGHT_FATHERS * father.num_tris,
                               NIGHT_WARP_VERTICES + NIGHT_FATHERS * father.num_verts, NIGHT_BALL_LIGHTS, 0, 0, 0};
    check_part_room(&night, added, "the warp tube and the three fathers");
    if (night.counts.key_count < 2) fatal_errorf("%s: no key paths for the light balls", SCENE_FILE);
}

void set_up_file_meshes(Scene* scene)
{
    shade_part_meshes(&night, 0.4f, 0, 0);
    // The landscape carries its own night colours in its textures.
    for (const char* name : LANDSCAPE) {
        // Mesh and faces each carry a lit flag, so both are cleared.
        Mesh* mesh = &scene->meshes[find_mesh(scene, name)];
        mesh->lit = 0;
        for (int f = 0; f < mesh->face_count; ++f) mesh->faces[f].lit = 0;
    }
}

// For lights that are only seen: they light no mesh and have no intensity, just a flare and a
// glow.
void set_flare(Light* light, float strength, float glow, float r, float g, float b, int texture)
{
    light->intensity = 0.0f;
    light->flare_strength = strength;
    light->glow_size = glow;
    light->color[0] = r;
    light->color[1] = g;
    light->color[2] = b;
    light->lights_meshes = 0;
    light->flare_texture = texture;
}

// The counterpart of set_flare: it lights meshes within its range and has no glow of its own.
void set_ball_light(Light* light, float intensity, float r, float g, float b, float full, float end)
{
    light->intensity = intensity;
    light->glow_size = 0.0f;
    light->color[0] = r;
    light->color[1] = g;
    light->color[2] = b;
    light->lights_meshes = 1;
    light->range_full = full;
    light->range_end = end;
}

void set_up_lights(Scene* scene)
{
    // The file's own light is a small local light near the ground.
    if (night.n0 > 0) {
        // Only when the file brought a light is index 0 the file's own.
        Light* light = &scene->lights[0];
        light->lights_meshes = 1;
        light->range_full = 100.0f;
        light->range_end = 250.0f;
        light->glow_size = 0.0f;
    }
    // Each ball takes 80 lights, indices 0 to 78 for flares and 79 for the light that reaches the
    // meshes. The first ball has 59 white flares and 20 blue ones, the second 20 red ones and 59
    // with negative strength.
    for (int k = 0; k < NIGHT_BALL_FLARES; ++k) {
        if (k < NIGHT_WHITE_FLARES)
            set_flare(first_ball(k), 1.0f, 7.0f, 1, 1, 1, 0);
        else
            set_flare(first_ball(k), 1.7f, 1.3f, 0, 0, 1, 2);
    }
    set_ball_light(first_ball(NIGHT_BALL_FLARES), 2.0f, 0.8f, 0.8f, 1.0f, 400.0f, 700.0f);
    for (int k = 0; k < NIGHT_BALL_FLARES; ++k) {
        if (k < NIGHT_RED_FLARES)
            set_flare(second_ball(k), 1.7f, 7.0f, 1, 0, 0, 2);
        else
            set_flare(second_ball(k), -1.0f, 7.0f, 1, 1, 1, 0);
    }
    set_ball_light(second_ball(NIGHT_BALL_FLARES), 1.2f, 1.0f, 0.0f, 0.0f, 200.0f, 400.0f);
}

// The tube stands upright through (WARP_X, WARP_Z), its columns 1/8 pi
// apart.
vec3 warp_column_end(int k, int end)
{
    // Sixteen steps of PI / 8 close the circle: k = 4 gives a quarter turn, x = -110 and z = 78.
    float angle = static_cast<float>(k) / 8.0f * PI;
    float x = std::sin(angle) * WARP_RADIUS + WARP_X;
    float z = std::cos(angle) * WARP_RADIUS + WARP_Z;
    return {x, end ? WARP_TOP : WARP_BOTTOM, z};
}

void append_fathers()
{
    for (int i = 0; i < NIGHT_FATHERS; ++i) {
        // The current mesh count is the index the new mesh will get, so it is noted before
        // count_part_mesh adds the mesh.
        night.fathers[i] = night.counts.mesh_count;
        Mesh* mesh = next_part_mesh(&night, FATHERS[i].mesh);
        mesh->lit = 1;
        place_model_frame(FATHER_MODEL, mesh, night.vertices, 0.0f, 0, 39, 7.0f, true, true);
        mesh->ambient = 0.4f;
        count_part_mesh(&night, mesh);
    }
}

} // namespace

// Walks once through the keys, stopping at each change between zero and positive frames. Frames 0
// 0 0 5 9 0 0 4 8 give ka = 2, kb = 4, kc = 6 and kd = 8, so each path begins with the last zero
// key before it. An empty list gives four zeros.
NightKeyRuns scan_ball_paths(const ObjectKey* keys, int count)
{
    NightKeyRuns runs = {0, 0, 0, 0};
    if (count < 1) return runs;
    const int last = count - 1;
    int i = 0;
    auto zero = [&](int k) { return keys[k].frame == 0.0f; };
    auto later = [&](int k) { return keys[k].frame > 0.0f; };
    if (zero(0))
        while (i < last && zero(i + 1)) ++i;
    runs.ka = i;
    while (i < last && later(i + 1)) ++i;
    runs.kb = i;
    // Without a second run of zeros kc stays 0: frames 0 5 9 give ka = 0, kb = 2, kc = 0 and kd =
    // 2.
    if (i < last && zero(i + 1)) {
        while (i < last && zero(i + 1)) ++i;
        runs.kc = i;
    }
    if (i < last && later(i + 1)) {
        while (i < last && later(i + 1)) ++i;
        runs.kd = i;
    } else {
        runs.kd = last;
    }
    return runs;
}

void night_init()
{
    night = {};
    load_part_scene(&night, SCENE_FILE, CAPACITY, 100.0f);
    Scene* scene = night.scene;
    check_capacity();
    night.runs = scan_ball_paths(night.keys, night.counts.key_count);

    set_up_file_meshes(scene);
    // Taken before the ball lights are counted, so it marks where the appended lights begin.
    night.n0 = night.counts.light_count;
    set_up_lights(scene);
    night.counts.light_count += NIGHT_BALL_LIGHTS;
    night.warp = append_warp_tube(&night, warp_column_end);
    append_fathers();

    publish_part_counts(&night);
    scene->trail = 1.0f;
    night.camera->zmax = 4000.0f;
    build_light_list(scene);
    // Frame 250 becomes 25. The runs hold indices and stay valid.
    for (int i = 0; i < night.counts.key_count; ++i) night.keys[i].frame /= 10.0f;
    // Read after publishing, so that the tube and the fathers are included.
    night.collapse_vertices = scene->vertex_count;
    log_part_counts("father", &night);
    keep_part(&night);
}

Scene* night_scene() { return night.scene; }
