// "lightball.3ds": a clearing at night where three fathers stand around a
// warp tube, a ring of standing stones, firs, a far ridge under a starry
// dome with the moon; two hidden markers whose keys are the light balls'
// paths; the camera for the whole 100 s.
//
// Built in the demo's axes (y up, as the night part places the fathers and
// the tube) and turned into the file's z-up axes when stored.
#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/night_paint.h"
#include "datakit/scenes/night_scene.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/noise.h"

#include <cmath>
#include <vector>

namespace {

const float PI = 3.14159265f;
const int LAST_FRAME = 1000;     // frames are tenths of a second over 100 s
const int PATH_STEP = 10;        // one path key a second
const vec3 CENTRE = {-120, 20, 78};  // foot of the warp tube, amid the fathers
const float FLAT_RADIUS = 480.0f;
const float GROUND_SIZE = 2800.0f;
const float DOME_RADIUS = 1800.0f;
const float RIDGE_RADIUS = 1350.0f;

// The demo's axes to the file's: (x, y, z) -> (x, -z, y).
vec3 to_file(vec3 p) { return {p.x, -p.z, p.y}; }

vec3 around(float azimuth_degrees, float distance, float height)
{
    float a = azimuth_degrees * PI / 180.0f;
    return {CENTRE.x + distance * std::cos(a), height, CENTRE.z + distance * std::sin(a)};
}

// Flat where the fathers stand, rising into low hills further out.
float ground_height(float x, float z)
{
    float d = std::hypot(x - CENTRE.x, z - CENTRE.z);
    float rise = d <= FLAT_RADIUS ? 0.0f : std::pow((d - FLAT_RADIUS) / (GROUND_SIZE / 2 - FLAT_RADIUS), 1.6f);
    float bumps = fractal_noise(x / 300.0f + 10.0f, z / 300.0f + 10.0f, 61u, 2);
    return CENTRE.y + rise * (120.0f + 160.0f * bumps);
}

// A mesh given in the demo's axes, stored in the file's.
void add_in_demo_axes(Scene3ds* scene, Mesh3ds mesh, const std::string& material)
{
    for (vec3& p : mesh.vertices) p = to_file(p);
    paint(&mesh, material);
    add_mesh(scene, mesh, {0, 0, 0});
}

Mesh3ds ground_mesh()
{
    const int cell_count = 10;
    const float cells = cell_count;
    Mesh3ds mesh;
    mesh.name = "night1";
    for (int j = 0; j <= cell_count; ++j)
        for (int i = 0; i <= cell_count; ++i) {
            float x = CENTRE.x + (static_cast<float>(i) / cells - 0.5f) * GROUND_SIZE;
            float z = CENTRE.z + (static_cast<float>(j) / cells - 0.5f) * GROUND_SIZE;
            mesh.vertices.push_back({x, ground_height(x, z), z});
            mesh.uvs.push_back({static_cast<float>(i) * 1.6f, static_cast<float>(j) * 1.6f});
        }
    for (int j = 0; j < cell_count; ++j)
        for (int i = 0; i < cell_count; ++i) {
            int a = j * (cell_count + 1) + i, b = a + 1, c = a + cell_count + 1, d = c + 1;
            // Seen from above (y up), counter-clockwise: x then z is clockwise.
            mesh.faces.push_back({a, c, d});
            mesh.faces.push_back({a, d, b});
        }
    return mesh;
}

// A dome seen from inside: a column per 22.5 degrees of azimuth, rows from
// ten degrees below the horizon to a pole; finer low down where the moon
// hangs, coarse overhead where the eye seldom looks.
Mesh3ds sky_mesh()
{
    const int columns = 16;
    const float elevations[] = {-10, 6, 24, 52};
    const int rows = sizeof elevations / sizeof elevations[0];
    Mesh3ds mesh;
    mesh.name = "night2";
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            float a = 2 * PI * static_cast<float>(c) / static_cast<float>(columns), e = elevations[r] * PI / 180.0f;
            mesh.vertices.push_back({CENTRE.x + DOME_RADIUS * std::cos(e) * std::cos(a),
                                     DOME_RADIUS * std::sin(e),
                                     CENTRE.z + DOME_RADIUS * std::cos(e) * std::sin(a)});
            mesh.uvs.push_back({static_cast<float>(c) / static_cast<float>(columns), (elevations[r] + 10.0f) / 100.0f});
        }
    int pole = static_cast<int>(mesh.vertices.size());
    for (int c = 0; c < columns; ++c) {
        mesh.vertices.push_back({CENTRE.x, DOME_RADIUS, CENTRE.z});
        mesh.uvs.push_back({(static_cast<float>(c) + 0.5f) / static_cast<float>(columns), 1.0f});
    }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int a = r * (columns + 1) + c, b = a + 1, d = a + columns + 1, e = d + 1;
            mesh.faces.push_back({a, b, e});
            mesh.faces.push_back({a, e, d});
        }
    int top = (rows - 1) * (columns + 1);
    for (int c = 0; c < columns; ++c) mesh.faces.push_back({top + c, top + c + 1, pole + c});
    return mesh;
}

// The far ridge: a band facing inwards whose upper edge is the skyline.
Mesh3ds ridge_mesh()
{
    const int columns = 24;
    Mesh3ds mesh;
    mesh.name = "night3";
    for (int c = 0; c <= columns; ++c) {
        float a = 2 * PI * static_cast<float>(c) / static_cast<float>(columns);
        float x = CENTRE.x + RIDGE_RADIUS * std::cos(a), z = CENTRE.z + RIDGE_RADIUS * std::sin(a);
        float peak = 230.0f + 150.0f * fractal_noise(static_cast<float>(c % columns) * 0.7f, 3.0f, 62u, 2);
        mesh.vertices.push_back({x, 60.0f, z});
        mesh.uvs.push_back({static_cast<float>(c) / 3.0f, 0.0f});
        mesh.vertices.push_back({x, peak, z});
        mesh.uvs.push_back({static_cast<float>(c) / 3.0f, 1.0f});
    }
    for (int c = 0; c < columns; ++c) {
        int a = 2 * c, b = a + 1, d = a + 2, e = a + 3;
        mesh.faces.push_back({a, e, b});
        mesh.faces.push_back({a, d, e});
    }
    return mesh;
}

// Firs on the rising ground, out where the camera never goes: three stacked
// five-sided cones each.
Mesh3ds firs_mesh()
{
    const float places[][2] = {{20, 700},  {55, 900},  {95, 760},  {140, 880}, {170, 720}, {205, 950},
                               {235, 780}, {262, 700}, {290, 920}, {320, 760}, {345, 860}, {110, 1050}};
    const int sides = 5;
    Mesh3ds mesh;
    mesh.name = "night4";
    for (const auto& place : places) {
        vec3 foot = around(place[0], place[1], 0);
        foot.y = ground_height(foot.x, foot.z) - 8.0f;
        float size = 0.8f + 0.5f * hash_unit(static_cast<int>(place[0]), static_cast<int>(place[1]), 63u);
        for (int t = 0; t < 3; ++t) {
            const float tier = static_cast<float>(t);
            float base = foot.y + size * (30.0f + tier * 45.0f);
            float radius = size * (60.0f - tier * 15.0f);
            float top = base + size * (80.0f - tier * 10.0f);
            int first = static_cast<int>(mesh.vertices.size());
            for (int s = 0; s < sides; ++s) {
                float a = 2 * PI * static_cast<float>(s) / static_cast<float>(sides) + tier;
                mesh.vertices.push_back({foot.x + radius * std::cos(a), base, foot.z + radius * std::sin(a)});
                mesh.uvs.push_back({static_cast<float>(s) / 2.0f, 0.0f});
            }
            mesh.vertices.push_back({foot.x, top, foot.z});
            mesh.uvs.push_back({0.5f, 1.5f});
            for (int s = 0; s < sides; ++s)
                mesh.faces.push_back({first + (s + 1) % sides, first + s, first + sides});
        }
    }
    return mesh;
}

// A weathered standing stone, tall units high, its foot at y = -tall / 2
// like a box of that height (the foot is buried, so it has no bottom): a
// slab with rounded shoulders, a worn top and
// dents of its own (a vertex's dent depends on where it is, so the seam
// stays closed).
Mesh3ds stone_mesh(float tall, int seed)
{
    const std::vector<Point2> profile = {{1, 0}, {1.04f, 0.5f}, {0.78f, 0.88f}, {0, 1}};
    Mesh3ds stone = lathe_mesh("stone", profile, 5);
    for (vec3& p : stone.vertices) {
        const float dent = 0.85f + 0.3f * fractal_noise(p.x * 2.0f + static_cast<float>(seed) * 7.0f,
                                                        p.y * 2.0f + p.z * 3.0f, 65u, 2);
        const float x = p.x * 13.0f * dent, z = p.y * 8.0f * dent;
        p = {x, p.z * tall - tall / 2, z};
    }
    return stone;
}

// Standing stones in a ring behind the fathers, leaning a little.
Mesh3ds stones_mesh()
{
    Mesh3ds stones;
    stones.name = "night5";
    for (int i = 0; i < 8; ++i) {
        float azimuth = 22.5f + 45.0f * static_cast<float>(i);
        float tall = 60.0f + 30.0f * hash_unit(i, 1, 64u);
        Mesh3ds stone = stone_mesh(tall, i);
        turn_vertices(&stone, {0, 1, 0}, -azimuth * PI / 180.0f);
        turn_vertices(&stone, {1, 0, 0}, 0.08f * (hash_unit(i, 2, 64u) - 0.5f));
        vec3 foot = around(azimuth, 215.0f, CENTRE.y + tall / 2 - 6.0f);
        move_vertices(&stone, foot);
        merge_mesh(&stones, stone);
    }
    return stones;
}

// A marker never drawn (its material is fully transparent); its keys are a
// ball's path.
void add_ball(Scene3ds* scene, const std::string& name, vec3 (*path)(float))
{
    Mesh3ds marker;
    marker.name = name;
    marker.vertices = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    marker.uvs = {{0, 0}, {1, 0}, {0, 1}};
    marker.faces = {{0, 1, 2}};
    paint(&marker, "Hidden");
    ObjectNode3ds& node = add_mesh(scene, marker, to_file(path(0)));
    node.positions.clear();
    for (int frame = 0; frame <= LAST_FRAME; frame += PATH_STEP)
        node.positions.push_back(vector_key(frame, to_file(path(static_cast<float>(frame) / 10.0f))));
}

float ease(float from, float to, float t, float start, float end)
{
    return from + (to - from) * smooth_step(start, end, t);
}

// The first ball waits above the tube, comes down it while the tube pulses,
// spirals out around the fathers, and stops at 47 s.
vec3 first_ball_path(float t)
{
    if (t < 22) return {CENTRE.x, 430, CENTRE.z};
    if (t < 30) return {CENTRE.x, ease(430, 150, t, 22, 30), CENTRE.z};
    float radius = ease(0, 140, t, 30, 36);
    float azimuth = 90.0f + 22.0f * (t - 30);
    return around(azimuth, radius, 150 + 20 * std::sin((t - 30) * 0.9f));
}

// The second ball lurks beyond the stones, closes in on the first one from
// 38 s, then settles above the fathers to swallow the scene.
vec3 second_ball_path(float t)
{
    if (t < 38) {
        float azimuth = 225.0f + 1.2f * t;
        return around(azimuth, ease(420, 300, t, 10, 36), 220 - 60 * smooth_step(20, 36, t));
    }
    vec3 lurk = second_ball_path(37.999f);
    vec3 chase = first_ball_path(std::fmin(t, 47.0f));
    vec3 outward = {chase.x - CENTRE.x, 0, chase.z - CENTRE.z};
    float length = std::fmax(std::hypot(outward.x, outward.z), 1.0f);
    vec3 beside = {chase.x + outward.x / length * 90, chase.y + 30, chase.z + outward.z / length * 90};
    vec3 settle = {CENTRE.x, 175, CENTRE.z};
    float in = smooth_step(38, 41, t), down = smooth_step(48, 56, t);
    vec3 p = {lurk.x + (beside.x - lurk.x) * in, lurk.y + (beside.y - lurk.y) * in,
              lurk.z + (beside.z - lurk.z) * in};
    return {p.x + (settle.x - p.x) * down, p.y + (settle.y - p.y) * down, p.z + (settle.z - p.z) * down};
}

struct Shot {
    float t;
    vec3 eye;     // relative to the centre
    vec3 look;    // relative to the centre
};

// The camera glides in from above, circles the clearing while the tube and
// the first ball come, follows the chase, and watches the collapse.
const Shot SHOTS[] = {
    {0, {420, 260, 480}, {0, 60, 0}},     {10, {260, 150, 360}, {0, 70, 0}},
    {20, {120, 80, 300}, {0, 110, 0}},    {26, {-150, 50, 270}, {0, 190, 0}},
    {32, {-300, 70, 120}, {0, 140, 0}},   {38, {-310, 100, -120}, {0, 130, 0}},
    {44, {-170, 120, -290}, {0, 140, 0}}, {50, {90, 110, -320}, {0, 140, 0}},
    {56, {290, 100, -170}, {0, 150, 0}},  {62, {340, 130, 60}, {0, 150, 0}},
    {70, {320, 200, 280}, {0, 150, 0}},   {85, {300, 240, 380}, {0, 150, 0}},
    {100, {260, 280, 440}, {0, 150, 0}},
};

void add_night_camera(Scene3ds* scene)
{
    auto at = [](vec3 offset) { return vec3{CENTRE.x + offset.x, CENTRE.y + offset.y, CENTRE.z + offset.z}; };
    auto aim = [&](const Shot& shot) { return to_file(aim_through_the_tilt(at(shot.eye), at(shot.look))); };
    CameraNode3ds& node = add_camera(scene, "Camera01", to_file(at(SHOTS[0].eye)), aim(SHOTS[0]), 60.0f);
    node.positions.clear();
    node.targets.clear();
    for (const Shot& shot : SHOTS) {
        int frame = static_cast<int>(shot.t * 10.0f);
        node.positions.push_back(vector_key(frame, to_file(at(shot.eye))));
        node.targets.push_back(vector_key(frame, aim(shot)));
    }
}

} // namespace

SceneTotals night_capacity()
{
    SceneTotals capacity;
    capacity.meshes = 15;
    capacity.vertices = 2084;
    capacity.faces = 2662;
    capacity.lights = 161;
    capacity.keys = 346;
    capacity.camera_keys = 22;
    return capacity;
}

SceneTotals night_additions(const SceneTotals& father)
{
    SceneTotals added;
    added.meshes = 1 + 3;
    added.vertices = 32 + 3 * father.vertices;
    added.faces = 32 + 3 * father.faces;
    added.lights = 160;
    return added;
}

Scene3ds make_night_scene()
{
    Scene3ds scene;
    scene.last_frame = LAST_FRAME;
    scene.materials.push_back(material("Grass", 1, 1, 1, "nightgrass.bmp"));
    scene.materials.push_back(material("Sky", 1, 1, 1, "nightsky.bmp"));
    scene.materials.push_back(material("Ridge", 1, 1, 1, "nighthill.bmp"));
    scene.materials.push_back(material("Fir", 1, 1, 1, "nightfir.bmp"));
    scene.materials.push_back(material("Stone", 1, 1, 1, "nightstone.bmp"));
    Material3ds hidden = material("Hidden", 1, 1, 1);
    hidden.opacity = 0;
    scene.materials.push_back(hidden);

    add_in_demo_axes(&scene, ground_mesh(), "Grass");
    add_in_demo_axes(&scene, sky_mesh(), "Sky");
    add_in_demo_axes(&scene, ridge_mesh(), "Ridge");
    add_in_demo_axes(&scene, firs_mesh(), "Fir");
    add_in_demo_axes(&scene, stones_mesh(), "Stone");
    add_ball(&scene, "ball1", first_ball_path);
    add_ball(&scene, "ball2", second_ball_path);

    // A cool glow at the foot of the tube that lights the fathers from below.
    Light3ds& light = add_light(&scene, "Light01", to_file({CENTRE.x, CENTRE.y + 30, CENTRE.z}), 0.55f, 0.65f, 1.0f);
    (void)light;
    add_night_camera(&scene);
    return scene;
}

void make_night_assets(AssetSet* assets)
{
    Scene3ds scene = make_night_scene();
    SceneTotals father = packed_model_size(*assets, "father.mdl");
    if (father.meshes == 0) refuse_asset("lightball.3ds: the father model must be made before the scene");
    std::string problem = budget_problem(scene_totals(scene) + night_additions(father), night_capacity());
    if (!problem.empty()) refuse_asset("lightball.3ds: with the night part's additions " + problem);
    pack_scene(assets, "lightball.3ds", scene);
    pack_bmp(assets, "nightgrass.bmp", paint_night_grass());
    pack_bmp(assets, "nightsky.bmp", paint_night_sky());
    pack_bmp(assets, "nighthill.bmp", paint_night_hills());
    pack_bmp(assets, "nightfir.bmp", paint_night_fir());
    pack_bmp(assets, "nightstone.bmp", paint_night_stone());
}
