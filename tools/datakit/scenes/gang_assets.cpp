// The warp corridor: the figure comes through the warp at its head (around
// the origin, the warp's mouth at z 50) and walks it toward -z, down a step
// at z -66, bending left past a loose wall panel ("Wand04") to its far end.
// Authored in the demo's axes: y up, the corridor running toward -z.
#include "datakit/bmp_writer.h"
#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/gang_scene.h"
#include "datakit/scenes/room_panels.h"
#include "datakit/scenes/room_walls.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

// The part's arrays, and what it appends to the file.
static const int GANG_MESHES = 20, GANG_VERTICES = 1630, GANG_FACES = 2298;
static const int GANG_KEYS = 17, GANG_CAMERA_KEYS = 17, GANG_LIGHTS = 545;
static const int WARP_VERTICES = 32, WARP_FACES = 32;

static const float UPPER_FLOOR = 2.0f, LOWER_FLOOR = -5.0f, STEP_Z = -66.0f, ROOF = 120.0f;

static float length_of(vec3 e) { return std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z); }

// One bay of the wall picture: a torch in the middle of every BAY units,
// the picture spanning the wall from the lower floor to the roof.
static const float BAY = 250.0f;

// A wall from a to b on the floor plan (x, z), facing to the right of the
// way from a to b, from the lower floor up to the roof; cut finely enough
// that the light at the figure's hand falls off across it.
static void add_wall(Mesh3ds* mesh, float ax, float az, float bx, float bz)
{
    vec3 eu = {ax - bx, 0, az - bz};
    int columns = std::max(1, static_cast<int>(length_of(eu) / 42.0f));
    add_room_panel_tiled(mesh, {bx, LOWER_FLOOR, bz}, eu, {0, ROOF - LOWER_FLOOR, 0}, columns, 3, BAY,
                         ROOF - LOWER_FLOOR, "Wall");
}

static void add_walls(Scene3ds* scene)
{
    // Right-hand walls run from the head toward the far end, left-hand ones
    // back toward the head, so that all of them face the corridor.
    Mesh3ds w1 = room_mesh("Wand01");
    add_wall(&w1, 70, 130, 70, -120);
    add_mesh(scene, w1, {0, 0, 0});
    Mesh3ds w2 = room_mesh("Wand02");
    add_wall(&w2, 70, -120, -10, -300);
    add_mesh(scene, w2, {0, 0, 0});
    Mesh3ds w3 = room_mesh("Wand03");
    add_wall(&w3, -10, -300, -60, -440);
    add_mesh(scene, w3, {0, 0, 0});
    // The loose panel: hinged at (-79, -500), its free edge (vertices 1
    // and 2, top and bottom) at rest at x -119; the part swings that edge.
    Mesh3ds w4 = room_mesh("Wand04");
    w4.vertices = {room_to_file({-79, 63, -500}), room_to_file({-119, 63, -460}), room_to_file({-119, 0, -460}),
                   room_to_file({-79, LOWER_FLOOR, -500})};
    // The panel shows a plain stretch of the bay, no torch.
    const float u = PLASTER_BAY_PLAIN_U, height = ROOF - LOWER_FLOOR;
    w4.uvs = {{0, (63 - LOWER_FLOOR) / height}, {u, (63 - LOWER_FLOOR) / height}, {u, -LOWER_FLOOR / height}, {0, 0}};
    w4.faces = {{0, 1, 2}, {0, 2, 3}, {0, 2, 1}, {0, 3, 2}};
    w4.face_materials = {"Panel", "Panel", "Panel", "Panel"};
    add_mesh(scene, w4, {0, 0, 0});
    Mesh3ds w5 = room_mesh("Wand05");
    add_wall(&w5, -60, -440, -79, -500);
    add_wall(&w5, -79, -500, -180, -660);
    add_mesh(scene, w5, {0, 0, 0});
    Mesh3ds w6 = room_mesh("Wand06");
    add_wall(&w6, -170, -200, -70, -60);
    add_wall(&w6, -70, -60, -70, 130);
    add_mesh(scene, w6, {0, 0, 0});
    Mesh3ds w7 = room_mesh("Wand07");
    add_wall(&w7, -400, -660, -190, -380);
    add_wall(&w7, -190, -380, -170, -200);
    add_mesh(scene, w7, {0, 0, 0});
}

static void add_floors(Scene3ds* scene)
{
    Mesh3ds upper = room_mesh("FloorHead");
    add_room_panel(&upper, {-70, UPPER_FLOOR, 130}, {140, 0, 0}, {0, 0, STEP_Z - 130}, 3, 4, 48.0f, "Floor");
    // The step down to the lower floor.
    add_room_panel(&upper, {-70, LOWER_FLOOR, STEP_Z}, {140, 0, 0}, {0, UPPER_FLOOR - LOWER_FLOOR, 0}, 3, 1,
                   48.0f, "Floor");
    add_mesh(scene, upper, {0, 0, 0});
    Mesh3ds lower = room_mesh("FloorHall");
    add_room_panel(&lower, {-400, LOWER_FLOOR, STEP_Z}, {480, 0, 0}, {0, 0, -660 - STEP_Z}, 6, 6, 48.0f, "Floor");
    add_mesh(scene, lower, {0, 0, 0});
    Mesh3ds roof = room_mesh("Roof");
    add_room_panel(&roof, {-400, ROOF, -660}, {480, 0, 0}, {0, 0, 790}, 5, 6, 64.0f, "Roof");
    add_mesh(scene, roof, {0, 0, 0});
    Mesh3ds ends = room_mesh("Ends");
    // Behind the warp's mouth (the figure waits behind it), and the far end.
    add_room_panel_tiled(&ends, {70, LOWER_FLOOR, 130}, {-140, 0, 0}, {0, ROOF - LOWER_FLOOR, 0}, 2, 2, BAY,
                         ROOF - LOWER_FLOOR, "Wall");
    add_room_panel_tiled(&ends, {-400, LOWER_FLOOR, -660}, {220, 0, 0}, {0, ROOF - LOWER_FLOOR, 0}, 3, 2, BAY,
                         ROOF - LOWER_FLOOR, "Wall");
    add_mesh(scene, ends, {0, 0, 0});
}

static void add_fittings(Scene3ds* scene)
{
    for (int i = 0; i < 2; ++i) {
        Mesh3ds pillar = cylinder_mesh(i == 0 ? "WarpPill1" : "WarpPill2", 6.0f, ROOF - LOWER_FLOOR, 10);
        // Cylinders stand on the file's z axis, which is already the
        // corridor's up once the file's axes are read.
        move_vertices(&pillar, room_to_file({i == 0 ? -25.0f : 45.0f, (ROOF + LOWER_FLOOR) / 2, 50.0f}));
        paint(&pillar, "Pillar");
        add_mesh(scene, pillar, {0, 0, 0});
    }
    // A cut metal screen on the left wall beside the warp.
    Mesh3ds cutter = room_mesh("Cutter");
    add_room_panel(&cutter, {-66, 15, -40}, {0, 0, 100}, {0, 90, 0}, 2, 2, 50.0f, "Cut");
    add_mesh(scene, cutter, {0, 0, 0});
    // Cobweb across the corner of the right wall and the roof.
    Mesh3ds web = room_mesh("web");
    add_room_panel(&web, {70, 75, -30}, {0, 0, -80}, {-35, ROOF - 75, 0}, 1, 1, 80.0f, "Web");
    add_room_panel(&web, {70, 75, -110}, {0, 0, 80}, {-35, ROOF - 75, 0}, 1, 1, 80.0f, "Web");
    add_mesh(scene, web, {0, 0, 0});
}

struct CameraStop {
    float t;
    vec3 position;
    vec3 target;
};

// Ten key frames a second: the part plays frames 0 to 100 over 10 s and
// the keys run on to 35 s. The camera watches the warp open, meets the
// figure as it comes through, then keeps ahead of it down the corridor.
static const CameraStop CAMERA_STOPS[] = {
    {0, {55, 48, -150}, {10, 45, 50}},      {5, {40, 44, -115}, {10, 44, 50}},
    {8.5, {30, 42, -105}, {2, 32, 60}},     {12, {22, 42, -95}, {0, 30, 0}},
    {15, {-10, 45, -150}, {0, 30, -20}},    {18, {-50, 48, -250}, {-30, 24, -120}},
    {21, {-55, 48, -350}, {-90, 24, -240}}, {24, {-60, 44, -430}, {-100, 26, -320}},
    {28, {-80, 44, -450}, {-100, 26, -325}}, {31, {-200, 50, -600}, {-135, 24, -450}},
    {35, {-215, 48, -655}, {-250, 26, -560}},
};

// The renderer tilts the view by about twice the angle of a key's target
// below or above the eye: aim at a point that gives the wanted tilt.
static vec3 aim(vec3 eye, vec3 look)
{
    float flat = std::hypot(look.x - eye.x, look.z - eye.z);
    float wanted = std::atan2(look.y - eye.y, flat);
    float key = std::asin(std::tan(wanted / 2.0f));
    return {look.x, eye.y + flat * std::tan(key), look.z};
}

static void add_camera_path(Scene3ds* scene)
{
    CameraNode3ds& node = add_camera(scene, "Camera01", room_to_file(CAMERA_STOPS[0].position),
                                     room_to_file(aim(CAMERA_STOPS[0].position, CAMERA_STOPS[0].target)), 60.0f);
    node.positions.clear();
    node.targets.clear();
    for (const CameraStop& stop : CAMERA_STOPS) {
        int frame = static_cast<int>(stop.t * 10.0f + 0.5f);
        node.positions.push_back(vector_key(frame, room_to_file(stop.position)));
        node.targets.push_back(vector_key(frame, room_to_file(aim(stop.position, stop.target))));
    }
}

Scene3ds build_gang_corridor()
{
    Scene3ds scene;
    scene.last_frame = 100;
    scene.materials.push_back(material("Wall", 0.95f, 0.92f, 0.88f, "gang_wall.bmp"));
    scene.materials.push_back(material("Panel", 0.9f, 0.85f, 0.8f, "gang_wall.bmp"));
    scene.materials.push_back(material("Floor", 1.0f, 0.95f, 0.9f, "gang_floor.bmp"));
    scene.materials.push_back(material("Roof", 0.5f, 0.45f, 0.45f, "gang_floor.bmp"));
    scene.materials.push_back(material("Pillar", 1.0f, 0.95f, 0.9f, "gang_iron.bmp"));
    scene.materials.push_back(material("Cut", 1.0f, 1.0f, 1.0f, "cutter.bmp"));
    scene.materials.push_back(material("Web", 0.9f, 0.9f, 0.9f, "gang_web.bmp"));
    add_walls(&scene);
    add_floors(&scene);
    add_fittings(&scene);
    // Light 0 is the part's main light over the corridor's head; the part
    // keeps its position from here.
    add_light(&scene, "Main", room_to_file({10, 100, -60}), 1.0f, 0.85f, 0.75f);
    add_camera_path(&scene);
    return scene;
}

static void stop(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: warppass.3ds: %s\n", message.c_str());
    std::exit(1);
}

// The figure's size decides how much room the file may take.
static void figure_size(const AssetSet* assets, int* vertices, int* faces)
{
    for (const PackedFile& file : assets->packed) {
        if (file.name != "messiah.mdl") continue;
        if (file.bytes.size() < 84) stop("messiah.mdl is no model file");
        auto field = [&](size_t at) {
            return static_cast<int>(file.bytes[at] | file.bytes[at + 1] << 8 | file.bytes[at + 2] << 16 |
                                    static_cast<unsigned>(file.bytes[at + 3]) << 24);
        };
        *vertices = field(60);
        *faces = field(64);
        return;
    }
    stop("messiah.mdl must be made before the scenes");
}

static void check_fits(const Scene3ds& scene, const AssetSet* assets)
{
    int model_vertices = 0, model_faces = 0;
    figure_size(assets, &model_vertices, &model_faces);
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
        {"meshes with the warp and the figure", static_cast<int>(scene.meshes.size()) + 2, GANG_MESHES},
        {"vertices with the warp and the figure", vertices + WARP_VERTICES + model_vertices, GANG_VERTICES},
        {"faces with the warp and the figure", faces + WARP_FACES + model_faces, GANG_FACES},
        {"object nodes", static_cast<int>(scene.nodes.size()), GANG_KEYS},
        {"camera keys", static_cast<int>(std::size(CAMERA_STOPS)),
         GANG_CAMERA_KEYS},
        {"lights", static_cast<int>(scene.lights.size()), GANG_LIGHTS},
    };
    for (const Count& c : counts)
        if (c.count > c.room)
            stop(std::to_string(c.count) + " " + c.what + ", the part has room for " + std::to_string(c.room));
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

static void put_key(RgbImage* image, int x, int y)
{
    unsigned char* p = &image->rgb[(static_cast<size_t>(y) * image->width + x) * 3];
    p[0] = 255, p[1] = 0, p[2] = 255;
}

// Streaks of energy running along the tube (v), repeating both ways so the
// scrolling never shows a seam; dark between the streaks, since the tube
// is drawn additively.
static RgbImage draw_warp()
{
    const int w = 64, h = 256;
    RgbImage image = make_rgb_image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
            // Noise stretched along v, tiled by sampling on a wrapped lattice.
            float streak = 0.0f;
            for (int o = 0; o < 3; ++o) {
                float cells = static_cast<float>(8 << o);
                float n = 0.0f;
                int cx = static_cast<int>(u * cells), cy = static_cast<int>(v * 4.0f * (1 << o));
                float fx = u * cells - static_cast<float>(cx), fy = v * 4.0f * static_cast<float>(1 << o) - static_cast<float>(cy);
                int wx = static_cast<int>(cells), wy = 4 << o;
                float a = hash_unit(cx % wx, cy % wy, 31u + o), b = hash_unit((cx + 1) % wx, cy % wy, 31u + o);
                float c = hash_unit(cx % wx, (cy + 1) % wy, 31u + o), d = hash_unit((cx + 1) % wx, (cy + 1) % wy, 31u + o);
                fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
                n = (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
                streak += n / static_cast<float>(1 << o);
            }
            streak /= 1.75f;
            float s = std::pow(std::clamp((streak - 0.35f) / 0.65f, 0.0f, 1.0f), 1.6f);
            float pulse = 0.5f + 0.5f * std::sin(v * 6.2831853f * 4.0f + u * 6.2831853f);
            float e = s * (0.7f + 0.3f * pulse);
            put(&image, x, y, {e * 1.2f + 0.05f, e * 0.75f * e + 0.03f, e * 0.45f + 0.12f * s});
        }
    return image;
}

// A steel plate with a pattern of cut-outs: the holes are the colour key,
// so whatever stands behind shows through.
static RgbImage draw_cutter()
{
    const int size = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int cx = x % 32, cy = y % 32;
            float dx = static_cast<float>(cx) - 15.5f, dy = static_cast<float>(cy) - 15.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            float angle = std::atan2(dy, dx);
            // Each cell: a round hole with four notches, like a cutter's teeth.
            float edge = 9.0f + 2.5f * std::cos(4.0f * angle);
            bool slot = (std::abs(dx) < 1.5f || std::abs(dy) < 1.5f) && r > 12.5f && r < 14.5f;
            if (r < edge || slot) {
                put_key(&image, x, y);
                continue;
            }
            float rim = std::exp(-(r - edge) * 0.6f);
            float brush = fractal_noise(static_cast<float>(x) * 0.08f, static_cast<float>(y) * 0.8f, 13u, 3);
            float g = 0.42f + 0.25f * brush + 0.3f * rim;
            put(&image, x, y, {g * 0.95f, g * 0.9f, g * 0.85f});
        }
    return image;
}

static RgbImage draw_floor()
{
    const int size = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool joint = x % 64 < 2 || y % 64 < 2;
            float n = fractal_noise(static_cast<float>(x) / 8.0f, static_cast<float>(y) / 8.0f, 47u, 4);
            float g = joint ? 0.2f : 0.45f + 0.35f * n;
            put(&image, x, y, {g, g * 0.9f, g * 0.85f});
        }
    return image;
}

// Threads from one corner and rings across them; the rest is the colour
// key, so only the threads show.
static RgbImage draw_web()
{
    const int size = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(size - y) - 0.5f;
            float r = std::sqrt(fx * fx + fy * fy), a = std::atan2(fy, fx);
            float spoke = std::abs(std::sin(a * 9.0f)) * r;
            float ring = std::abs(std::fmod(r + 3.0f * std::sin(a * 9.0f), 14.0f) - 7.0f);
            bool thread = spoke < 0.9f || (ring > 6.2f && r > 8.0f);
            if (!thread || r > 175.0f) {
                put_key(&image, x, y);
                continue;
            }
            put(&image, x, y, {0.9f, 0.88f, 0.85f});
        }
    return image;
}

void make_gang_assets(AssetSet* assets)
{
    Scene3ds corridor = build_gang_corridor();
    check_fits(corridor, assets);
    std::string error;
    if (!check_3ds(corridor, &error)) stop(error);
    assets->packed.push_back(PackedFile{"warppass.3ds", write_3ds(corridor)});
    assets->packed.push_back(PackedFile{"warp.bmp", encode_bmp_24(draw_warp())});
    assets->packed.push_back(PackedFile{"cutter.bmp", encode_bmp_24(draw_cutter())});
    assets->packed.push_back(PackedFile{"gang_wall.bmp", encode_bmp_24(draw_plaster_bay())});
    assets->packed.push_back(PackedFile{"gang_iron.bmp", encode_bmp_24(draw_riveted_iron())});
    assets->packed.push_back(PackedFile{"gang_floor.bmp", encode_bmp_24(draw_floor())});
    assets->packed.push_back(PackedFile{"gang_web.bmp", encode_bmp_24(draw_web())});
}
