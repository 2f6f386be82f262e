#include "parts/gang.h"
#include "parts/part_log.h"
#include "parts/part_scene.h"

#include "animation/mesh_ops.h"
#include "models/model.h"
#include "scene/scene_loader.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/random.h"
#include "textures/texture.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

static const char* const SCENE_FILE = "warppass.3ds";
static const char* const FIGURE = "messiah.mdl";
static const char* const LOOSE_WALL = "Wand04";
static const float PI = 3.1415926536f;
static const float HALF_PI = 1.5707963268f;
// The figure waits this far behind the warp until it comes through.
static const float ARRIVAL_DEPTH = 260.0f;
// The warp tube: along z through (10, 45), from its mouth at z 50 back.
static const float WARP_X = 10.0f, WARP_Y = 45.0f, WARP_RADIUS = 4.0f, WARP_FRONT = 50.0f, WARP_BACK = -350.0f;

struct GangPart : PartScene {
    int warp;    // mesh indices
    int figure;
};

static GangPart gang;

// The file, the warp and the figure share fixed arrays; the figure's hand
// vertex carries the embers.
static void check_capacity()
{
    int model = find_model(FIGURE);
    if (model < 0) fatal_errorf("%s: %s is not loaded", SCENE_FILE, FIGURE);
    const ModelFileHeader& header = models[model].header;
    if (header.num_verts <= GANG_HAND_VERTEX)
        fatal_errorf("%s: %s has %d vertices, the hand is vertex %d", SCENE_FILE, FIGURE, header.num_verts,
                     GANG_HAND_VERTEX);
    const SceneCounts added = {2, GANG_WARP_FACES + header.num_tris, GANG_WARP_VERTICES + header.num_verts,
                               0, 0, 0, 0};
    check_part_room(&gang, added, "the warp and the figure");
}

static Mesh* mesh_named(const char* name) { return &gang.meshes[find_mesh(gang.scene, name)]; }

// The wall piece's loose corners are its vertices 1 and 2; a smaller mesh
// would have the swing write into the next one.
static void check_loose_wall()
{
    const int corners = mesh_named(LOOSE_WALL)->vertex_count;
    if (corners < 3)
        fatal_errorf("%s: %s has %d vertices, its loose corners are vertices 1 and 2", SCENE_FILE, LOOSE_WALL,
                     corners);
}

static void prepare_meshes()
{
    for (int m = 0; m < gang.counts.mesh_count; ++m) {
        Mesh* mesh = &gang.meshes[m];
        compute_normals(mesh, gang.vertices);
        mesh->lit = 1;
        mesh->ambient = 0.1f;
        for (int f = 0; f < mesh->face_count; ++f) mesh->faces[f].lit = 0;
    }
    for (const char* name : {"WarpPill1", "WarpPill2"}) {
        Mesh* pillar = mesh_named(name);
        for (int f = 0; f < pillar->face_count; ++f) pillar->faces[f].lit = 1;
    }
    Mesh* cutter = mesh_named("Cutter");
    int cutter_texture = find_texture("cutter.bmp", true);
    for (int f = 0; f < cutter->face_count; ++f) {
        cutter->faces[f].two_sided = 1;
        cutter->faces[f].alpha = 1.0f;
        cutter->faces[f].texture = cutter_texture;
    }
    Mesh* web = mesh_named("web");
    web->lit = 0;
    for (int f = 0; f < web->face_count; ++f) web->faces[f].alpha = 0.4f;
    for (const char* name : {"Wand01", "Wand02", "Wand03", "Wand04", "Wand05", "Wand06", "Wand07"})
        mesh_named(name)->ambient = 0.8f;
}

static void set_up_lights()
{
    Light* lights = gang.lights;
    lights[0].lights_meshes = 1;
    lights[0].glow_size = 0.0f;
    lights[0].intensity = 0.4f;
    lights[0].range_full = 200.0f;
    lights[0].range_end = 300.0f;
    for (int i = 1; i < GANG_FIRST_EMBER; ++i) {
        lights[i].glow_size = 0.0f;
        lights[i].lights_meshes = 0;
    }
    for (int i = GANG_FIRST_EMBER; i < GANG_HAND_LIGHT; ++i) {
        Light* ember = &lights[i];
        ember->glow_size = 1.0f;
        ember->intensity = 0.0f;
        ember->flare_strength = 1.0f;
        ember->lights_meshes = 0;
        ember->flare_texture = 0;
        ember->color[0] = 1.0f;
        ember->color[1] = static_cast<float>(demo_rand() % 100) / 100.0f;
        ember->color[2] = 0.0f;
    }
    Light* hand = &lights[GANG_HAND_LIGHT];
    hand->color[0] = 1.0f, hand->color[1] = 0.6f, hand->color[2] = 0.2f;
    hand->lights_meshes = 1;
    hand->glow_size = 0.0f;
    hand->range_full = 80.0f;
    hand->range_end = 200.0f;
}

static float ring_sine(int k) { return static_cast<float>(std::sin(k / 8.0 * PI)); }
static float ring_cosine(int k) { return static_cast<float>(std::cos(k / 8.0 * PI)); }

static void append_warp()
{
    gang.warp = gang.counts.mesh_count;
    Mesh* warp = next_part_mesh(&gang, "warp");
    warp->vertex_count = GANG_WARP_VERTICES;
    warp->face_count = GANG_WARP_FACES;
    warp->lit = 0;
    int texture = find_texture("warp.bmp", true);
    Vertex* v = gang.vertices + warp->first_vertex;
    for (int k = 0; k < 16; ++k) {
        float x = ring_sine(k) * WARP_RADIUS + WARP_X, y = ring_cosine(k) * WARP_RADIUS + WARP_Y;
        v[2 * k].position = {x, y, WARP_FRONT};
        v[2 * k + 1].position = {x, y, WARP_BACK};
        Face* f = warp->faces + 2 * k;
        f[0].v[0] = 2 * k, f[0].v[1] = 2 * k + 1, f[0].v[2] = (2 * k + 3) % 32;
        f[1].v[0] = 2 * k, f[1].v[1] = (2 * k + 3) % 32, f[1].v[2] = (2 * k + 2) % 32;
        for (int i = 0; i < 2; ++i) {
            f[i].two_sided = 1;
            f[i].texture = texture;
            f[i].flags = 1;
            f[i].lit = 0;
        }
    }
    count_part_mesh(&gang, warp);
}

static void append_figure()
{
    gang.figure = gang.counts.mesh_count;
    Mesh* figure = next_part_mesh(&gang, FIGURE);
    figure->lit = 1;
    place_model_frame(FIGURE, figure, gang.vertices, 0.0f, 115, 115, 20.0f, true, true);
    rotate_mesh(figure, gang.vertices, 0.0f, 1.0f, 0.0f, 3.1415927f);
    translate_mesh(figure, gang.vertices, 0.0f, 0.0f, ARRIVAL_DEPTH);
    count_part_mesh(&gang, figure);
}

static void set_up_warp_particles()
{
    for (int i = GANG_FIRST_PARTICLE; i < GANG_LIGHTS; ++i) {
        Light* p = &gang.lights[i];
        p->color[0] = 1.0f;
        p->color[1] = static_cast<float>(demo_rand() % 50) / 100.0f;
        p->color[2] = static_cast<float>(demo_rand() % 50) / 100.0f;
        p->lights_meshes = 0;
        p->glow_size = 0.0f;
        p->flare_strength = static_cast<float>(demo_rand() % 100) / 50.0f;
        p->intensity = 0.0f;
        p->flare_texture = 3;
        float x = static_cast<float>(demo_rand() % 160) / 2.0f - 30.0f;
        float y = static_cast<float>(demo_rand() % 180) / 2.0f;
        p->position = {x, y, WARP_FRONT};
    }
}

static void log_counts()
{
    // The warp is counted again on purpose: these lines have always shown
    // the file and the figure plus the tube.
    const SceneCounts* c = &gang.counts;
    const int values[6] = {c->mesh_count + 1, c->vertex_count + 32, c->face_count + 32,
                           GANG_LIGHTS, c->key_count, c->camera_key_count};
    log_part_counts("gang", values);
}

void gang_init()
{
    gang = GangPart{};
    load_part_scene(&gang, SCENE_FILE,
                    {GANG_MESHES, GANG_FACES, GANG_VERTICES, GANG_LIGHTS, GANG_CAMERA_KEYS, GANG_OBJECT_KEYS, 0},
                    10.0f);
    Scene* scene = gang.scene;
    check_capacity();
    check_loose_wall();
    prepare_meshes();
    set_up_lights();
    append_warp();
    append_figure();
    scene->vertex_count = gang.counts.vertex_count;
    scene->mesh_count = gang.counts.mesh_count;
    set_up_warp_particles();
    scene->light_count = GANG_LIGHTS;
    scene->face_flags = 8;
    scene->fog_density = 2.5f;
    scene->fog_color[0] = 0.4f, scene->fog_color[1] = 0.1f, scene->fog_color[2] = 0.1f;
    scene->trail = 1.0f;
    gang.camera->zmax = 800.0f;
    build_light_list(scene);
    log_counts();
}

Scene* gang_scene() { return gang.scene; }

// The figure's timed stretches: each from its start (the first one after
// it) to just before its end.
bool gang_figure_pose(float t, GangPose* pose)
{
    const float walk_angle = 2.617993878f;
    if (t <= 7.0f || t >= 35.0f) return false;
    *pose = GangPose{t, 40, 45, 4.0f, false, true, 3.1415927f, {0, 0, 0}};
    if (t < 10.0f) {
        *pose = GangPose{0.0f, 115, 115, 2.0f, true, true, 3.1415927f, {0, 0, ARRIVAL_DEPTH}};
    } else if (t < 15.0f) {
        pose->first_frame = 0, pose->last_frame = 39, pose->rate = 6.0f;
    } else if (t < 17.0f) {
        float y = t < 16.5f ? 2.0f : 2.0f - (t - 16.5f) * 14.0f;
        pose->offset = {0.0f, y, -(t - 15.0f) * 40.0f};
    } else if (t < 17.5f) {
        pose->angle = PI - (t - 17.0f) / 3.0f * PI;
        pose->offset = {-(t - 17.0f) * 20.0f, -5.0f, -80.0f - (t - 17.0f) * 40.0f};
    } else if (t < 19.0f) {
        pose->angle = 2.6179938f;
        pose->offset = {-10.0f - (t - 17.5f) * 30.0f, -5.0f, -80.0f - (t - 17.0f) * 40.0f};
    } else if (t < 20.0f) {
        pose->angle = (t - 19.0f) / 6.0f * PI + walk_angle;
        pose->offset = {-10.0f - (t - 17.5f) * 30.0f, -5.0f, -80.0f - (t - 17.0f) * 40.0f};
    } else if (t < 23.0f) {
        pose->offset = {-(t - 20.0f) * 5.0f - 85.0f, -5.0f, -200.0f - (t - 20.0f) * 40.0f};
    } else if (t < 26.0f) {
        pose->first_frame = 0, pose->last_frame = 39, pose->rate = 5.0f;
        pose->offset = {-100.0f, -5.0f, -320.0f};
    } else if (t < 28.0f) {
        pose->first_frame = 112, pose->last_frame = 122, pose->rate = 5.0f;
        pose->offset = {-100.0f, -5.0f, -320.0f};
    } else if (t < 31.0f) {
        pose->angle = PI - (t - 28.0f) / 18.0f * PI;
        pose->offset = {-(t - 28.0f) * 10.0f - 100.0f, -5.0f, -320.0f - (t - 28.0f) * 40.0f};
    } else {
        pose->angle = walk_angle - (t - 31.0f) / 24.0f * PI;
        pose->offset = {-(t - 31.0f) * 30.0f - 130.0f, -5.0f, -440.0f - (t - 31.0f) * 30.0f};
    }
    return true;
}

void gang_arrive(const Mesh* figure, Vertex* vertices, float t)
{
    Vertex* v = vertices + figure->first_vertex;
    const int n = figure->vertex_count;
    for (int j = 0; j < n; ++j) {
        float s = (t - 7.0f) - static_cast<float>(j) / static_cast<float>(n) * 2.0f;
        if (s >= 0.0f && s <= 1.0f)
            v[j].position.z -= s * ARRIVAL_DEPTH;
        else if (s > 1.0f)
            v[j].position.z -= ARRIVAL_DEPTH;
    }
}

static void pose_figure(float t)
{
    GangPose pose;
    if (!gang_figure_pose(t, &pose)) return;
    Mesh* figure = &gang.meshes[gang.figure];
    place_model_frame(FIGURE, figure, gang.vertices, pose.time, pose.first_frame, pose.last_frame, pose.rate,
                      pose.copy_template, pose.blend_in);
    rotate_mesh(figure, gang.vertices, 0.0f, 1.0f, 0.0f, pose.angle);
    translate_mesh(figure, gang.vertices, pose.offset.x, pose.offset.y, pose.offset.z);
    if (t < 10.0f) gang_arrive(figure, gang.vertices, t);
    compute_normals(figure, gang.vertices);
}

static float jitter() { return static_cast<float>(demo_rand() % 100) / 33.0f - 1.5f; }

static vec3 near_hand()
{
    const Mesh* figure = &gang.meshes[gang.figure];
    vec3 hand = gang.vertices[figure->first_vertex + GANG_HAND_VERTEX].position;
    float x = jitter(), y = jitter(), z = jitter();
    return {hand.x + x, hand.y + y, hand.z + z};
}

static void move_embers(float d)
{
    for (int i = GANG_FIRST_EMBER; i < GANG_HAND_LIGHT; ++i) {
        Light* ember = &gang.lights[i];
        ember->color[1] -= d * 1.5f;
        ember->flare_strength = ember->color[1];
        ember->position.y += d * 10.0f;
        if (ember->color[1] < 0.0f) {
            ember->position = near_hand();
            ember->color[1] = 1.0f - static_cast<float>(demo_rand() % 10) / 40.0f;
        }
    }
    Light* hand = &gang.lights[GANG_HAND_LIGHT];
    hand->position = near_hand();
    hand->intensity = static_cast<float>(demo_rand() % 100) / 130.0f + 0.8f;
}

void gang_move_warp_particles(Light* lights, int first, int count, float t, float d)
{
    const float pull = 1.0f - 2.7f * d;
    for (int i = first; i < count; ++i) {
        Light* p = &lights[i];
        p->flare_strength += d * 2.0f;
        if (p->flare_strength > 2.0f) {
            p->flare_strength = 0.0f;
            p->position.x = static_cast<float>(demo_rand() % 160) / 2.0f - 30.0f;
            p->position.y = static_cast<float>(demo_rand() % 180) / 2.0f;
            p->glow_size = t >= 5.0f && t <= 10.0f ? 0.3f : 0.0f;
        } else {
            p->position.x = pull * (p->position.x - WARP_X) + WARP_X;
            p->position.y = pull * (p->position.y - WARP_Y) + WARP_Y;
        }
    }
}

static void scroll_warp(float t)
{
    Vertex* v = gang.vertices + gang.meshes[gang.warp].first_vertex;
    for (int k = 0; k < 16; ++k) {
        float u = ring_sine(k) / 2.0f + 0.5f;
        v[2 * k].uv[0] = u, v[2 * k].uv[1] = -t;
        v[2 * k + 1].uv[0] = u, v[2 * k + 1].uv[1] = 1.0f - t;
    }
}

static void set_warp_alpha(Mesh* warp, float alpha)
{
    for (int f = 0; f < GANG_WARP_FACES; ++f) warp->faces[f].alpha = alpha;
}

void gang_set_warp_visibility(Mesh* warp, float t)
{
    if (t < 6.0f || t >= 11.0f) {
        set_warp_alpha(warp, 0.0f);
        warp->vertex_count = 0;
        warp->face_count = 0;
    } else if (t < 7.0f) {
        set_warp_alpha(warp, t - 6.0f);
        warp->vertex_count = GANG_WARP_VERTICES;
        warp->face_count = GANG_WARP_FACES;
    } else if (t >= 10.0f) {
        set_warp_alpha(warp, 1.0f - (t - 10.0f));
    }
}

// From 26.5 s two corners of a wall piece come loose and swing, ever less.
static void swing_wall(float t)
{
    if (!(t > 26.5f)) return;
    const int w = mesh_named(LOOSE_WALL)->first_vertex;
    const float tau = t - 26.5f;
    Vertex* v = gang.vertices;
    v[w + 1].position.x = std::sin(0.6f * PI * tau - HALF_PI) * (40.0f - 5.0f * tau) - 79.0f;
    v[w + 2].position.x = std::sin(0.7f * PI * tau - HALF_PI) * (35.0f - 5.0f * tau) - 84.0f;
    if (t < 27.5f) {
        v[w + 1].position.y = 63.0f - std::sin(0.5f * PI * tau) * 25.0f;
        v[w + 2].position.y = std::sin(0.55f * PI * tau) * 10.0f;
    }
}

void gang_update(float t)
{
    const float d = frame_delta();
    pose_figure(t);
    move_embers(d);
    gang_move_warp_particles(gang.lights, GANG_FIRST_PARTICLE, GANG_LIGHTS, t, d);
    scroll_warp(t);
    gang_set_warp_visibility(&gang.meshes[gang.warp], t);
    swing_wall(t);
}
