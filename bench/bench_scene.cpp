/*
 * Fills a BenchScene by appending panels, glowing lights and flare sprites to its vectors, then
 * has the Scene record point into them. The panels refer to their vertices and keys by index while
 * the vectors grow; raw pointers are taken only in fill_scene, after the last append, because
 * growing a vector may move its elements. After that the vectors must keep their size and the
 * BenchScene its place. Building appends and clears nothing, so it expects an empty BenchScene.
 */
#include "bench_scene.h"

#include "animation/mesh_ops.h"
#include "render/faces.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

constexpr int PANEL_COLUMNS = 24;
constexpr int PANEL_ROWS = 10;
// A grid has one more vertex than cells each way: 25 * 11 = 275 vertices. Its 240 cells of two
// triangles give 480 faces.
constexpr int PANEL_VERTICES = (PANEL_COLUMNS + 1) * (PANEL_ROWS + 1);
constexpr int PANEL_FACES = PANEL_COLUMNS * PANEL_ROWS * 2;
// The frame number of the second key. fill_scene derives the key rate from it: 100 frames over 4
// seconds is 25 per second.
constexpr float KEY_FRAMES = 100.0f;

// How the faces of panel i are drawn: every blend mode, wire frame, both
// highlight kinds, the overlay pass, translucency.
static Face panel_look(int i)
{
    Face face;
    init_face(&face);
    face.lit = 0;
    face.texture = bench_panel_texture();
    switch (i) {
    case 1: face.texture = -1, face.lit = 1, face.color[1] = 0.6f, face.color[2] = 0.4f; break;
    case 2: face.flags = FACE_ADDITIVE; break;
    case 3: face.flags = FACE_SUBTRACTIVE, face.alpha = 0.7f; break;
    case 4: face.flags = FACE_BLEND_MODE, face.alpha = 0.6f; break;
    case 5: face.flags = FACE_WIRE; break;
    case 6: face.flags = FACE_LIGHT_PASS, face.lit = 1; break;
    case 7: face.overlay = 1, face.overlay_texture = bench_overlay_texture(); break;
    case 8: face.lit = 1, face.two_sided = 1, face.alpha = 0.5f; break;
    default: break;
    }
    return face;
}

// A wavy 24 x 10 grid in the file's axes (Z up), turned toward the camera.
static void add_panel_vertices(BenchScene* b)
{
    // Row by row, so the vertex at (r, c) is number r * 25 + c of its panel; add_panel_faces
    // counts on this order.
    for (int r = 0; r <= PANEL_ROWS; ++r)
        for (int c = 0; c <= PANEL_COLUMNS; ++c) {
            // u runs from -12 to 12 and v from -7 to 7, which centres the panel on its key
            // position.
            const float u = static_cast<float>(c - PANEL_COLUMNS / 2);
            const float v = static_cast<float>(r - PANEL_ROWS / 2) * 1.4f;
            Vertex vertex;
            init_vertex(&vertex);
            vertex.position = {u, 1.5f * std::sin(u / 3.0f) * std::cos(v / 2.0f), v};
            vertex.uv[0] = vertex.uv2[1] = static_cast<float>(c) / static_cast<float>(PANEL_COLUMNS);
            vertex.uv[1] = vertex.uv2[0] = static_cast<float>(r) / static_cast<float>(PANEL_ROWS);
            vertex.overlay_add = 0.2f;
            b->vertices.push_back(vertex);
        }
}

static void add_panel_faces(BenchScene* b, const Face& look)
{
    for (int r = 0; r < PANEL_ROWS; ++r)
        for (int c = 0; c < PANEL_COLUMNS; ++c) {
            // Corner numbers count from the panel's own first vertex, not from the start of the
            // vector. For r = 1, c = 2, a is 27 and up is 52, giving triangles 27, 53, 52 and 27,
            // 28, 53: both share the diagonal and wind the same way.
            const int a = r * (PANEL_COLUMNS + 1) + c, up = a + PANEL_COLUMNS + 1;
            Face first = look, second = look;
            first.v[0] = a, first.v[1] = up + 1, first.v[2] = up;
            second.v[0] = a, second.v[1] = a + 1, second.v[2] = up + 1;
            b->faces.push_back(first);
            b->faces.push_back(second);
        }
}

// Two keys turn the panel by 0.8 radians about the viewing axis; it stands
// at (x, y, z) of the scene (Y up), which is (x, -z, y) in the file's axes.
static void add_panel_keys(BenchScene* b, vec3 at)
{
    for (int k = 0; k < 2; ++k) {
        ObjectKey key;
        init_object_key(&key);
        key.frame = static_cast<float>(k) * KEY_FRAMES;
        key.position = {at.x, -at.z, at.y};
        key.axis = {0.0f, 1.0f, 0.0f};
        key.angle = 0.8f * static_cast<float>(k);
        b->keys.push_back(key);
    }
}

static void add_panel(BenchScene* b, int i)
{
    Mesh mesh;
    init_mesh(&mesh);
    std::snprintf(mesh.name, sizeof mesh.name, "Panel%d", i);
    // The start indices are read before this panel's vertices and keys are appended; panel 2 gets
    // 550 and 4.
    mesh.first_vertex = static_cast<int>(b->vertices.size());
    mesh.vertex_count = PANEL_VERTICES;
    mesh.face_count = PANEL_FACES;
    mesh.ambient = 0.2f;
    mesh.lit = 1;
    mesh.first_key = static_cast<int>(b->keys.size());
    mesh.key_count = 2;
    add_panel_vertices(b);
    add_panel_faces(b, panel_look(i));
    // Three columns and three rows: panel 5 has i % 3 = 2 and i / 3 = 1, so it stands at x = 26, y
    // = 0, z = 63.
    add_panel_keys(b, {static_cast<float>(i % 3 - 1) * 26.0f, static_cast<float>(1 - i / 3) * 16.0f,
                       55.0f + 4.0f * static_cast<float>(i % 3)});
    b->meshes.push_back(mesh);
}

// Six glows: four beside the panels that also light them, one partly and
// one wholly behind them.
static void add_glowing_lights(BenchScene* b)
{
    static const vec3 places[BENCH_GLOWING_LIGHTS] = {{-35, 25, 50}, {35, 25, 50}, {-35, -25, 50},
                                                      {35, -25, 50}, {0, 30, 75},  {10, -5, 80}};
    static const float colours[BENCH_GLOWING_LIGHTS][3] = {{1, 1, 1}, {1, 0.3f, 0.2f}, {0.2f, 0.4f, 1},
                                                           {1, 1, 0.2f}, {0.2f, 1, 1}, {1, 0.2f, 1}};
    for (int i = 0; i < BENCH_GLOWING_LIGHTS; ++i) {
        Light light;
        init_light(&light);
        light.position = places[i];
        for (int c = 0; c < 3; ++c) light.color[c] = colours[i][c];
        light.glow_size = 4.0f;
        light.flare_strength = 1.2f;
        light.flare_texture = i;
        light.glare = i < 2;
        light.lights_meshes = i < 4;
        light.range_full = 60.0f;
        light.range_end = 160.0f;
        b->lights.push_back(light);
    }
}

// A fixed scatter of flares without glows, in front of, between and
// behind the panels.
static void add_flare_sprites(BenchScene* b)
{
    // The fixed seed repeats the same scatter on every run. Each light draws seven numbers, so one
    // draw more or less shifts all later lights.
    uint32_t state = 12345;
    auto next = [&state](float low, float high) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, and dividing by 2^24 gives a fraction below 1. A
        // state of 0x80000000 gives 0.5, so next(-45, 45) returns 0.
        return low + (high - low) * static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < BENCH_FLARE_SPRITES; ++i) {
        Light light;
        init_light(&light);
        // Braces evaluate their items from left to right, which fixes the order of the draws;
        // function arguments would not.
        light.position = {next(-45, 45), next(-32, 32), next(30, 90)};
        light.color[0] = next(0.5f, 1), light.color[1] = next(0.3f, 1), light.color[2] = next(0.2f, 1);
        light.intensity = 0.0f;
        light.flare_strength = next(0.5f, 1.5f);
        // Every fourth sprite cycles through textures 0 to 3, the others use 8: sprite 20 gets 20
        // / 4 % 4 = 1.
        light.flare_texture = i % 4 == 0 ? i / 4 % 4 : 8;
        light.glow_size = 0.8f;
        b->lights.push_back(light);
    }
}

static void fill_scene(BenchScene* b)
{
    Scene* s = &b->scene;
    init_scene(s);
    s->meshes = b->meshes.data();
    s->mesh_count = static_cast<int>(b->meshes.size());
    s->vertices = b->vertices.data();
    s->vertex_count = static_cast<int>(b->vertices.size());
    s->lights = b->lights.data();
    s->light_count = static_cast<int>(b->lights.size());
    s->keys = b->keys.data();
    s->camera = &b->camera;
    s->fps = KEY_FRAMES / BENCH_SCENE_LENGTH;
    for (int m = 0; m < s->mesh_count; ++m) {
        // Works because every panel adds exactly PANEL_FACES faces, in mesh order. It has to
        // precede compute_normals, which is handed the mesh with its faces.
        s->meshes[m].faces = b->faces.data() + m * PANEL_FACES;
        compute_normals(&s->meshes[m], s->vertices);
    }
    build_light_list(s);
}

void build_bench_scene(BenchScene* b)
{
    for (int i = 0; i < BENCH_PANELS; ++i) add_panel(b, i);
    add_glowing_lights(b);
    add_flare_sprites(b);
    init_camera(&b->camera);
    b->camera.direction = {0.0f, 0.0f, 1.0f};
    b->camera.fov = 70.0f;
    b->camera.zmax = 200.0f;
    b->camera.locks = CAMERA_LOCK_POSITION | CAMERA_LOCK_DIRECTION | CAMERA_LOCK_FOV | CAMERA_LOCK_ROLL;
    fill_scene(b);
}
