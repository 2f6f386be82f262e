// The intro's scene: a cold, dark hall. Four tall panels stand out of its
// far wall and carry a picture the part projects onto them from the camera;
// the figure stands before them, its back to the viewer, on an uneven
// frosted floor between two pillars and a few boulders, closed on the left. One light, and a
// camera that drifts slowly round from behind the figure to its right.
#include "datakit/scenes/intro_scene.h"

#include "datakit/scene3ds/shapes.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The part's arrays and what it appends: the figure and 8 smoke quads.
static const int INTRO_MESHES = 18, INTRO_VERTICES = 1803, INTRO_FACES = 1448;
static const int INTRO_KEYS = 16, INTRO_CAMERA_KEYS = 6;
static const int SMOKE_VERTICES = 32, SMOKE_FACES = 16;

// The part stands the figure's feet at this height, 84 units in front of
// the panels.
static const float FLOOR = -55.0f;
static const float WALL_Z = -16.0f;
static const float PANEL_FRONT = -2.0f;

// Scene files are Z-up; the hall is laid out with y up and the camera on
// the +z side, so a point of the hall goes into the file as (x, -z, y).
static vec3 to_file(vec3 p) { return {p.x, -p.z, p.y}; }

static vec3 along(vec3 p, vec3 e, float s) { return {p.x + e.x * s, p.y + e.y * s, p.z + e.z * s}; }

static Mesh3ds named(const std::string& name)
{
    Mesh3ds mesh;
    mesh.name = name;
    return mesh;
}

// A flat panel from corner over the edges eu and ev, its front the side
// from which eu turns counter-clockwise into ev; texture (u0, v0) to
// (u1, v1) across it.
static void add_panel(Mesh3ds* mesh, vec3 corner, vec3 eu, vec3 ev, int columns, int rows, const float uv[4],
                      const std::string& material)
{
    const int first = static_cast<int>(mesh->vertices.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(columns);
            const float v = static_cast<float>(j) / static_cast<float>(rows);
            mesh->vertices.push_back(to_file(along(along(corner, eu, u), ev, v)));
            mesh->uvs.push_back({uv[0] + (uv[2] - uv[0]) * u, uv[1] + (uv[3] - uv[1]) * v});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int p00 = first + j * (columns + 1) + i, p10 = p00 + 1, p01 = p00 + columns + 1, p11 = p01 + 1;
            mesh->faces.push_back({p00, p10, p11});
            mesh->faces.push_back({p00, p11, p01});
            mesh->face_materials.push_back(material);
            mesh->face_materials.push_back(material);
        }
}

// The floor: a grid with a gentle, hashed unevenness that stays flat where
// the figure stands; the whole floor carries one picture that darkens
// toward its rim, so the far plane never cuts a lit edge.
static const float FLOOR_LEFT = -120.0f, FLOOR_RIGHT = 210.0f, FLOOR_BACK = WALL_Z, FLOOR_FRONT = 230.0f;

static Mesh3ds floor_mesh()
{
    const int columns = 10, rows = 8;
    Mesh3ds mesh = named("Floor");
    const float uv[4] = {0, 0, 1, 1};
    add_panel(&mesh, {FLOOR_LEFT, FLOOR - 1.0f, FLOOR_FRONT}, {FLOOR_RIGHT - FLOOR_LEFT, 0, 0},
              {0, 0, FLOOR_BACK - FLOOR_FRONT}, columns, rows, uv, "Frost");
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            // File axes: x, -z, then the height.
            vec3& v = mesh.vertices[static_cast<size_t>(j) * (columns + 1) + i];
            const float dx = v.x / 60.0f, dz = (-v.y - 84.0f) / 60.0f;
            const float away = std::min(1.0f, dx * dx + dz * dz);
            v.z += (hash_unit(i, j, 41u) - 0.5f) * 10.0f * away;
        }
    return mesh;
}

static const float WALL_HEIGHT = 270.0f;
// The left wall runs at a slant from the far wall's end toward the front,
// so that its corner stays within the camera's 200 units from every stop.
static const float CORNER_X = -40.0f, SIDE_FRONT_X = -118.0f;

// The lamp stands low before the far wall, right of the panels; the patch
// of wall round it carries a picture of its own (the same slate, warmed
// by the lamp toward its middle) and is cut finely for the pool of light.
static const vec3 LAMP = {120.0f, -30.0f, 0.0f};
static const float POOL_LEFT = 56.0f, POOL_SIZE = 128.0f, TILE = 128.0f;

// A piece of the far wall from x0 to x1 and y0 to y1, its stone repeating
// every TILE units and lined up with the lamp's patch.
static void add_wall_piece(Mesh3ds* mesh, float x0, float x1, float y0, float y1, int columns, int rows)
{
    const float base = FLOOR - 10.0f;
    const float uv[4] = {(x0 - POOL_LEFT) / TILE, (y0 - base) / TILE, (x1 - POOL_LEFT) / TILE, (y1 - base) / TILE};
    add_panel(mesh, {x0, y0, WALL_Z}, {x1 - x0, 0, 0}, {0, y1 - y0, 0}, columns, rows, uv, "Stone");
}

static Mesh3ds wall_mesh()
{
    Mesh3ds mesh = named("Wall");
    const float base = FLOOR - 10.0f, top = base + WALL_HEIGHT, pool_right = POOL_LEFT + POOL_SIZE;
    add_wall_piece(&mesh, CORNER_X, POOL_LEFT, base, top, 2, 4);
    add_wall_piece(&mesh, POOL_LEFT, pool_right, base + POOL_SIZE, top, 3, 3);
    add_wall_piece(&mesh, pool_right, FLOOR_RIGHT, base, top, 1, 3);
    return mesh;
}

// The lamp's patch of the far wall, filling the gap the wall leaves.
static Mesh3ds lamp_wall_mesh()
{
    Mesh3ds mesh = named("WallLamp");
    const float uv[4] = {0, 0, 1, 1};
    add_panel(&mesh, {POOL_LEFT, FLOOR - 10.0f, WALL_Z}, {POOL_SIZE, 0, 0}, {0, POOL_SIZE, 0}, 6, 6, uv, "Lamplit");
    return mesh;
}

// The hall's left side, so that the camera, once it has come round to the
// figure's right, looks at stone rather than into nothing.
static Mesh3ds side_wall_mesh()
{
    Mesh3ds mesh = named("WallLeft");
    const vec3 along_wall = {CORNER_X - SIDE_FRONT_X, 0, WALL_Z - FLOOR_FRONT};
    const float length = std::sqrt(along_wall.x * along_wall.x + along_wall.z * along_wall.z);
    const float uv[4] = {0, 0, length / TILE, WALL_HEIGHT / TILE};
    add_panel(&mesh, {SIDE_FRONT_X, FLOOR - 10.0f, FLOOR_FRONT}, along_wall, {0, WALL_HEIGHT, 0}, 4, 3, uv, "Stone");
    return mesh;
}

// A rough boulder: a low sphere, squashed and pushed about by hashed
// amounts, resting on the floor at (x, z).
static Mesh3ds boulder(const std::string& name, float x, float z, float size, uint32_t seed)
{
    Mesh3ds mesh = sphere_mesh(name, 1.0f, 4, 7);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        vec3& v = mesh.vertices[i];
        const float k = 0.75f + 0.5f * hash_unit(static_cast<int>(i), 3, seed);
        v = {v.x * size * k * 1.2f, v.y * size * k, v.z * size * k * 0.7f};
    }
    move_vertices(&mesh, to_file({x, FLOOR + size * 0.35f, z}));
    paint(&mesh, "Stone");
    return mesh;
}

static Mesh3ds pillar(const std::string& name, float x, float z)
{
    const float height = 230.0f;
    Mesh3ds mesh = cylinder_mesh(name, 11.0f, height, 8);
    for (auto& uv : mesh.uvs) uv = {uv[0] * 2.0f, uv[1] * 3.0f};
    move_vertices(&mesh, to_file({x, FLOOR - 5.0f + height / 2, z}));
    paint(&mesh, "Stone");
    return mesh;
}

// A panel cut like a crystal: two bright faces either side of a narrow
// crease, every rim sloping back into the wall, a jagged top. The part
// lights what stands in front of z = -5 and blacks out what lies behind, so
// the crease and the rims come out as dark seams and the faces glow.
static Mesh3ds crystal(const std::string& name, float left, float right, float low, float high, uint32_t seed)
{
    const float centre = (left + right) / 2.0f, back = WALL_Z + 1.0f, crease = -7.0f;
    const float xs[7] = {left, left + 3.0f, centre - 4.0f, centre, centre + 4.0f, right - 3.0f, right};
    const float zs[7] = {back, PANEL_FRONT, PANEL_FRONT - 1.0f, crease, PANEL_FRONT - 1.0f, PANEL_FRONT, back};
    Mesh3ds mesh = named(name);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 7; ++column) {
            // The top falls away from the crease's peak, each edge by its own amount.
            const float peak = high - 4.0f * std::fabs(static_cast<float>(column) - 3.0f) -
                               5.0f * hash_unit(column, 1, seed);
            const float ys[4] = {low, low + 3.0f, peak - 3.0f, peak};
            const float z = row == 0 || row == 3 ? back : zs[column];
            mesh.vertices.push_back(to_file({xs[column], ys[row], z}));
            mesh.uvs.push_back({static_cast<float>(column) / 6.0f, static_cast<float>(row) / 3.0f});
        }
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 6; ++column) {
            const int p00 = row * 7 + column, p10 = p00 + 1, p01 = p00 + 7, p11 = p01 + 1;
            mesh.faces.push_back({p00, p10, p11});
            mesh.faces.push_back({p00, p11, p01});
        }
    paint(&mesh, "Qor");
    return mesh;
}

// The four projection panels, left to right, standing out of the wall to
// just in front of z = -5.
static void add_panels(Scene3ds* scene)
{
    const float left[4] = {-30.0f, 4.0f, 38.0f, 68.0f};
    const float right[4] = {-6.0f, 30.0f, 62.0f, 95.0f};
    const float low[4] = {2.0f, 8.0f, 0.0f, 10.0f};
    const float high[4] = {72.0f, 75.0f, 66.0f, 70.0f};
    for (int i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "qor%02d", i + 1);
        add_mesh(scene, crystal(name, left[i], right[i], low[i], high[i], 51u + static_cast<uint32_t>(i)), {0, 0, 0});
    }
}

struct CameraStop {
    float t;
    vec3 position;
    vec3 look_at;
};

// Above and behind the figure, which faces the panels, drifting from its
// left round to its right side: its shoulders stay in the picture against
// the panels, and by the time the smoke rises the camera looks across the
// smoke's plane rather than along it. Every stop keeps the panels within the
// view's 200 units.
static const CameraStop CAMERA_STOPS[] = {
    {0, {-28, 55, 146}, {15, 30, 20}},  {6, {-16, 58, 148}, {20, 32, 10}}, {12, {15, 60, 150}, {25, 34, 5}},
    {18, {60, 58, 140}, {15, 36, 25}},  {23, {100, 55, 120}, {0, 38, 45}}, {28, {120, 52, 100}, {-10, 40, 55}},
};
static const float CAMERA_FOV = 80.0f;

// The renderer tilts the view by twice the angle the target gives (it
// takes the tilt's tangent over the whole direction and doubles it), so
// the target is lowered or raised until that doubled tilt looks at the
// wanted point.
static vec3 aimed_target(vec3 position, vec3 look_at)
{
    const float dx = look_at.x - position.x, dz = look_at.z - position.z;
    const float level = std::sqrt(dx * dx + dz * dz);
    const float pitch = std::atan2(look_at.y - position.y, level);
    const float k = std::tan(pitch / 2.0f);
    const float dy = k * level / std::sqrt(1.0f - k * k);
    return {look_at.x, position.y + dy, look_at.z};
}

static void add_camera_path(Scene3ds* scene)
{
    const CameraStop& first = CAMERA_STOPS[0];
    CameraNode3ds& node = add_camera(scene, "Camera01", to_file(first.position),
                                     to_file(aimed_target(first.position, first.look_at)), CAMERA_FOV);
    node.positions.clear();
    node.targets.clear();
    for (const CameraStop& stop : CAMERA_STOPS) {
        const int frame = static_cast<int>(stop.t * 10.0f + 0.5f);
        node.positions.push_back(vector_key(frame, to_file(stop.position)));
        node.targets.push_back(vector_key(frame, to_file(aimed_target(stop.position, stop.look_at))));
    }
}

Scene3ds build_intro_scene()
{
    Scene3ds scene;
    scene.last_frame = 280;  // played over 28 s: 10 frames per second
    scene.materials.push_back(material("Qor", 1.0f, 1.0f, 1.0f, "qor.bmp"));
    scene.materials.push_back(material("Stone", 1.0f, 0.82f, 0.78f, "qor_stone.bmp"));
    scene.materials.push_back(material("Frost", 0.85f, 0.9f, 1.0f, "qor_floor.bmp"));
    scene.materials.push_back(material("Lamplit", 1.0f, 0.6f, 0.4f, "qor_lamplit.bmp"));
    add_panels(&scene);
    add_mesh(&scene, floor_mesh(), {0, 0, 0});
    add_mesh(&scene, wall_mesh(), {0, 0, 0});
    add_mesh(&scene, lamp_wall_mesh(), {0, 0, 0});
    add_mesh(&scene, side_wall_mesh(), {0, 0, 0});
    add_mesh(&scene, pillar("PillarLeft", -60.0f, 112.0f), {0, 0, 0});
    add_mesh(&scene, pillar("PillarRight", 140.0f, 30.0f), {0, 0, 0});
    add_mesh(&scene, boulder("Boulder01", -70.0f, 170.0f, 16.0f, 7u), {0, 0, 0});
    add_mesh(&scene, boulder("Boulder02", 20.0f, 40.0f, 14.0f, 11u), {0, 0, 0});
    add_mesh(&scene, boulder("Boulder03", 120.0f, 110.0f, 26.0f, 13u), {0, 0, 0});
    // Low before the wall, right of the panels: wall and floor take its
    // light in a pool that falls off quickly, the figure stays a dark shape.
    add_light(&scene, "Light01", to_file(LAMP), 1.0f, 1.0f, 1.0f);
    add_camera_path(&scene);
    return scene;
}

LampSpot intro_lamp_on_wall()
{
    const float base = FLOOR - 10.0f;
    return {(LAMP.x - POOL_LEFT) / POOL_SIZE, (LAMP.y - base) / POOL_SIZE, POOL_SIZE, POOL_SIZE};
}

LampSpot intro_lamp_on_floor()
{
    return {(LAMP.x - FLOOR_LEFT) / (FLOOR_RIGHT - FLOOR_LEFT), (FLOOR_FRONT - LAMP.z) / (FLOOR_FRONT - FLOOR_BACK),
            FLOOR_RIGHT - FLOOR_LEFT, FLOOR_FRONT - FLOOR_BACK};
}

bool model_counts(const std::vector<unsigned char>& bytes, int* vertices, int* faces)
{
    // ident, version, scale, translate, radius, eye, skins, skin size: 60
    // bytes before the vertex and triangle counts.
    if (bytes.size() < 68 || std::memcmp(bytes.data(), "IDPO", 4) != 0) return false;
    int32_t counts[2];
    std::memcpy(counts, bytes.data() + 60, sizeof counts);
    *vertices = counts[0];
    *faces = counts[1];
    return true;
}

bool intro_scene_fits(const Scene3ds& scene, int figure_vertices, int figure_faces, std::string* error)
{
    int vertices = 0, faces = 0;
    for (const Mesh3ds& mesh : scene.meshes) {
        vertices += static_cast<int>(mesh.vertices.size());
        faces += static_cast<int>(mesh.faces.size());
    }
    int camera_keys = 0;
    for (const CameraNode3ds& node : scene.camera_nodes) camera_keys += static_cast<int>(node.positions.size());
    struct Count {
        const char* what;
        int count, room;
    };
    const Count counts[] = {
        {"meshes with the figure and the smoke", static_cast<int>(scene.meshes.size()) + 2, INTRO_MESHES},
        {"vertices with the figure and the smoke", vertices + figure_vertices + SMOKE_VERTICES, INTRO_VERTICES},
        {"faces with the figure and the smoke", faces + figure_faces + SMOKE_FACES, INTRO_FACES},
        {"object nodes", static_cast<int>(scene.nodes.size()), INTRO_KEYS},
        {"camera keys", camera_keys, INTRO_CAMERA_KEYS},
    };
    for (const Count& c : counts) {
        if (c.count <= c.room) continue;
        *error = "qor.3ds: " + std::to_string(c.count) + " " + c.what + ", room for " + std::to_string(c.room);
        return false;
    }
    if (scene.lights.size() != 1) {
        *error = "qor.3ds: " + std::to_string(scene.lights.size()) + " lights, the part takes exactly one";
        return false;
    }
    return true;
}
