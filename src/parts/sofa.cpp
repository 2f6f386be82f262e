#include "parts/sofa.h"
#include "parts/part_log.h"
#include "parts/part_scene.h"
#include "parts/part_memory.h"

#include "animation/mesh_ops.h"
#include "models/model.h"
#include "scene/scene_loader.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/random.h"
#include "shell/pi.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

const char* const SCENE_FILE = "sofa.3ds";
const char* const CHARACTER = "wolfguy.mdl";

const SceneCapacity CAPACITY = {39, 2566, 2321, 2, 10, 38, 0};

const char* const LAMPS[3] = {"lamp01", "lamp02", "lamp03"};
const char* const LAMP_COPIES[3] = {"lamp04", "lamp05", "lamp06"};

// One stretch of the character's choreography: which frames it plays and
// where it stands, both as functions of the part's time.
struct Move {
    float start, end;
    int first_frame, last_frame;
    float rate;
};

const Move MOVES[] = {
    {-1e30f, 10.0f, 135, 135, 4.0f},  // crouched on the sofa, watching
    {10.0f, 12.0f, 0, 4, 4.0f},       // stands up and turns
    {12.0f, 13.0f, 40, 45, 4.0f},     // runs toward the set
    {13.0f, 14.0f, 54, 57, 3.0f},     // flinches
    {14.5f, 15.5f, 178, 183, 3.5f},   // falls
    {15.5f, 20.0f, 183, 183, 3.5f},   // lies still
};

const float SWING_START = 13.0f;
const float SCREEN_FLATTEN_START = 5.0f, SCREEN_FLATTEN_END = 6.0f;
const float SCREEN_NARROW_START = 5.4f, SCREEN_NARROW_END = 7.0f;

struct SofaState : PartScene {
    int character;
    int screen;
    int lamps[3];
    int lamp_copies[3];
    bool swinging;
};

SofaState sofa = {};

void check_capacity()
{
    const ModelFileHeader& header = part_model(SCENE_FILE, CHARACTER).header;
    check_part_room(&sofa, {1, header.num_tris, header.num_verts, 0, 0, 0, 0}, "the character");
}

// The swing resets each lamp from its hidden copy vertex by vertex, so the
// two must match.
void find_lamps(const Scene* scene)
{
    for (int i = 0; i < 3; ++i) {
        sofa.lamps[i] = find_mesh(scene, LAMPS[i]);
        sofa.lamp_copies[i] = find_mesh(scene, LAMP_COPIES[i]);
        int lamp = scene->meshes[sofa.lamps[i]].vertex_count;
        int copy = scene->meshes[sofa.lamp_copies[i]].vertex_count;
        if (lamp != copy)
            fatal_errorf("%s: %s has %d vertices, its rest copy %s %d", SCENE_FILE, LAMPS[i], lamp, LAMP_COPIES[i],
                         copy);
    }
}

void set_up_meshes(Scene* scene)
{
    shade_part_meshes(&sofa, 0.15f, 0, 0);
    // These show their stored lighting: the moon and the picture glow by
    // themselves, the middle lamp keeps a fixed speckled grey.
    for (const char* name : {"moon", "screen", "lamp02"}) scene->meshes[find_mesh(scene, name)].lit = 0;
    for (int i = 0; i < 3; ++i) scene->meshes[sofa.lamps[i]].pivot = {SOFA_LAMP_HOOK[0], SOFA_LAMP_HOOK[1],
                                                                       SOFA_LAMP_HOOK[2]};
    for (int i = 0; i < 3; ++i) {
        const Mesh& copy = scene->meshes[sofa.lamp_copies[i]];
        for (int f = 0; f < copy.face_count; ++f) copy.faces[f].alpha = 0.0f;
    }
    const Mesh& grey = scene->meshes[sofa.lamps[1]];
    for (int v = 0; v < grey.vertex_count; ++v) {
        float g = static_cast<float>(demo_rand() % 50) / 100.0f - 0.7f;
        float* light = scene->vertices[grey.first_vertex + v].light;
        light[0] = light[1] = light[2] = g;
    }
}

void set_up_lights(Scene* scene)
{
    for (int i = 0; i < scene->light_count; ++i) scene->lights[i].lights_meshes = 1;
    Light* spot = &scene->lights[0];
    spot->glow_size = 10.0f;
    spot->flare_strength = 0.5f;
    spot->range_full = 600.0f;
    spot->range_end = 1200.0f;
    spot->is_spot = 1;
    spot->hotspot = 35.0f;
    spot->falloff = 50.0f;
    Light* fill = &scene->lights[1];
    fill->range_full = 10.0f;
    fill->range_end = 250.0f;
}

void append_character()
{
    sofa.character = sofa.counts.mesh_count;
    Mesh* mesh = next_part_mesh(&sofa, CHARACTER);
    mesh->lit = 1;
    mesh->ambient = 0.3f;
    place_model_frame(CHARACTER, mesh, sofa.vertices, 0.0f, 135, 135, 7.0f, true, true);
    count_part_mesh(&sofa, mesh);
}

// The character's place and heading in each stretch; they join without a
// jump at 12 s and 13 s.
void place_character(int move, float t, float* angle, vec3* offset)
{
    switch (move) {
    case 0:
        *angle = PI;
        *offset = {0, -20, -100};
        break;
    case 1:
        *angle = PI - (t - 10.0f) / 8.0f * PI;
        *offset = {0, -20, -100 - 20 * (t - 10.0f)};
        break;
    case 2:
        *angle = 3.0f * PI / 4.0f;
        *offset = {-90 * (t - 12.0f), -20, -140 - 45 * (t - 12.0f)};
        break;
    default:
        *angle = 3.0f * PI / 4.0f;
        *offset = {-90, -20, -185};
        break;
    }
}

void move_character(float t)
{
    for (int i = 0; i < static_cast<int>(sizeof MOVES / sizeof MOVES[0]); ++i) {
        const Move& m = MOVES[i];
        if (t < m.start || t >= m.end) continue;
        Mesh* mesh = &sofa.scene->meshes[sofa.character];
        Vertex* vertices = sofa.scene->vertices;
        float angle;
        vec3 offset;
        place_character(i, t, &angle, &offset);
        place_model_frame(CHARACTER, mesh, vertices, t, m.first_frame, m.last_frame, m.rate, false, true);
        scale_mesh(mesh, vertices, 4, 4, 4);
        rotate_mesh(mesh, vertices, 0, 1, 0, angle);
        translate_mesh(mesh, vertices, offset.x, offset.y, offset.z);
        compute_normals(mesh, vertices);
    }
}

void swing_lamps(float t)
{
    if (t > SWING_START) sofa.swinging = true;
    if (!sofa.swinging) return;
    Vertex* vertices = sofa.scene->vertices;
    float angle = -std::sin((t - SWING_START) * 2.2f) / 2.0f;
    for (int i = 0; i < 3; ++i) {
        const Mesh& lamp = sofa.scene->meshes[sofa.lamps[i]];
        const Mesh& copy = sofa.scene->meshes[sofa.lamp_copies[i]];
        // The turn moves the normals as well, so both come from the rest
        // pose; otherwise the shading would follow every swing so far.
        for (int v = 0; v < copy.vertex_count; ++v) {
            vertices[lamp.first_vertex + v].position = vertices[copy.first_vertex + v].position;
            vertices[lamp.first_vertex + v].normal = vertices[copy.first_vertex + v].normal;
        }
        rotate_mesh(&lamp, vertices, 1, 0, -0.5f, angle);
    }
}

// The spotlight hangs in the third lamp and shines away from its hook.
void aim_spotlight()
{
    const Mesh& lamp = sofa.scene->meshes[sofa.lamps[2]];
    Light* spot = &sofa.scene->lights[0];
    spot->position = sofa.scene->vertices[lamp.first_vertex].position;
    spot->spot_direction = {lamp.pivot.x - spot->position.x, lamp.pivot.y - spot->position.y,
                            lamp.pivot.z - spot->position.z};
}

// Static: the noise picture jumps to a random place every frame, and when
// the set is switched off it shrinks to a line, then to a point.
void run_television(float t)
{
    Mesh* screen = &sofa.scene->meshes[sofa.screen];
    Vertex* v = sofa.scene->vertices + screen->first_vertex;
    float r1 = static_cast<float>(demo_rand() % 100) / 100.0f;
    float r2 = static_cast<float>(demo_rand() % 100) / 100.0f;
    const float uv[4][2] = {{r1, r2}, {r1 + 1, r2}, {r1 + 1, r2 + 1}, {r1, r2 + 1}};
    int corners = screen->vertex_count < 4 ? screen->vertex_count : 4;
    for (int i = 0; i < corners; ++i) {
        v[i].uv[0] = uv[i][0];
        v[i].uv[1] = uv[i][1];
    }
    // A long frame must not turn the picture over: the shrink stops at zero.
    float d = frame_delta();
    if (t >= SCREEN_FLATTEN_START && t < SCREEN_FLATTEN_END) {
        float keep = std::fmax(1.0f - 5.0f * d, 0.0f);
        for (int i = 0; i < corners; ++i)
            v[i].position.y = keep * (v[i].position.y - SOFA_SCREEN_LINE_Y) + SOFA_SCREEN_LINE_Y;
    }
    if (t >= SCREEN_NARROW_START && t < SCREEN_NARROW_END) {
        float keep = std::fmax(1.0f - 3.0f * d, 0.0f);
        for (int i = 0; i < corners; ++i)
            v[i].position.x = keep * (v[i].position.x - SOFA_SCREEN_POINT_X) + SOFA_SCREEN_POINT_X;
    }
    if (t >= SCREEN_NARROW_END) screen->face_count = 0;
}

} // namespace

void sofa_init()
{
    sofa = {};
    load_part_scene(&sofa, SCENE_FILE, CAPACITY, 20.0f);
    Scene* scene = sofa.scene;
    check_capacity();
    sofa.screen = find_mesh(scene, "screen");
    find_mesh(scene, "moon");
    find_lamps(scene);

    set_up_meshes(scene);
    set_up_lights(scene);
    append_character();

    scene->mesh_count = sofa.counts.mesh_count;
    scene->vertex_count = sofa.counts.vertex_count;
    scene->trail = 1.0f;
    sofa.camera->zmax = 700.0f;
    scene->camera_keys = sofa.camera_keys;
    build_light_list(scene);
    log_part_counts("sofa", &sofa);
    keep_part(&sofa);
}

Scene* sofa_scene() { return sofa.scene; }

void sofa_update(float t)
{
    move_character(t);
    swing_lamps(t);
    aim_spotlight();
    run_television(t);
}
