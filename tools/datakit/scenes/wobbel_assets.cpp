// The wobbel's scene: a torus with two shapes to morph between, a ring of
// small objects that tumble about the middle, and a dome that keeps the
// picture clean behind them (the part never clears it). Everything sits
// around the origin; the part moves it 200 units in front of the eye.
#include "datakit/bmp_writer.h"
#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

static const float PI = 3.14159265f;

// The part's arrays.
static const int WOBBEL_MESHES = 12, WOBBEL_VERTICES = 5177, WOBBEL_FACES = 8272;
static const int WOBBEL_LIGHTS = 41, WOBBEL_KEYS = 12, WOBBEL_CAMERA_KEYS = 1;

// The loader turns a file's (x, y, z) into (x, z, -y): a point of the
// view (y up, z away from the eye) goes into the file as (x, -z, y).
static vec3 to_file(vec3 p) { return {p.x, -p.z, p.y}; }

static void to_file(Mesh3ds* mesh)
{
    for (vec3& v : mesh->vertices) v = to_file(v);
}

// The torus in view axes, its ring facing the eye: ring angle u around the
// z axis, tube angle w around the ring. shape picks the deformation.
static const int TORUS_RINGS = 40, TORUS_SIDES = 18;
static const float TORUS_RADIUS = 55.0f, TUBE_RADIUS = 19.0f;

static vec3 torus_point(float u, float w, int shape)
{
    float ring = TORUS_RADIUS, tube = TUBE_RADIUS, lift = 0.0f, twist = 0.0f;
    if (shape == 1) {  // five soft lobes around the ring, the tube swelling and thinning
        ring *= 1.0f + 0.16f * std::sin(5.0f * u);
        tube *= 1.0f + 0.45f * std::sin(3.0f * u + 0.5f);
    } else if (shape == 2) {  // a saddle with a twisted, flattened tube
        lift = 24.0f * std::sin(2.0f * u);
        twist = 2.0f * u;
        ring *= 1.0f - 0.1f * std::cos(4.0f * u);
    }
    float a = w + twist;
    float across = tube * std::cos(a), along = tube * (shape == 2 ? 0.55f : 1.0f) * std::sin(a);
    float r = ring + across;
    return {r * std::cos(u), r * std::sin(u), along + lift};
}

static Mesh3ds make_torus(const std::string& name, int shape)
{
    Mesh3ds mesh;
    mesh.name = name;
    for (int i = 0; i <= TORUS_RINGS; ++i)
        for (int j = 0; j <= TORUS_SIDES; ++j) {
            float u = 2.0f * PI * static_cast<float>(i) / TORUS_RINGS;
            float w = 2.0f * PI * static_cast<float>(j) / TORUS_SIDES;
            mesh.vertices.push_back(torus_point(u, w, shape));
            mesh.uvs.push_back({static_cast<float>(i) / TORUS_RINGS, static_cast<float>(j) / TORUS_SIDES});
        }
    const int row = TORUS_SIDES + 1;
    for (int i = 0; i < TORUS_RINGS; ++i)
        for (int j = 0; j < TORUS_SIDES; ++j) {
            int a = i * row + j, b = a + row, c = b + 1, d = a + 1;
            mesh.faces.push_back({a, b, c});
            mesh.faces.push_back({a, c, d});
        }
    // Outward faces: the tube's cross-section runs counter-clockwise seen
    // along the ring, so the winding above faces out; check one face and
    // turn them all when it does not.
    vec3 p0 = mesh.vertices[0], p1 = mesh.vertices[row], p2 = mesh.vertices[row + 1];
    vec3 e1 = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z}, e2 = {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
    vec3 n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    if (n.x * p0.x + n.y * p0.y < 0.0f) flip_faces(&mesh);
    paint(&mesh, "Chrome");
    to_file(&mesh);
    return mesh;
}

struct Tumbler {
    const char* name;
    int kind;  // 0 box, 1 small torus, 2 sphere, 3 cylinder, 4 crystal
    vec3 place;
    float size;
    vec3 axis;
    float angle;
};

// Close enough round the middle that the circling light (within 80 units
// of it, lighting out to 300) always reaches them, and mostly in front of
// the torus, where the fog leaves them their colours.
static const Tumbler TUMBLERS[] = {
    {"Cube01", 0, {-105, 55, -40}, 24, {1, 1, 0}, 0.6f},
    {"Ring01", 1, {110, 60, -30}, 20, {1, 0, 0}, 1.1f},
    {"Ball01", 2, {-35, -105, -50}, 17, {0, 1, 0}, 0.0f},
    {"Pipe01", 3, {115, -45, -10}, 14, {0, 0, 1}, 0.8f},
    {"Gem01", 4, {-120, -50, 10}, 20, {1, 0, 1}, 0.4f},
    {"Cube02", 0, {40, 110, -20}, 17, {0, 1, 1}, 0.9f},
    {"Ring02", 1, {25, -115, -45}, 16, {1, 1, 1}, 0.5f},
};

static Mesh3ds tumbler_mesh(const Tumbler& t)
{
    Mesh3ds mesh;
    switch (t.kind) {
    case 0: mesh = box_mesh(t.name, {t.size, t.size, t.size}); break;
    case 1: mesh = torus_mesh(t.name, t.size, t.size * 0.35f, 24, 12); break;
    case 2: mesh = sphere_mesh(t.name, t.size, 12, 18); break;
    case 3: mesh = cylinder_mesh(t.name, t.size * 0.5f, t.size * 2.2f, 16); break;
    default: mesh = sphere_mesh(t.name, t.size, 3, 6); break;
    }
    turn_vertices(&mesh, t.axis, t.angle);
    move_vertices(&mesh, t.place);
    paint(&mesh, t.kind == 4 ? "Glass" : (t.kind == 0 || t.kind == 3) ? "Enamel" : "Metal");
    to_file(&mesh);
    return mesh;
}

// Small enamelled shards far out near the dome, all in one mesh: turning
// with everything else they sweep past close to the eye, where the fog is
// thin, and give the space its depth.
static const Tumbler SHARDS[] = {
    {"Shard", 4, {-130, 60, -70}, 9, {1, 0, 1}, 0.3f},   {"Shard", 4, {125, -80, -60}, 8, {0, 1, 1}, 1.2f},
    {"Shard", 4, {55, 130, -55}, 10, {1, 1, 0}, 2.0f},   {"Shard", 4, {-70, -130, -45}, 7, {1, 0, 0}, 0.7f},
    {"Shard", 4, {145, 35, 20}, 9, {0, 0, 1}, 1.6f},     {"Shard", 4, {-140, -20, 55}, 8, {0, 1, 0}, 2.4f},
    {"Shard", 4, {20, -55, -140}, 6, {1, 1, 1}, 0.9f},   {"Shard", 4, {-35, 80, -130}, 7, {1, 0, 1}, 2.8f},
};

static Mesh3ds shards_mesh()
{
    Mesh3ds shards;
    shards.name = "Shards";
    for (const Tumbler& t : SHARDS) {
        Mesh3ds one = sphere_mesh(t.name, t.size, 3, 5);
        scale_vertices(&one, {1.0f, 0.6f, 1.8f});
        turn_vertices(&one, t.axis, t.angle);
        move_vertices(&one, t.place);
        merge_mesh(&shards, one);
    }
    paint(&shards, "Enamel");
    to_file(&shards);
    return shards;
}

static Scene3ds build_wobbel_scene()
{
    Scene3ds scene;
    scene.last_frame = 300;
    scene.materials.push_back(material("Chrome", 1.0f, 1.0f, 1.0f, "wob_env.bmp"));
    scene.materials.push_back(material("Metal", 0.9f, 0.85f, 0.8f, "wob_metal.bmp"));
    scene.materials.push_back(material("Glass", 0.7f, 0.9f, 1.0f, "wob_metal.bmp"));
    scene.materials.push_back(material("Enamel", 1.0f, 1.0f, 1.0f, "wob_tiles.bmp"));
    scene.materials.push_back(material("Sky", 0.8f, 0.8f, 1.0f, "wob_sky.bmp"));
    // The eye is 200 units from the middle, just outside the dome: the
    // near half faces away and is culled, and the far half fills more than
    // the widest view (it spans 72 degrees round the line of sight) while it
    // clears the tumbling objects. Toward the edges of the view it is near
    // enough for its colours to come through the fog.
    Mesh3ds dome = sphere_mesh("Dome", 190.0f, 14, 24);
    flip_faces(&dome);
    paint(&dome, "Sky");
    add_mesh(&scene, dome, {0, 0, 0});
    for (const Tumbler& t : TUMBLERS) add_mesh(&scene, tumbler_mesh(t), {0, 0, 0});
    add_mesh(&scene, shards_mesh(), {0, 0, 0});
    add_mesh(&scene, make_torus("Torus", 0), {0, 0, 0});
    add_mesh(&scene, make_torus("Torus1", 1), {0, 0, 0});
    add_mesh(&scene, make_torus("Torus2", 2), {0, 0, 0});
    // The part places its light itself; this one is for tools that show
    // the file alone.
    add_light(&scene, "Light01", to_file({60, 60, -80}), 1, 1, 1);
    add_camera(&scene, "Camera01", to_file({0, 0, -200}), {0, 0, 0}, 80.0f);
    return scene;
}

static void stop(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: wobbel.3ds: %s\n", message.c_str());
    std::exit(1);
}

// The part holds the file in fixed arrays: refuse what would not fit.
static void check_fits(const Scene3ds& scene)
{
    int vertices = 0, faces = 0;
    for (const Mesh3ds& mesh : scene.meshes) {
        vertices += static_cast<int>(mesh.vertices.size());
        faces += static_cast<int>(mesh.faces.size());
    }
    struct Count {
        const char* what;
        int count, room;
    };
    const Count counts[] = {
        {"meshes", static_cast<int>(scene.meshes.size()), WOBBEL_MESHES},
        {"vertices", vertices, WOBBEL_VERTICES},
        {"faces", faces, WOBBEL_FACES},
        {"lights", static_cast<int>(scene.lights.size()), WOBBEL_LIGHTS},
        {"object nodes", static_cast<int>(scene.nodes.size()), WOBBEL_KEYS},
        {"cameras", static_cast<int>(scene.cameras.size()), WOBBEL_CAMERA_KEYS},
    };
    for (const Count& c : counts)
        if (c.count > c.room)
            stop(std::to_string(c.count) + " " + c.what + ", the part has room for " + std::to_string(c.room));
    const size_t n = scene.meshes.size();
    if (n < 3 || scene.meshes[n - 2].vertices.size() != scene.meshes[n - 3].vertices.size() ||
        scene.meshes[n - 1].vertices.size() != scene.meshes[n - 3].vertices.size())
        stop("the torus's two shapes must be the last meshes, with the torus's vertices");
}

struct Colour {
    float r, g, b;
};

static void put(RgbImage* image, int x, int y, Colour c)
{
    unsigned char* p = &image->rgb[(static_cast<size_t>(y) * image->width + x) * 3];
    const float v[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(std::clamp(v[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[1] = 1;
}

// Distance on a texture that repeats: coordinates wrap at 1.
static float wrapped(float a) { return a - std::floor(a + 0.5f); }

static float blob(float u, float v, float cu, float cv, float width)
{
    float du = wrapped(u - cu), dv = wrapped(v - cv);
    return std::exp(-(du * du + dv * dv) / (width * width));
}

// The torus's surroundings as a shiny surface would mirror them. The part
// uses the normal's x and y as coordinates, so the middle of the torus's
// face shows the picture's corner (0, 0) and the rims the area around it;
// the picture repeats, so the corner is drawn on all four sides.
static RgbImage draw_environment()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            float dv = wrapped(v);
            // A violet sky above, a warm horizon band, dark ground below.
            float sky = 0.5f + 0.5f * std::tanh(-dv * 9.0f);
            Colour c = {0.25f + 0.25f * sky, 0.12f + 0.2f * sky, 0.35f + 0.55f * sky};
            float band = std::exp(-std::pow((dv - 0.08f) / 0.05f, 2.0f));
            c = {c.r + 0.9f * band, c.g + 0.45f * band, c.b + 0.1f * band};
            float streaks = fractal_noise(u * 8.0f, v * 3.0f, 71u, 3);
            c = {c.r * (0.75f + 0.5f * streaks), c.g * (0.75f + 0.5f * streaks), c.b * (0.8f + 0.4f * streaks)};
            // Window-like highlights the light would leave on chrome.
            float hi = blob(u, v, -0.09f, -0.12f, 0.07f) + 0.6f * blob(u, v, 0.17f, -0.2f, 0.05f) +
                       0.4f * blob(u, v, 0.3f, 0.3f, 0.09f);
            c = {c.r + hi, c.g + hi, c.b + hi * 0.95f};
            put(&image, x, y, c);
        }
    return image;
}

// Brushed, riveted copper plates for the rings and the ball.
static RgbImage draw_metal()
{
    const int size = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float brush = fractal_noise(static_cast<float>(x) * 0.6f, static_cast<float>(y) * 0.03f, 5u, 3);
            float grain = hash_unit(x, y, 9u);
            float g = 0.45f + 0.35f * brush + 0.08f * grain;
            int px = x % 64, py = y % 64;
            bool seam = px < 2 || py < 2;
            float rivet = 0.0f;
            for (int cy : {8, 56})
                for (int cx : {8, 56}) {
                    float dx = static_cast<float>(px - cx), dy = static_cast<float>(py - cy);
                    float r2 = dx * dx + dy * dy;
                    if (r2 < 9.0f) rivet = 0.35f - 0.04f * (dx + dy);
                }
            if (seam) g *= 0.35f;
            g += rivet;
            put(&image, x, y, {g * 1.05f, g * 0.72f, g * 0.48f});  // copper
        }
    return image;
}

// A nebula on the dome: violet and deep blue clouds with magenta and amber
// filaments and a scatter of stars, bright and saturated, since the fog
// takes most of it away and the circling light lights only part of it.
static RgbImage draw_sky()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Noise that wraps with the picture, which repeats round the dome.
            auto tiled = [&](float cell, unsigned seed, int octaves) {
                const float u = fx / size, v = fy / size;
                auto at = [&](float a, float b) { return fractal_noise(a * cell, b * cell, seed, octaves); };
                return (at(u, v) * (1 - u) + at(u - 1, v) * u) * (1 - v) + (at(u, v - 1) * (1 - u) + at(u - 1, v - 1) * u) * v;
            };
            const float cloud = tiled(4.0f, 23u, 5);
            const float fil = tiled(8.0f, 29u, 4);
            const float filament = std::exp(-std::pow((fil - 0.5f) * 14.0f, 2.0f));
            const float warm = tiled(3.0f, 31u, 3);
            Colour c = {0.25f + 0.55f * cloud, 0.12f + 0.2f * cloud, 0.55f + 0.45f * cloud};
            const Colour glow = warm > 0.5f ? Colour{1.0f, 0.55f, 0.15f} : Colour{1.0f, 0.2f, 0.75f};
            c = {c.r + glow.r * filament * 0.8f, c.g + glow.g * filament * 0.8f, c.b + glow.b * filament * 0.8f};
            const float star = hash_unit(x, y, 37u) > 0.994f ? 0.8f : 0.0f;
            put(&image, x, y, {c.r + star, c.g + star, c.b + star});
        }
    return image;
}

// Enamelled tiles in four colours set in brass, for the boxes and pipes.
static RgbImage draw_tiles()
{
    const int size = 128;
    RgbImage image = make_rgb_image(size, size);
    const Colour enamel[4] = {{0.1f, 0.6f, 0.65f}, {0.95f, 0.45f, 0.1f}, {0.8f, 0.15f, 0.55f}, {0.95f, 0.8f, 0.25f}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int tx = x / 32, ty = y / 32, px = x % 32, py = y % 32;
            const Colour base = enamel[(tx + 2 * ty + (tx * ty) % 3) % 4];
            const float grain = fractal_noise(static_cast<float>(x) / 6.0f, static_cast<float>(y) / 6.0f, 41u, 2);
            const int edge = std::min(std::min(px, 31 - px), std::min(py, 31 - py));
            Colour c = {base.r * (0.8f + 0.3f * grain), base.g * (0.8f + 0.3f * grain), base.b * (0.8f + 0.3f * grain)};
            if (edge < 3) c = {0.85f * (0.7f + 0.3f * grain), 0.65f * (0.7f + 0.3f * grain), 0.3f};
            else if (edge < 5) c = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f};
            // A highlight across each tile, as if glazed.
            const float shine = std::exp(-std::pow((static_cast<float>(px + py) - 18.0f) / 4.0f, 2.0f)) * 0.35f;
            put(&image, x, y, {c.r + shine, c.g + shine, c.b + shine});
        }
    return image;
}

void make_wobbel_assets(AssetSet* assets)
{
    Scene3ds scene = build_wobbel_scene();
    check_fits(scene);
    std::string error;
    if (!check_3ds(scene, &error)) stop(error);
    assets->packed.push_back(PackedFile{"wobbel.3ds", write_3ds(scene)});
    assets->packed.push_back(PackedFile{"wob_env.bmp", encode_bmp_24(draw_environment())});
    assets->packed.push_back(PackedFile{"wob_metal.bmp", encode_bmp_24(draw_metal())});
    assets->packed.push_back(PackedFile{"wob_sky.bmp", encode_bmp_24(draw_sky())});
    assets->packed.push_back(PackedFile{"wob_tiles.bmp", encode_bmp_24(draw_tiles())});
}
