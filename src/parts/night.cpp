#include "parts/night.h"
#include "parts/part_log.h"
#include "parts/part_scene.h"

#include "animation/mesh_ops.h"
#include "archive/archive.h"
#include "models/model.h"
#include "scene/scene_loader.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/random.h"
#include "textures/texture.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char* const SCENE_FILE = "lightball.3ds";
const char* const FATHER_MODEL = "father.mdl";
const float PI = 3.1415926536f;
const float HALF_PI = 1.5707963268f;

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
const int WARP_COLUMNS = 16;

// Each father plays its own loop at its own place around the tube.
struct FatherPose {
    const char* mesh;
    int first_frame, last_frame;
    float rate;
    float angle;
    vec3 offset;
};

const FatherPose FATHERS[NIGHT_FATHERS] = {
    {"1father.mdl", 96, 123, 10.0f, 3.1415927f, {-120, 20, 240}},
    {"2father.mdl", 0, 39, 13.0f, 5.2359877f, {-260, 20, -10}},
    {"3father.mdl", 72, 83, 7.0f, 1.0471976f, {10, 20, -10}},
};

// The choreography's moments, in seconds of the part's own time.
const float FADE_IN_END = 4.0f;
const float FLASH_START = 20.0f, FLASH_END = 20.5f;
const float WARP_START = 22.0f, WARP_END = 32.0f;
const float FLARES_START = 24.0f, FLARES_FULL = 34.0f;
const float PULL_START = 40.0f, PULL_END = 50.0f;
const float FLICKER_END = 46.0f;
const float FIRST_BALL_STOPS = 47.0f;
const float COLLAPSE_START = 57.0f;

struct NightState : PartScene {
    NightKeyRuns runs;
    int n0;                  // first light the part appended
    int warp;                // mesh index of the tube
    int fathers[NIGHT_FATHERS];
    int collapse_vertices;   // the scene's vertex count after set-up
};

NightState night = {};

Light* first_ball(int k) { return &night.scene->lights[night.n0 + k]; }
Light* second_ball(int k) { return &night.scene->lights[night.n0 + NIGHT_BALL_FLARES + 1 + k]; }

// The file's records plus everything the part appends must fit the arrays.
void check_capacity()
{
    int model = find_model(FATHER_MODEL);
    if (model < 0) fatal_errorf("%s: %s is not loaded", SCENE_FILE, FATHER_MODEL);
    const ModelFileHeader& father = models[model].header;
    const SceneCounts added = {1 + NIGHT_FATHERS, NIGHT_WARP_FACES + NIGHT_FATHERS * father.num_tris,
                               NIGHT_WARP_VERTICES + NIGHT_FATHERS * father.num_verts, NIGHT_BALL_LIGHTS, 0, 0, 0};
    check_part_room(&night, added, "the warp tube and the three fathers");
    if (night.counts.key_count < 2) fatal_errorf("%s: no key paths for the light balls", SCENE_FILE);
}

void set_up_file_meshes(Scene* scene)
{
    for (int m = 0; m < scene->mesh_count; ++m) {
        Mesh* mesh = &scene->meshes[m];
        compute_normals(mesh, scene->vertices);
        mesh->lit = 1;
        mesh->ambient = 0.4f;
        for (int f = 0; f < mesh->face_count; ++f) {
            mesh->faces[f].lit = 0;
            mesh->faces[f].two_sided = 0;
        }
    }
    // The landscape carries its own night colours in its textures.
    for (const char* name : LANDSCAPE) {
        Mesh* mesh = &scene->meshes[find_mesh(scene, name)];
        mesh->lit = 0;
        for (int f = 0; f < mesh->face_count; ++f) mesh->faces[f].lit = 0;
    }
}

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
        Light* light = &scene->lights[0];
        light->lights_meshes = 1;
        light->range_full = 100.0f;
        light->range_end = 250.0f;
        light->glow_size = 0.0f;
    }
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

// The tube's streaks are the corridor part's picture, which that part has
// loaded by now; without it the demo stops with "Texture warp.bmp not found".
int warp_texture() { return find_texture("warp.bmp", true); }

void append_warp()
{
    night.warp = night.counts.mesh_count;
    Mesh* mesh = next_part_mesh(&night, "warp");
    mesh->face_count = NIGHT_WARP_FACES;
    mesh->vertex_count = NIGHT_WARP_VERTICES;
    mesh->lit = 0;
    int texture = warp_texture();
    Vertex* vertices = night.vertices + mesh->first_vertex;
    for (int k = 0; k < WARP_COLUMNS; ++k) {
        float angle = static_cast<float>(k) / 8.0f * PI;
        float x = std::sin(angle) * WARP_RADIUS + WARP_X;
        float z = std::cos(angle) * WARP_RADIUS + WARP_Z;
        vertices[2 * k].position = {x, WARP_BOTTOM, z};
        vertices[2 * k + 1].position = {x, WARP_TOP, z};
        const int corners[2][3] = {{2 * k, 2 * k + 1, (2 * k + 3) % NIGHT_WARP_VERTICES},
                                   {2 * k, (2 * k + 3) % NIGHT_WARP_VERTICES, (2 * k + 2) % NIGHT_WARP_VERTICES}};
        for (int f = 0; f < 2; ++f) {
            Face* face = &mesh->faces[2 * k + f];
            std::memcpy(face->v, corners[f], sizeof face->v);
            face->two_sided = 1;
            face->texture = texture;
            face->flags = 1;  // additive
            face->lit = 0;
        }
    }
    count_part_mesh(&night, mesh);
}

void append_fathers()
{
    for (int i = 0; i < NIGHT_FATHERS; ++i) {
        night.fathers[i] = night.counts.mesh_count;
        Mesh* mesh = next_part_mesh(&night, FATHERS[i].mesh);
        mesh->lit = 1;
        place_model_frame(FATHER_MODEL, mesh, night.vertices, 0.0f, 0, 39, 7.0f, true, true);
        mesh->ambient = 0.4f;
        count_part_mesh(&night, mesh);
    }
}

void log_counts(const SceneCounts& counts)
{
    const int values[6] = {counts.mesh_count, counts.vertex_count, counts.face_count,
                           counts.light_count, counts.key_count, counts.camera_key_count};
    log_part_counts("father", values);
}

// Where a ball is at time t along keys i0 .. i1 (frames in seconds), turned
// to the renderer's axes. Before the first key it waits there; after the last
// one it stays at the last.
vec3 path_position(int i0, int i1, float t)
{
    const ObjectKey* keys = night.scene->keys;
    int last = i0;
    for (int i = i0; i <= i1; ++i)
        if (keys[i].frame <= t) last = i;
    vec3 p = keys[last].position;
    if (last < i1 && keys[last].frame <= t) {
        float span = keys[last + 1].frame - keys[last].frame;
        float s = span > 0.0f ? (t - keys[last].frame) / span : 0.0f;
        const vec3& a = keys[last].position;
        const vec3& b = keys[last + 1].position;
        p = {(1 - s) * a.x + s * b.x, (1 - s) * a.y + s * b.y, (1 - s) * a.z + s * b.z};
    }
    return {p.x, p.z, -p.y};
}

// Flare k of a ball whirls over a sphere of radius r about the centre.
vec3 sphere_orbit(vec3 centre, float r, int k, float t)
{
    float w = t + 22.4f;
    float a = std::cos(static_cast<float>(k)) * w * 5.3f;
    float b = std::sin(static_cast<float>(k)) * w * 4.0f;
    return {centre.x + r * std::sin(a) * std::sin(b), centre.y + r * std::cos(a),
            centre.z + r * std::sin(a) * std::cos(b)};
}

float random_percent(int modulo) { return static_cast<float>(demo_rand() % modulo) / 100.0f; }

void scroll_warp(float t)
{
    const Mesh& mesh = night.scene->meshes[night.warp];
    Vertex* vertices = night.scene->vertices + mesh.first_vertex;
    float alpha = 0.0f;
    if (t > WARP_START && t < WARP_END) {
        float since = t - WARP_START;
        alpha = std::sin(since / 10.0f * PI) + std::sin(since * 2.0f * PI - HALF_PI) / 2.0f + 0.5f;
        alpha = std::fmin(std::fmax(alpha, 0.0f), 1.0f);
    }
    for (int k = 0; k < WARP_COLUMNS; ++k) {
        float u = std::sin(static_cast<float>(k) / 8.0f * PI) / 2.0f + 0.5f;
        vertices[2 * k].uv[0] = u;
        vertices[2 * k].uv[1] = -t;
        vertices[2 * k + 1].uv[0] = u;
        vertices[2 * k + 1].uv[1] = 1.0f - t;
    }
    for (int f = 0; f < mesh.face_count; ++f) mesh.faces[f].alpha = alpha;
}

void move_first_ball(float t)
{
    vec3 p = path_position(night.runs.ka, night.runs.kb, t);
    for (int k = 0; k < NIGHT_WHITE_FLARES; ++k) first_ball(k)->position = sphere_orbit(p, 30.0f, k, t);
    for (int k = 0; k < NIGHT_BALL_FLARES - NIGHT_WHITE_FLARES; ++k) {
        float fk = static_cast<float>(k);
        first_ball(NIGHT_WHITE_FLARES + k)->position = {p.x + 35.0f * std::sin(3.7f * t + 0.53f * fk),
                                                        p.y + 35.0f * std::sin(2.3f * t + 0.37f * fk),
                                                        p.z + 35.0f * std::sin(3.1f * t + 0.44f * fk)};
    }
    Light* light = first_ball(NIGHT_BALL_FLARES);
    light->position = p;
    light->intensity = random_percent(70) + 1.5f;

    // The flares come on one after another.
    int visible = 0;
    if (t >= FLARES_FULL)
        visible = NIGHT_BALL_FLARES;
    else if (t > FLARES_START)
        visible = static_cast<int>((t - FLARES_START) * 8.0f);
    for (int k = 0; k < NIGHT_BALL_FLARES; ++k) {
        float size = k < NIGHT_WHITE_FLARES ? 7.0f : 1.3f;
        first_ball(k)->glow_size = k < visible ? size : 0.0f;
    }
    light->intensity *= static_cast<float>(visible) / static_cast<float>(NIGHT_BALL_FLARES);
}

void move_second_ball(float t)
{
    vec3 q = path_position(night.runs.kc, night.runs.kd, t);
    float radius = 30.0f;
    if (t >= PULL_START && t <= PULL_END) {
        radius = (t - PULL_START) * 2.5f + 30.0f;
        for (int k = 0; k < NIGHT_BALL_FLARES; ++k) second_ball(k)->glow_size = (t - PULL_START) / 1.2f + 7.0f;
    } else if (t > PULL_END) {
        radius = 55.0f;
    }
    for (int k = 0; k < NIGHT_BALL_FLARES; ++k) second_ball(k)->position = sphere_orbit(q, radius, k, t);
    Light* light = second_ball(NIGHT_BALL_FLARES);
    light->position = q;
    light->intensity = random_percent(70) + 1.5f;

    // The second ball swallows the first one's flares, one by one over 7 s,
    // each taking 3 s to arrive.
    if (t >= PULL_START && t <= PULL_END) {
        first_ball(NIGHT_BALL_FLARES)->intensity = (t - PULL_START) / 10.0f;
        for (int k = 0; k < NIGHT_BALL_FLARES; ++k) {
            float s = ((t - PULL_START) - static_cast<float>(k) / 79.0f * 7.0f) / 3.0f;
            Light* flare = first_ball(k);
            if (s > 1.0f) {
                flare->glow_size = 0.0f;
            } else if (s > 0.0f) {
                vec3& p = flare->position;
                p = {(1 - s) * p.x + s * q.x, (1 - s) * p.y + s * q.y, (1 - s) * p.z + s * q.z};
                flare->flare_strength = 1.0f - s;
            }
        }
    }
    if (t > PULL_END) {
        for (int k = 0; k <= NIGHT_BALL_FLARES; ++k) {
            first_ball(k)->glow_size = 0.0f;
            first_ball(k)->intensity = 0.0f;
        }
    }
}

// Every vertex, the last first, is drawn into the second ball and never comes
// back. A frame longer than 2/3 s lands a vertex on the ball instead of
// throwing it through to the other side.
void collapse(float t)
{
    Scene* scene = night.scene;
    scene->trail = 0.0f;
    vec3 q = path_position(night.runs.kc, night.runs.kd, t);
    float keep = std::fmax(1.0f - 1.5f * frame_delta(), 0.0f);
    int count = night.collapse_vertices;
    for (int k = 0; k < count; ++k) {
        float s = (t - COLLAPSE_START) - static_cast<float>(k) / static_cast<float>(count) * 10.0f;
        if (s <= 0.0f) break;
        vec3& p = scene->vertices[count - 1 - k].position;
        p = {keep * (p.x - q.x) + q.x, keep * (p.y - q.y) + q.y, keep * (p.z - q.z) + q.z};
    }
}

void pose_fathers(float t)
{
    for (int i = 0; i < NIGHT_FATHERS; ++i) {
        const FatherPose& pose = FATHERS[i];
        Mesh* mesh = &night.scene->meshes[night.fathers[i]];
        Vertex* vertices = night.scene->vertices;
        place_model_frame(FATHER_MODEL, mesh, vertices, t, pose.first_frame, pose.last_frame, pose.rate, false,
                          false);
        rotate_mesh(mesh, vertices, 0, 1, 0, pose.angle);
        translate_mesh(mesh, vertices, pose.offset.x, pose.offset.y, pose.offset.z);
        compute_normals(mesh, vertices);
    }
}

void set_camera_effects(float t)
{
    Camera* camera = night.scene->camera;
    camera->flash = 0.0f;
    if (t >= FLASH_START && t < FLASH_END) camera->flash = (FLASH_END - t) * 2.0f;
    if (t >= PULL_START && t < FLICKER_END) camera->flash = random_percent(60);
    camera->fade = t < FADE_IN_END ? t / FADE_IN_END : 1.0f;
}

} // namespace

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
    night.n0 = night.counts.light_count;
    set_up_lights(scene);
    night.counts.light_count += NIGHT_BALL_LIGHTS;
    append_warp();
    append_fathers();

    publish_part_counts(&night);
    scene->trail = 1.0f;
    night.camera->zmax = 4000.0f;
    build_light_list(scene);
    for (int i = 0; i < night.counts.key_count; ++i) night.keys[i].frame /= 10.0f;
    night.collapse_vertices = scene->vertex_count;
    log_counts(night.counts);
}

Scene* night_scene() { return night.scene; }

void night_update(float t)
{
    glDepthFunc(GL_LEQUAL);
    scroll_warp(t);
    if (t < FIRST_BALL_STOPS) move_first_ball(t);
    move_second_ball(t);
    if (t > COLLAPSE_START) collapse(t);
    if (t <= COLLAPSE_START) pose_fathers(t);
    set_camera_effects(t);
}
