// "sofa.3ds": a living room at night. A sofa faces an old television on a
// stand; the moon looks in through the window in the left wall; three lamps
// hang from one hook above the middle of the room, with hidden copies in
// their rest pose for the part to swing them from. Light 0 is the bulb of
// the third lamp, light 1 the moonlight in the corner by the window.
//
// Built in the demo's axes (y up, floor at y = -20, where the part stands
// the character) and turned into the file's z-up axes when stored.
#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/night_paint.h"
#include "datakit/scenes/night_scene.h"
#include "datakit/scenes/scenes.h"

#include <cmath>

namespace {

const float PI = 3.14159265f;
const float FLOOR = -20.0f, CEILING = 340.0f;
const float LEFT = -290.0f, RIGHT = 190.0f, BACK = -370.0f, FRONT = 160.0f;
const vec3 HOOK = {-96, 300, -235};

vec3 to_file(vec3 p) { return {p.x, -p.z, p.y}; }
vec3 add(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec3 sub(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec3 cross(vec3 a, vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void add_in_demo_axes(Scene3ds* scene, Mesh3ds mesh, const std::string& material)
{
    for (vec3& p : mesh.vertices) p = to_file(p);
    paint(&mesh, material);
    add_mesh(scene, mesh, {0, 0, 0});
}

// A flat sheet of columns x rows quads from corner along edge_u and edge_v,
// facing where edge_u x edge_v points; the texture repeats `repeat` times.
Mesh3ds sheet(const std::string& name, vec3 corner, vec3 edge_u, vec3 edge_v, int columns, int rows, float repeat_u,
              float repeat_v)
{
    Mesh3ds mesh;
    mesh.name = name;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(columns), v = static_cast<float>(j) / static_cast<float>(rows);
            mesh.vertices.push_back({corner.x + u * edge_u.x + v * edge_v.x, corner.y + u * edge_u.y + v * edge_v.y,
                                     corner.z + u * edge_u.z + v * edge_v.z});
            mesh.uvs.push_back({u * repeat_u, v * repeat_v});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            int a = j * (columns + 1) + i, b = a + 1, c = a + columns + 1, d = c + 1;
            mesh.faces.push_back({a, b, d});
            mesh.faces.push_back({a, d, c});
        }
    return mesh;
}

// A box between two corners, every side carrying the whole texture.
Mesh3ds block(const std::string& name, vec3 low, vec3 high)
{
    Mesh3ds mesh = box_mesh(name, sub(high, low));
    move_vertices(&mesh, {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2});
    return mesh;
}

// Turns every face whose front looks towards centre, for convex pieces.
void face_away_from(Mesh3ds* mesh, vec3 centre, int first_face)
{
    for (size_t f = static_cast<size_t>(first_face); f < mesh->faces.size(); ++f) {
        Triangle& t = mesh->faces[f];
        vec3 a = mesh->vertices[t.a], b = mesh->vertices[t.b], c = mesh->vertices[t.c];
        vec3 normal = cross(sub(b, a), sub(c, a));
        vec3 middle = {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
        if (dot(normal, sub(middle, centre)) < 0) std::swap(t.b, t.c);
    }
}

// A thin four-sided cord from a to b.
void add_cord(Mesh3ds* mesh, vec3 a, vec3 b, float thickness)
{
    vec3 along = sub(b, a);
    vec3 side = cross(along, {0, 0, 1});
    float l = std::sqrt(dot(side, side));
    side = {side.x / l * thickness, side.y / l * thickness, side.z / l * thickness};
    vec3 other = cross(along, side);
    l = std::sqrt(dot(other, other));
    other = {other.x / l * thickness, other.y / l * thickness, other.z / l * thickness};
    int first = static_cast<int>(mesh->vertices.size());
    int first_face = static_cast<int>(mesh->faces.size());
    const float around[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (vec3 end : {a, b})
        for (const auto& k : around) {
            mesh->vertices.push_back(add(end, {side.x * k[0] + other.x * k[1], side.y * k[0] + other.y * k[1],
                                               side.z * k[0] + other.z * k[1]}));
            mesh->uvs.push_back({0.5f, 0.9f});
        }
    for (int k = 0; k < 4; ++k) {
        int p = first + k, q = first + (k + 1) % 4;
        mesh->faces.push_back({p, q, q + 4});
        mesh->faces.push_back({p, q + 4, p + 4});
    }
    face_away_from(mesh, {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}, first_face);
}

// A lamp: a closed shade whose bottom centre (vertex 0) is where the bulb
// shines from, on a cord up to the hook.
Mesh3ds lamp_mesh(const std::string& name, vec3 shade_bottom)
{
    Mesh3ds shade = lathe_mesh(name, {{0, 0}, {26, 0}, {26, 0}, {11, 26}, {11, 26}, {0, 26}}, 8);
    for (vec3& p : shade.vertices) p = add({p.x, p.z, -p.y}, shade_bottom);
    add_cord(&shade, add(shade_bottom, {0, 26, 0}), HOOK, 1.2f);
    return shade;
}

// The third lamp hangs straight down: its bulb is the spotlight, so the
// light falls on the middle of the room.
const vec3 LAMP_SHADES[3] = {{-148, 246, -205}, {-52, 252, -262}, {-96, 232, -235}};

Mesh3ds sofa_mesh()
{
    Mesh3ds sofa;
    sofa.name = "sofa";
    merge_mesh(&sofa, block("seat", {-110, FLOOR, -30}, {90, 30, 55}));
    merge_mesh(&sofa, block("back", {-110, 30, 30}, {90, 125, 60}));
    merge_mesh(&sofa, block("arm", {-140, FLOOR, -35}, {-110, 70, 60}));
    merge_mesh(&sofa, block("arm", {90, FLOOR, -35}, {120, 70, 60}));
    merge_mesh(&sofa, block("cushion", {-100, 30, -25}, {-12, 48, 30}));
    merge_mesh(&sofa, block("cushion", {-8, 30, -25}, {80, 48, 30}));
    return sofa;
}

// The moon: a disc on the window, facing into the room.
Mesh3ds moon_mesh()
{
    Mesh3ds moon;
    moon.name = "moon";
    const vec3 centre = {LEFT + 3.0f, 232, -60};
    const float radius = 20.0f;
    moon.vertices.push_back(centre);
    moon.uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s < 12; ++s) {
        float a = 2 * PI * static_cast<float>(s) / 12;
        moon.vertices.push_back({centre.x, centre.y + radius * std::sin(a), centre.z + radius * std::cos(a)});
        moon.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < 12; ++s) moon.faces.push_back({0, 1 + s, 1 + (s + 1) % 12});
    face_away_from(&moon, {centre.x - 10, centre.y, centre.z}, 0);
    return moon;
}

struct Shot {
    float t;
    vec3 eye, look;
};

// Over the sofa onto the set; closer while it dies; back and round to the
// right as the character gets up and walks over, far enough to keep all of
// him in the picture; down to the lamps' pool of light. Every corner of the
// room stays nearer than the part's far distance (700).
// The keys fall on the bars (two seconds at 120 beats a minute).
const Shot SHOTS[] = {
    {0, {110, 175, 150}, {-20, 80, -200}},   {4, {80, 165, 110}, {-15, 110, -320}},
    {8, {100, 170, 130}, {-20, 100, -260}},  {10, {150, 180, 120}, {-40, 95, -170}},
    {14, {170, 185, 40}, {-90, 100, -200}},  {16, {165, 175, 10}, {-90, 60, -200}},
    {20, {160, 170, 0}, {-95, 40, -205}},
};

void add_sofa_camera(Scene3ds* scene)
{
    auto aim = [](const Shot& shot) { return to_file(aim_through_the_tilt(shot.eye, shot.look)); };
    CameraNode3ds& node = add_camera(scene, "Camera01", to_file(SHOTS[0].eye), aim(SHOTS[0]), 72.0f);
    node.positions.clear();
    node.targets.clear();
    for (const Shot& shot : SHOTS) {
        int frame = static_cast<int>(shot.t * 10.0f);
        node.positions.push_back(vector_key(frame, to_file(shot.eye)));
        node.targets.push_back(vector_key(frame, aim(shot)));
    }
}

} // namespace

SceneTotals sofa_capacity()
{
    SceneTotals capacity;
    capacity.meshes = 39;
    capacity.vertices = 2321;
    capacity.faces = 2566;
    capacity.lights = 2;
    capacity.keys = 38;
    capacity.camera_keys = 10;
    return capacity;
}

Scene3ds make_sofa_scene()
{
    Scene3ds scene;
    scene.last_frame = 200;
    scene.materials.push_back(material("Floor", 1, 1, 1, "sofafloor.bmp"));
    scene.materials.push_back(material("Wall", 1, 1, 1, "sofawall.bmp"));
    scene.materials.push_back(material("Ceiling", 0.8f, 0.8f, 0.85f, "sofawall.bmp"));
    scene.materials.push_back(material("Cloth", 1, 1, 1, "sofacloth.bmp"));
    scene.materials.push_back(material("Wood", 1, 1, 1, "sofawood.bmp"));
    scene.materials.push_back(material("Cabinet", 0.45f, 0.4f, 0.38f, "sofawood.bmp"));
    scene.materials.push_back(material("Rug", 1, 1, 1, "sofarug.bmp"));
    scene.materials.push_back(material("Night", 1, 1, 1, "sofasky.bmp"));
    scene.materials.push_back(material("Moon", 1, 1, 1, "sofamoon.bmp"));
    scene.materials.push_back(material("Static", 1, 1, 1, "noise.bmp"));
    scene.materials.push_back(material("Shade", 1, 1, 1, "sofalamp.bmp"));

    const float width = RIGHT - LEFT, depth = FRONT - BACK, height = CEILING - FLOOR;
    add_in_demo_axes(&scene, sheet("floor", {LEFT, FLOOR, FRONT}, {width, 0, 0}, {0, 0, -depth}, 12, 12, 4, 4),
                     "Floor");
    add_in_demo_axes(&scene, sheet("ceiling", {LEFT, CEILING, BACK}, {width, 0, 0}, {0, 0, depth}, 6, 6, 2, 2),
                     "Ceiling");
    add_in_demo_axes(&scene, sheet("wallback", {LEFT, FLOOR, BACK}, {width, 0, 0}, {0, height, 0}, 8, 6, 3, 2),
                     "Wall");
    add_in_demo_axes(&scene, sheet("wallfront", {RIGHT, FLOOR, FRONT}, {-width, 0, 0}, {0, height, 0}, 8, 6, 3, 2),
                     "Wall");
    add_in_demo_axes(&scene, sheet("wallleft", {LEFT, FLOOR, FRONT}, {0, 0, -depth}, {0, height, 0}, 8, 6, 3, 2),
                     "Wall");
    add_in_demo_axes(&scene, sheet("wallright", {RIGHT, FLOOR, BACK}, {0, 0, depth}, {0, height, 0}, 8, 6, 3, 2),
                     "Wall");
    add_in_demo_axes(&scene, sheet("window", {LEFT + 1, 110, -5}, {0, 0, -190}, {0, 170, 0}, 3, 3, 1, 1), "Night");
    Mesh3ds frame;
    frame.name = "winframe";
    merge_mesh(&frame, block("bar", {LEFT, 104, -200}, {LEFT + 6, 112, 5}));
    merge_mesh(&frame, block("bar", {LEFT, 278, -200}, {LEFT + 6, 286, 5}));
    merge_mesh(&frame, block("bar", {LEFT, 104, -201}, {LEFT + 6, 286, -193}));
    merge_mesh(&frame, block("bar", {LEFT, 104, -3}, {LEFT + 6, 286, 5}));
    merge_mesh(&frame, block("bar", {LEFT + 1, 190, -200}, {LEFT + 5, 196, 5}));
    merge_mesh(&frame, block("bar", {LEFT + 1, 104, -101}, {LEFT + 5, 286, -95}));
    add_in_demo_axes(&scene, frame, "Wood");
    add_in_demo_axes(&scene, moon_mesh(), "Moon");
    add_in_demo_axes(&scene, sheet("rug", {-170, FLOOR + 0.5f, -20}, {290, 0, 0}, {0, 0, -230}, 4, 4, 1, 1), "Rug");
    add_in_demo_axes(&scene, sofa_mesh(), "Cloth");
    add_in_demo_axes(&scene, block("tvstand", {-100, FLOOR, -370}, {70, 38, -305}), "Wood");
    add_in_demo_axes(&scene, block("tv", {-92, 38, -368}, {62, 172, -320}), "Cabinet");
    // The picture: four corners in the order the part gives them texture
    // coordinates (lower left, lower right, upper right, upper left).
    Mesh3ds screen = sheet("screen", {-72, 78, -319}, {114, 0, 0}, {0, 74, 0}, 1, 1, 1, 1);
    std::swap(screen.vertices[2], screen.vertices[3]);
    std::swap(screen.uvs[2], screen.uvs[3]);
    screen.faces = {{0, 1, 2}, {0, 2, 3}};
    add_in_demo_axes(&scene, screen, "Static");
    add_in_demo_axes(&scene, block("shelf", {148, FLOOR, -320}, {190, 210, -170}), "Wood");
    Mesh3ds hook;
    hook.name = "hook";
    add_cord(&hook, HOOK, {HOOK.x, CEILING, HOOK.z}, 2.0f);
    add_in_demo_axes(&scene, hook, "Wood");
    const char* const lamps[6] = {"lamp01", "lamp02", "lamp03", "lamp04", "lamp05", "lamp06"};
    for (int i = 0; i < 6; ++i) add_in_demo_axes(&scene, lamp_mesh(lamps[i], LAMP_SHADES[i % 3]), "Shade");

    // The room has little ambient light and the second light reaches only
    // 250 units, so both lights are over-bright: the bulb throws a warm
    // pool over the middle of the room, and the moonlight, hung high in the
    // back corner by the window, fills the back and left walls, the set
    // and the character with cold light.
    Light3ds& spot = add_light(&scene, "Spot01", to_file(LAMP_SHADES[2]), 2.3f, 1.95f, 1.4f);
    spot.spot = true;
    spot.target = to_file({LAMP_SHADES[2].x, FLOOR, LAMP_SHADES[2].z});
    spot.hotspot = 35;
    spot.falloff = 50;
    add_light(&scene, "Moonlight", to_file({-150, 200, -250}), 1.7f, 2.0f, 2.8f);
    add_sofa_camera(&scene);
    return scene;
}

void make_sofa_assets(AssetSet* assets)
{
    Scene3ds scene = make_sofa_scene();
    SceneTotals character = packed_model_size(*assets, "wolfguy.mdl");
    if (character.meshes == 0) refuse_asset("sofa.3ds: the wolfguy model must be made before the scene");
    std::string problem = budget_problem(scene_totals(scene) + character, sofa_capacity());
    if (!problem.empty()) refuse_asset("sofa.3ds: with the sofa part's character " + problem);
    pack_scene(assets, "sofa.3ds", scene);
    pack_bmp(assets, "sofafloor.bmp", paint_sofa_floor());
    pack_bmp(assets, "sofawall.bmp", paint_sofa_wall());
    pack_bmp(assets, "sofacloth.bmp", paint_sofa_cloth());
    pack_bmp(assets, "sofawood.bmp", paint_sofa_wood());
    pack_bmp(assets, "sofarug.bmp", paint_sofa_rug());
    pack_bmp(assets, "sofasky.bmp", paint_sofa_sky());
    pack_bmp(assets, "sofamoon.bmp", paint_sofa_moon());
    pack_bmp(assets, "sofalamp.bmp", paint_sofa_lamp());
    pack_bmp(assets, "noise.bmp", paint_noise());
}
