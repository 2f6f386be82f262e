// The intro's scene: a cold, dark hall. Four tall panels stand out of its
// far wall and carry a picture the part projects onto them from the camera;
// the figure stands to their left, its back to the viewer, on an uneven
// frosted floor between two pillars and a few boulders. One light, and a
// camera that drifts slowly round from behind the figure to its right.
#include "datakit/bmp_writer.h"
#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/scenes.h"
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

// Where the part stands the figure: feet at this height, a little in front
// of the wall, left of the panels.
static const float FLOOR = -55.0f;
static const float WALL_Z = -16.0f;
static const float PANEL_FRONT = -2.0f;

static void stop(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: qor.3ds: %s\n", message.c_str());
    std::exit(1);
}

// Scene files are Z-up and the loader turns (x, y, z) into (x, z, -y), so a
// point of the hall goes into the file as (x, -z, y).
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

// A block standing out of the wall: front, sides, top and bottom; no back.
static Mesh3ds block(const std::string& name, vec3 low, vec3 high, float tile, const std::string& material)
{
    Mesh3ds mesh = named(name);
    const float dx = high.x - low.x, dy = high.y - low.y, dz = high.z - low.z;
    const float front[4] = {0, 0, dx / tile, dy / tile}, side[4] = {0, 0, dz / tile, dy / tile};
    const float cap[4] = {0, 0, dx / tile, dz / tile};
    add_panel(&mesh, {low.x, low.y, high.z}, {dx, 0, 0}, {0, dy, 0}, 1, 1, front, material);
    add_panel(&mesh, {high.x, low.y, high.z}, {0, 0, -dz}, {0, dy, 0}, 1, 1, side, material);
    add_panel(&mesh, {low.x, low.y, low.z}, {0, 0, dz}, {0, dy, 0}, 1, 1, side, material);
    add_panel(&mesh, {low.x, high.y, high.z}, {dx, 0, 0}, {0, 0, -dz}, 1, 1, cap, material);
    add_panel(&mesh, {low.x, low.y, low.z}, {dx, 0, 0}, {0, 0, dz}, 1, 1, cap, material);
    return mesh;
}

// The floor: a grid with a gentle, hashed unevenness that stays flat where
// the figure stands; the whole floor carries one picture that darkens
// toward its rim, so the far plane never cuts a lit edge.
static const float FLOOR_LEFT = -210.0f, FLOOR_RIGHT = 210.0f, FLOOR_BACK = WALL_Z, FLOOR_FRONT = 230.0f;

static Mesh3ds floor_mesh()
{
    const int columns = 12, rows = 9;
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

static Mesh3ds wall_mesh()
{
    Mesh3ds mesh = named("Wall");
    const float uv[4] = {0, 0, 420.0f / 64.0f, 210.0f / 64.0f};
    add_panel(&mesh, {FLOOR_LEFT, FLOOR - 10.0f, WALL_Z}, {FLOOR_RIGHT - FLOOR_LEFT, 0, 0}, {0, 210, 0}, 8, 4, uv,
              "Stone");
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

// The four projection panels, left to right, each standing out of the wall
// to just in front of z = -5; the part makes their fronts glow and their
// sides fade to black toward the wall.
static void add_panels(Scene3ds* scene)
{
    const float left[4] = {-30.0f, 4.0f, 38.0f, 68.0f};
    const float right[4] = {-6.0f, 30.0f, 62.0f, 95.0f};
    const float low[4] = {2.0f, 8.0f, 0.0f, 10.0f};
    const float high[4] = {72.0f, 75.0f, 66.0f, 70.0f};
    for (int i = 0; i < 4; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "qor%02d", i + 1);
        add_mesh(scene, block(name, {left[i], low[i], WALL_Z}, {right[i], high[i], PANEL_FRONT}, 64.0f, "Qor"),
                 {0, 0, 0});
    }
}

struct CameraStop {
    float t;
    vec3 position;
    vec3 target;
};

// Behind the figure, which faces the panels, drifting from its left round
// to its right and rising a little: its shoulders stay in the picture
// against the panels, and at the end the camera looks across the smoke's
// plane rather than along it. Every stop keeps the far wall within the
// view's 200 units.
static const CameraStop CAMERA_STOPS[] = {
    {0, {-45, -5, 168}, {15, 38, 0}},  {6, {-25, 2, 170}, {18, 36, 0}},  {12, {5, 10, 170}, {20, 34, 0}},
    {18, {40, 18, 166}, {12, 32, 15}}, {23, {70, 24, 158}, {4, 32, 30}}, {28, {92, 30, 150}, {0, 32, 40}},
};
static const float CAMERA_FOV = 72.0f;

static void add_camera_path(Scene3ds* scene)
{
    CameraNode3ds& node = add_camera(scene, "Camera01", to_file(CAMERA_STOPS[0].position),
                                     to_file(CAMERA_STOPS[0].target), CAMERA_FOV);
    node.positions.clear();
    node.targets.clear();
    for (const CameraStop& stop : CAMERA_STOPS) {
        const int frame = static_cast<int>(stop.t * 10.0f + 0.5f);
        node.positions.push_back(vector_key(frame, to_file(stop.position)));
        node.targets.push_back(vector_key(frame, to_file(stop.target)));
    }
}

static Scene3ds build_intro_scene()
{
    Scene3ds scene;
    scene.last_frame = 280;  // played over 28 s: 10 frames per second
    scene.materials.push_back(material("Qor", 1.0f, 1.0f, 1.0f, "qor.bmp"));
    scene.materials.push_back(material("Stone", 0.8f, 0.85f, 0.95f, "qor_stone.bmp"));
    scene.materials.push_back(material("Frost", 0.85f, 0.9f, 1.0f, "qor_floor.bmp"));
    add_panels(&scene);
    add_mesh(&scene, floor_mesh(), {0, 0, 0});
    add_mesh(&scene, wall_mesh(), {0, 0, 0});
    add_mesh(&scene, pillar("PillarLeft", -150.0f, 40.0f), {0, 0, 0});
    add_mesh(&scene, pillar("PillarRight", 140.0f, 30.0f), {0, 0, 0});
    add_mesh(&scene, boulder("Boulder01", -140.0f, 100.0f, 22.0f, 7u), {0, 0, 0});
    add_mesh(&scene, boulder("Boulder02", 20.0f, 40.0f, 14.0f, 11u), {0, 0, 0});
    add_mesh(&scene, boulder("Boulder03", 120.0f, 110.0f, 26.0f, 13u), {0, 0, 0});
    add_mesh(&scene, boulder("Boulder04", -15.0f, 150.0f, 10.0f, 17u), {0, 0, 0});
    // High between the figure and the wall: the wall and the floor take the
    // light, the figure's back stays a dark shape against them.
    add_light(&scene, "Light01", to_file({-20.0f, 130.0f, 45.0f}), 1.0f, 1.0f, 1.0f);
    add_camera_path(&scene);
    return scene;
}

// The figure's counts, read from its model file (made before the scenes).
static void figure_counts(const AssetSet* assets, int* vertices, int* faces)
{
    for (const PackedFile& file : assets->packed) {
        if (file.name != "wolfguy.mdl") continue;
        if (file.bytes.size() < 68 || std::memcmp(file.bytes.data(), "IDPO", 4) != 0)
            stop("wolfguy.mdl is not a model file");
        int32_t counts[2];
        std::memcpy(counts, file.bytes.data() + 60, sizeof counts);
        *vertices = counts[0];
        *faces = counts[1];
        return;
    }
    stop("wolfguy.mdl must be made first");
}

// The part holds the file, the figure and the smoke in fixed arrays.
static void check_fits(const Scene3ds& scene, int figure_vertices, int figure_faces)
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
        {"object keys", static_cast<int>(scene.nodes.size()), INTRO_KEYS},
        {"camera keys", camera_keys, INTRO_CAMERA_KEYS},
        {"lights (exactly one)", static_cast<int>(scene.lights.size()), 1},
    };
    for (const Count& c : counts)
        if (c.count > c.room)
            stop(std::to_string(c.count) + " " + c.what + ", the part has room for " + std::to_string(c.room));
    if (scene.lights.size() != 1) stop("the part needs exactly one light");
}

struct Colour {
    float r, g, b;
};

static void put(RgbImage* image, int x, int y, Colour c)
{
    unsigned char* p = &image->rgb[(static_cast<size_t>(y) * image->width + x) * 3];
    const float v[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(std::clamp(v[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    // Pure magenta is the see-through key; none of these pictures wants it.
    if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[1] = 1;
}

static float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise that repeats every `period` lattice cells, so the pictures
// tile without seams.
static float tile_noise(float x, float y, int period, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float sx = smooth(x - fx), sy = smooth(y - fy);
    auto at = [&](int i, int j) {
        return hash_unit(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of tile_noise over a picture of `cells` lattice cells, 0 to 1.
static float tile_fractal(float u, float v, int cells, uint32_t seed, int octaves)
{
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        const int period = cells << o;
        sum += weight * tile_noise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + o);
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// The projected picture: cold light through ice, veils of blue and cyan
// with a few bright seams and a faint violet in the dark; it repeats, as
// the camera slides it across the panels.
static RgbImage draw_projection()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const float veil = tile_fractal(u, v, 4, 301u, 5);
            const float warp = tile_fractal(u, v, 3, 307u, 3);
            // Seams: where a second noise crosses the middle, bright and thin.
            const float seam_noise = tile_fractal(u + 0.15f * warp, v, 5, 313u, 4);
            const float seam = std::exp(-std::pow((seam_noise - 0.5f) / 0.025f, 2.0f));
            const float glow = std::pow(veil, 1.6f);
            Colour c = {0.08f + 0.25f * glow, 0.18f + 0.55f * glow, 0.35f + 0.65f * glow};
            c = {c.r + 0.55f * seam, c.g + 0.8f * seam, c.b + 0.9f * seam};
            const float violet = std::max(0.0f, 0.45f - veil) * 0.5f;
            c = {c.r + violet, c.g, c.b + violet * 0.6f};
            put(&image, x, y, c);
        }
    return image;
}

// Dark blue-grey stone blocks with thin frosted joints.
static RgbImage draw_stone()
{
    const int size = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const int row = y / 32;
            const int shifted = (x + (row % 2) * 32) % size;
            const bool joint = (y % 32) < 2 || (shifted % 64) < 2;
            const float grain = tile_fractal(u, v, 8, 401u, 4);
            const float block = hash_unit(shifted / 64, row, 409u);
            float g = 0.16f + 0.2f * grain + 0.08f * block;
            Colour c = {g * 0.78f, g * 0.86f, g};
            if (joint) c = {0.08f, 0.09f, 0.11f};
            put(&image, x, y, c);
        }
    return image;
}

// The floor, mapped once over it: frost over dark ground, fading to black
// toward the rim.
static RgbImage draw_floor()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const float n = fractal_noise(u * 24.0f, v * 24.0f, 503u, 4);
            const float frost = std::pow(fractal_noise(u * 9.0f, v * 9.0f, 509u, 3), 2.0f);
            const float speck = hash_unit(x, y, 521u) > 0.985f ? 0.35f : 0.0f;
            const float rim = std::min({u, 1.0f - u, v, 1.0f - v}) / 0.18f;
            const float keep = smooth(std::clamp(rim, 0.0f, 1.0f));
            const float g = (0.12f + 0.18f * n + 0.45f * frost + speck) * keep;
            put(&image, x, y, {g * 0.8f, g * 0.9f, g * 1.05f});
        }
    return image;
}

// A soft puff for the additive smoke: black is nothing, a grey-blue cloud
// fading to black at the edges.
static RgbImage draw_smoke()
{
    const int size = 64;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            const float edge = std::max(0.0f, 1.0f - r);
            const float n = fractal_noise(u * 3.0f + 5.0f, v * 3.0f + 5.0f, 601u, 4);
            const float g = std::pow(edge, 1.5f) * (0.45f + 0.9f * n);
            put(&image, x, y, {g * 0.85f, g * 0.9f, g});
        }
    return image;
}

void make_intro_assets(AssetSet* assets)
{
    Scene3ds scene = build_intro_scene();
    int figure_vertices = 0, figure_faces = 0;
    figure_counts(assets, &figure_vertices, &figure_faces);
    check_fits(scene, figure_vertices, figure_faces);
    std::string error;
    if (!check_3ds(scene, &error)) stop(error);
    assets->packed.push_back(PackedFile{"qor.3ds", write_3ds(scene)});
    assets->packed.push_back(PackedFile{"qor.bmp", encode_bmp_24(draw_projection())});
    assets->packed.push_back(PackedFile{"qor_stone.bmp", encode_bmp_24(draw_stone())});
    assets->packed.push_back(PackedFile{"qor_floor.bmp", encode_bmp_24(draw_floor())});
    assets->packed.push_back(PackedFile{"smoke.bmp", encode_bmp_24(draw_smoke())});
}
