#include "datakit/scenes/mirror_room.h"

#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/room_panels.h"
#include "datakit/scenes/night_kit.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// The part's arrays, and what it appends after the file's records.
static const int ROOM_MESHES = 42, ROOM_VERTICES = 3346, ROOM_FACES = 1872, ROOM_CAMERA_KEYS = 17;
static const int GRID_VERTICES = 441, GRID_FACES = 800, SHARD_VERTICES = 1600;

// The room's extent.
static const float FLOOR = -30.0f, CEILING = 230.0f, SIDE = 200.0f, DEPTH = 480.0f;
// The walls' stone: one picture of blocks every WALL_TILE units.
static const float WALL_TILE = 128.0f;
// The hole in the far wall around the 120 x 120 mirror at (0, 100, 0).
static const float HOLE_HALF = 66.0f, HOLE_LOW = 34.0f, HOLE_HIGH = 166.0f;

static void add_floor_and_ceiling(Scene3ds* scene)
{
    Mesh3ds floor = room_mesh("Floor");
    add_room_panel(&floor, {-SIDE, FLOOR, DEPTH}, {2 * SIDE, 0, 0}, {0, 0, -DEPTH}, 5, 6, 80.0f, "Flagstone");
    add_mesh(scene, floor, {0, 0, 0});
    Mesh3ds ceiling = room_mesh("Ceiling");
    add_room_panel(&ceiling, {-SIDE, CEILING, 0}, {2 * SIDE, 0, 0}, {0, 0, DEPTH}, 3, 3, 120.0f, "Stone");
    add_mesh(scene, ceiling, {0, 0, 0});
}

// The far wall around the mirror's hole, and the two side walls.
static void add_walls(Scene3ds* scene)
{
    Mesh3ds far = room_mesh("FarWall");
    const float height = CEILING - FLOOR;
    add_room_panel(&far, {-SIDE, FLOOR, 0}, {SIDE - HOLE_HALF, 0, 0}, {0, height, 0}, 2, 3, WALL_TILE, "Stone");
    add_room_panel(&far, {HOLE_HALF, FLOOR, 0}, {SIDE - HOLE_HALF, 0, 0}, {0, height, 0}, 2, 3, WALL_TILE, "Stone");
    add_room_panel(&far, {-HOLE_HALF, FLOOR, 0}, {2 * HOLE_HALF, 0, 0}, {0, HOLE_LOW - FLOOR, 0}, 2, 1, WALL_TILE,
                   "Stone");
    add_room_panel(&far, {-HOLE_HALF, HOLE_HIGH, 0}, {2 * HOLE_HALF, 0, 0}, {0, CEILING - HOLE_HIGH, 0}, 2, 1,
                   WALL_TILE, "Stone");
    add_mesh(scene, far, {0, 0, 0});
    // The room's back, far behind every camera position. The part never
    // clears the picture, so every direction must end on a wall.
    Mesh3ds back = room_mesh("BackWall");
    add_room_panel(&back, {SIDE, FLOOR, DEPTH}, {-2 * SIDE, 0, 0}, {0, height, 0}, 2, 2, WALL_TILE, "Stone");
    add_mesh(scene, back, {0, 0, 0});
    Mesh3ds left = room_mesh("LeftWall");
    add_room_panel(&left, {-SIDE, FLOOR, DEPTH}, {0, 0, -DEPTH}, {0, height, 0}, 4, 2, WALL_TILE, "Stone");
    add_mesh(scene, left, {0, 0, 0});
    Mesh3ds right = room_mesh("RightWall");
    add_room_panel(&right, {SIDE, FLOOR, 0}, {0, 0, DEPTH}, {0, height, 0}, 4, 2, WALL_TILE, "Stone");
    add_mesh(scene, right, {0, 0, 0});
}

// A box in room axes without its back (which would face into the wall).
static Mesh3ds open_box(const std::string& name, vec3 low, vec3 high, const std::string& material)
{
    Mesh3ds mesh = room_mesh(name);
    const float dx = high.x - low.x, dy = high.y - low.y, dz = high.z - low.z;
    add_room_panel(&mesh, {low.x, low.y, high.z}, {dx, 0, 0}, {0, dy, 0}, 1, 1, 32.0f, material);           // front
    add_room_panel(&mesh, {high.x, low.y, high.z}, {0, 0, -dz}, {0, dy, 0}, 1, 1, 32.0f, material);         // right
    add_room_panel(&mesh, {low.x, low.y, low.z}, {0, 0, dz}, {0, dy, 0}, 1, 1, 32.0f, material);            // left
    add_room_panel(&mesh, {low.x, high.y, high.z}, {dx, 0, 0}, {0, 0, -dz}, 1, 1, 32.0f, material);         // top
    add_room_panel(&mesh, {low.x, low.y, low.z}, {dx, 0, 0}, {0, 0, dz}, 1, 1, 32.0f, material);            // bottom
    return mesh;
}

// A shallow dark niche behind the mirror: what shows through the opening
// once the glass has broken. Seen from behind (the reflection's camera)
// all of it faces away and is left out.
static void add_recess(Scene3ds* scene)
{
    const float h = HOLE_HALF, deep = -30.0f, tall = HOLE_HIGH - HOLE_LOW;
    Mesh3ds recess = room_mesh("Recess");
    add_room_panel(&recess, {-h, HOLE_LOW, deep}, {2 * h, 0, 0}, {0, tall, 0}, 1, 1, 64.0f, "Shadow");
    add_room_panel(&recess, {-h, HOLE_LOW, 0}, {0, 0, deep}, {0, tall, 0}, 1, 1, 64.0f, "Shadow");
    add_room_panel(&recess, {h, HOLE_LOW, deep}, {0, 0, -deep}, {0, tall, 0}, 1, 1, 64.0f, "Shadow");
    add_room_panel(&recess, {-h, HOLE_LOW, deep}, {0, 0, -deep}, {2 * h, 0, 0}, 1, 1, 64.0f, "Shadow");
    add_room_panel(&recess, {-h, HOLE_HIGH, 0}, {0, 0, deep}, {2 * h, 0, 0}, 1, 1, 64.0f, "Shadow");
    add_mesh(scene, recess, {0, 0, 0});
}

// The frame around the mirror's opening: four bronze bars standing out of
// the wall.
static void add_mirror_frame(Scene3ds* scene)
{
    const float w = 8.0f, depth = 5.0f, h = HOLE_HALF;
    add_mesh(scene, open_box("FrameTop", {-h - w, HOLE_HIGH - 6, 0}, {h + w, HOLE_HIGH + w, depth}, "Bronze"),
             {0, 0, 0});
    add_mesh(scene, open_box("FrameBottom", {-h - w, HOLE_LOW - w, 0}, {h + w, HOLE_LOW + 6, depth}, "Bronze"),
             {0, 0, 0});
    add_mesh(scene, open_box("FrameLeft", {-h - w, HOLE_LOW + 6, 0}, {-60, HOLE_HIGH - 6, depth}, "Bronze"),
             {0, 0, 0});
    add_mesh(scene, open_box("FrameRight", {60, HOLE_LOW + 6, 0}, {h + w, HOLE_HIGH - 6, depth}, "Bronze"),
             {0, 0, 0});
}

// A pedestal with a bowl on top, from the floor to the fountain's base at
// height 120: foot, shaft, flaring bowl, and the bowl's hollow.
static Mesh3ds pedestal(const std::string& name, float x)
{
    std::vector<Point2> profile = {
        {15, FLOOR}, {9, FLOOR + 12}, {8, 100}, {22, 121}, {0, 115},
    };
    // The lathe stands on the file's z axis already: only moved along x.
    Mesh3ds mesh = lathe_mesh(name, profile, 8);
    move_vertices(&mesh, {x, 0, 0});
    paint(&mesh, "Bronze");
    return mesh;
}

// The spout above the sparks: a pipe down from the ceiling ending just
// above the point the sparks fall from.
static Mesh3ds spout()
{
    const float top = CEILING, bottom = 165.0f;
    Mesh3ds mesh = cylinder_mesh("Spout", 4.0f, top - bottom, 6);
    move_vertices(&mesh, room_to_file({-88.0f, (top + bottom) / 2, 219.0f}));
    paint(&mesh, "Bronze");
    return mesh;
}

static void add_furniture(Scene3ds* scene)
{
    add_mesh(scene, pedestal("PedestalLeft", -113.0f), {0, 0, 0});
    add_mesh(scene, pedestal("PedestalRight", 107.0f), {0, 0, 0});
    add_mesh(scene, spout(), {0, 0, 0});
    add_mesh(scene, open_box("PillarLeft", {-SIDE, FLOOR, 150}, {-SIDE + 20, CEILING, 180}, "Stone"), {0, 0, 0});
    add_mesh(scene, open_box("PillarRight", {SIDE - 20, FLOOR, 150}, {SIDE, CEILING, 180}, "Stone"), {0, 0, 0});
}

struct CameraStop {
    float t;
    vec3 position;
    vec3 target;  // the point in the middle of the picture
};

// The camera (frames at 10 per second): close before the mirror while the
// first credits show, back into the room and forward again, then with the
// figure on its way to the glass, and square before it, closing in, when
// it breaks.
// While the credits show (the first 20 s) the camera looks level at the
// wall above the mirror: the credits, drawn above the middle of the
// picture, stand on dark stone, and the fountains' flames stay below them.
static const CameraStop CAMERA_STOPS[] = {
    {0, {-40, 152, 135}, {0, 158, 0}},     {4, {-15, 150, 125}, {0, 156, 0}},
    {8, {15, 150, 170}, {0, 160, 0}},      {11, {50, 152, 280}, {0, 166, 0}},
    {14, {30, 148, 390}, {0, 150, 0}},     {17, {-40, 150, 260}, {10, 165, 0}},
    {20, {-100, 105, 330}, {100, 70, 160}}, {22, {-125, 100, 300}, {70, 65, 110}},
    {24, {-130, 95, 260}, {30, 75, 56}},   {27, {-110, 85, 220}, {25, 85, 40}},
    {30, {-80, 75, 200}, {20, 85, 20}},    {33, {-50, 85, 230}, {10, 90, 0}},
    {35, {-25, 90, 230}, {0, 100, 0}},     {37, {0, 98, 180}, {0, 100, 0}},
    {40, {0, 100, 150}, {0, 100, 0}},
};

static void add_camera_path(Scene3ds* scene)
{
    const CameraStop& first = CAMERA_STOPS[0];
    CameraNode3ds& node = add_camera(scene, "Camera01", room_to_file(first.position),
                                     room_to_file(aim_through_the_tilt(first.position, first.target)), 60.0f);
    node.positions.clear();
    node.targets.clear();
    for (const CameraStop& stop : CAMERA_STOPS) {
        int frame = static_cast<int>(stop.t * 10.0f + 0.5f);
        node.positions.push_back(vector_key(frame, room_to_file(stop.position)));
        node.targets.push_back(vector_key(frame, room_to_file(aim_through_the_tilt(stop.position, stop.target))));
    }
}

Scene3ds build_mirror_room()
{
    Scene3ds scene;
    scene.last_frame = 200;  // the part plays the file over 20 s: 10 frames per second
    scene.materials.push_back(material("Stone", 0.85f, 0.85f, 0.9f, "mr_stone.bmp"));
    scene.materials.push_back(material("Flagstone", 0.9f, 0.9f, 0.9f, "mr_floor.bmp"));
    scene.materials.push_back(material("Bronze", 1.0f, 0.9f, 0.8f, "mr_bronze.bmp"));
    scene.materials.push_back(material("Shadow", 0.3f, 0.3f, 0.35f, "mr_niche.bmp"));
    add_floor_and_ceiling(&scene);
    add_walls(&scene);
    add_recess(&scene);
    add_mirror_frame(&scene);
    add_furniture(&scene);
    // No lights: the part sets all of them itself.
    add_camera_path(&scene);
    return scene;
}

bool mirror_room_fits(const Scene3ds& room, const MirrorBudget& budget, std::string* error)
{
    int vertices = 0, faces = 0;
    for (const Mesh3ds& mesh : room.meshes) {
        vertices += static_cast<int>(mesh.vertices.size());
        faces += static_cast<int>(mesh.faces.size());
    }
    int meshes = static_cast<int>(room.meshes.size());
    struct Count {
        const char* what;
        int count;
        int room;
    };
    const Count counts[] = {
        {"meshes with the mirror and the figure", meshes + 2, ROOM_MESHES},
        {"faces with the mirror and the figure", faces + GRID_FACES + budget.model_faces, ROOM_FACES},
        {"vertices with the mirror and the figure", vertices + GRID_VERTICES + budget.model_vertices, ROOM_VERTICES},
        {"vertices with the mirror's shards", vertices + SHARD_VERTICES, ROOM_VERTICES},
    };
    for (const Count& c : counts) {
        if (c.count <= c.room) continue;
        *error = "mirrorscene.3ds: " + std::to_string(c.count) + " " + c.what + ", room for " +
                 std::to_string(c.room);
        return false;
    }
    int camera_frames = 0;
    for (const CameraNode3ds& node : room.camera_nodes) camera_frames += static_cast<int>(node.positions.size());
    if (camera_frames > ROOM_CAMERA_KEYS) {
        *error = "mirrorscene.3ds: " + std::to_string(camera_frames) + " camera keys, room for " +
                 std::to_string(ROOM_CAMERA_KEYS);
        return false;
    }
    return true;
}

bool mdl_counts(const std::vector<unsigned char>& bytes, MirrorBudget* budget)
{
    // ident, version, scale, translate, radius, eye, skins, skin size: 60
    // bytes before the vertex and triangle counts.
    if (bytes.size() < 68 || std::memcmp(bytes.data(), "IDPO", 4) != 0) return false;
    int32_t counts[2];
    std::memcpy(counts, bytes.data() + 60, sizeof counts);
    budget->model_vertices = counts[0];
    budget->model_faces = counts[1];
    return true;
}
