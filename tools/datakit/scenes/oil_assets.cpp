// The oil room: a stone hall around a square pool of oil 300 wide, entered
// through a passage in its far wall, with five stone fragments hanging on
// chains high above the pool. The pool's surface is the part's own; the
// file holds the basin around it.
//
// Everything is built in the renderer's axes (Y up) and written without key
// tracks, so the part finds the fragments where it drops them from. Only the
// fragments carry a node: it holds their pivot, the centre they fall by.
#include "datakit/scenes/oil_scene.h"

#include "datakit/bmp_writer.h"
#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/oil_geometry.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/noise.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const float SIDE = 300.0f;      // the side walls stand at x = -SIDE and SIDE
const float FAR = 300.0f;       // the wall with the passage
const float NEAR = -420.0f;     // the wall behind the wide views of the pool
const float CEILING = 560.0f;
const float POOL = 150.0f;      // half width of the pool
const float FLOOR_Y = 2.0f;
const float BASIN_Y = -40.0f;
const float RIM = 12.0f;        // width of the pool's stone edge
const float RIM_Y = 6.0f;
const float WALL_TILE = 480.0f;  // the tiles' picture repeats every this many units
const vec3 DOOR_LOW = {58.0f, FLOOR_Y, FAR};  // the passage's opening
const vec3 DOOR_HIGH = {118.0f, 96.0f, 420.0f};

void floor_and_basin(Scene3ds* scene)
{
    Mesh3ds floor;
    floor.name = "floor";
    const float inner = POOL + RIM;
    const float width = 2 * SIDE, side = SIDE - inner;
    // Four slabs around the pool, cut into cells of about 75 units for the light.
    add_sheet(&floor, {-SIDE, FLOOR_Y, FAR}, {width, 0, 0}, {0, 0, -(FAR - inner)}, 8, 2, 75, "Floor");
    add_sheet(&floor, {-SIDE, FLOOR_Y, -inner}, {width, 0, 0}, {0, 0, NEAR + inner}, 8, 3, 75, "Floor");
    add_sheet(&floor, {inner, FLOOR_Y, inner}, {side, 0, 0}, {0, 0, -2 * inner}, 2, 4, 75, "Floor");
    add_sheet(&floor, {-SIDE, FLOOR_Y, inner}, {side, 0, 0}, {0, 0, -2 * inner}, 2, 4, 75, "Floor");
    scene->meshes.push_back(floor);

    Mesh3ds basin;
    basin.name = "basin";
    // The walls face the pool's middle; the floor faces up.
    const float depth = RIM_Y - BASIN_Y;
    add_sheet(&basin, {POOL, BASIN_Y, POOL}, {-2 * POOL, 0, 0}, {0, depth, 0}, 6, 1, 60, "Rim");
    add_sheet(&basin, {-POOL, BASIN_Y, -POOL}, {2 * POOL, 0, 0}, {0, depth, 0}, 6, 1, 60, "Rim");
    add_sheet(&basin, {-POOL, BASIN_Y, POOL}, {0, 0, -2 * POOL}, {0, depth, 0}, 6, 1, 60, "Rim");
    add_sheet(&basin, {POOL, BASIN_Y, -POOL}, {0, 0, 2 * POOL}, {0, depth, 0}, 6, 1, 60, "Rim");
    add_sheet(&basin, {-POOL, BASIN_Y, POOL}, {2 * POOL, 0, 0}, {0, 0, -2 * POOL}, 4, 4, 100, "Rim");
    // The edge: a low kerb around the pool.
    add_block(&basin, {-POOL - RIM, FLOOR_Y, POOL}, {POOL + RIM, RIM_Y, POOL + RIM}, 40, "Rim");
    add_block(&basin, {-POOL - RIM, FLOOR_Y, -POOL - RIM}, {POOL + RIM, RIM_Y, -POOL}, 40, "Rim");
    add_block(&basin, {POOL, FLOOR_Y, -POOL}, {POOL + RIM, RIM_Y, POOL}, 40, "Rim");
    add_block(&basin, {-POOL - RIM, FLOOR_Y, -POOL}, {-POOL, RIM_Y, POOL}, 40, "Rim");
    scene->meshes.push_back(basin);
}

void walls(Scene3ds* scene)
{
    Mesh3ds walls;
    walls.name = "walls";
    const float h = CEILING - FLOOR_Y, w = 2 * SIDE, d = FAR - NEAR;
    add_sheet(&walls, {-SIDE, FLOOR_Y, NEAR}, {w, 0, 0}, {0, h, 0}, 6, 4, WALL_TILE, "Stone");   // near wall
    add_sheet(&walls, {-SIDE, FLOOR_Y, FAR}, {0, 0, -d}, {0, h, 0}, 6, 4, WALL_TILE, "Stone");   // left
    add_sheet(&walls, {SIDE, FLOOR_Y, NEAR}, {0, 0, d}, {0, h, 0}, 6, 4, WALL_TILE, "Stone");    // right
    // The far wall around the passage's opening.
    add_sheet(&walls, {DOOR_LOW.x, FLOOR_Y, FAR}, {-(DOOR_LOW.x + SIDE), 0, 0}, {0, h, 0}, 4, 4, WALL_TILE, "Stone");
    add_sheet(&walls, {SIDE, FLOOR_Y, FAR}, {-(SIDE - DOOR_HIGH.x), 0, 0}, {0, h, 0}, 2, 4, WALL_TILE, "Stone");
    add_sheet(&walls, {DOOR_HIGH.x, DOOR_HIGH.y, FAR}, {DOOR_LOW.x - DOOR_HIGH.x, 0, 0},
              {0, CEILING - DOOR_HIGH.y, 0}, 1, 4, WALL_TILE, "Stone");
    scene->meshes.push_back(walls);

    Mesh3ds ceiling;
    ceiling.name = "ceiling";
    // Big dark slabs overhead, so the high shots see a roof and not a grid.
    add_sheet(&ceiling, {-SIDE, CEILING, NEAR}, {w, 0, 0}, {0, 0, d}, 4, 4, 240, "Roof");
    scene->meshes.push_back(ceiling);
}

// The passage the figure comes out of, seen from the hall: floor, sides,
// roof and its far end, all facing in.
void passage(Scene3ds* scene)
{
    Mesh3ds tunnel;
    tunnel.name = "tunnel01";
    const float width = DOOR_HIGH.x - DOOR_LOW.x, height = DOOR_HIGH.y - DOOR_LOW.y;
    const float length = DOOR_HIGH.z - DOOR_LOW.z;
    add_quad(&tunnel, {DOOR_LOW.x, FLOOR_Y, DOOR_LOW.z}, {0, 0, length}, {width, 0, 0}, 60, "Passage");
    add_quad(&tunnel, {DOOR_LOW.x, DOOR_HIGH.y, DOOR_LOW.z}, {width, 0, 0}, {0, 0, length}, 60, "Passage");
    add_quad(&tunnel, {DOOR_LOW.x, FLOOR_Y, DOOR_HIGH.z}, {0, 0, -length}, {0, height, 0}, 60, "Passage");
    add_quad(&tunnel, {DOOR_HIGH.x, FLOOR_Y, DOOR_LOW.z}, {0, 0, length}, {0, height, 0}, 60, "Passage");
    add_quad(&tunnel, {DOOR_HIGH.x, FLOOR_Y, DOOR_HIGH.z}, {-width, 0, 0}, {0, height, 0}, 60, "Passage");
    scene->meshes.push_back(tunnel);
}

void pillars(Scene3ds* scene)
{
    Mesh3ds pillars;
    pillars.name = "pillars";
    const float height = CEILING - FLOOR_Y;
    const float corners[4][2] = {{-235, -235}, {235, -235}, {-235, 235}, {235, 235}};
    for (const auto& c : corners) {
        Mesh3ds shaft = cylinder_mesh("shaft", 16.0f, height, 8);
        paint(&shaft, "Stone");
        stand_up(&shaft);
        move_by(&shaft, {c[0], FLOOR_Y + height / 2, c[1]});
        merge_mesh(&pillars, shaft);
    }
    scene->meshes.push_back(pillars);
}

// Broken stone: a ball made lumpy by smooth noise over its surface (a
// function of the position, so the sphere's seam stays closed), then
// sheared off flat along two fracture planes.
Mesh3ds fragment(const std::string& name, float radius, uint32_t seed)
{
    Mesh3ds lump = sphere_mesh(name, radius, 6, 8);
    const float s = 2.2f / radius;
    const vec3 cuts[2] = {{0.6f, 0.2f, 0.77f}, {-0.5f, -0.8f, -0.3f}};
    for (size_t k = 0; k < lump.vertices.size(); ++k) {
        vec3& p = lump.vertices[k];
        const float f = 0.7f + 0.55f * fractal_noise(p.x * s + p.z * s * 0.6f + static_cast<float>(seed),
                                                     p.y * s - p.z * s * 0.4f, seed, 3);
        p = {p.x * f, p.y * f, p.z * f * 1.25f};
        for (const vec3& n : cuts) {
            const float past = p.x * n.x + p.y * n.y + p.z * n.z - 0.55f * radius;
            if (past > 0) p = {p.x - past * n.x, p.y - past * n.y, p.z - past * n.z};
        }
    }
    paint(&lump, "Fragment");
    stand_up(&lump);
    return lump;
}

vec3 mean_of(const Mesh3ds& mesh)
{
    vec3 sum = {0, 0, 0};
    for (const vec3& p : mesh.vertices) sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
    const float n = static_cast<float>(mesh.vertices.size());
    return {sum.x / n, sum.y / n, sum.z / n};
}

// Each fragment hangs over the cell of the pool it splashes into.
void fragments(Scene3ds* scene)
{
    struct Hanging {
        int row, column;
        float radius;
        float height;
    };
    const Hanging hanging[5] = {{8, 11, 17, 356}, {7, 13, 14, 350}, {11, 10, 22, 358}, {11, 9, 15, 352}, {10, 7, 16, 354}};
    Mesh3ds chains;
    chains.name = "chains";
    for (int k = 0; k < 5; ++k) {
        const Hanging& h = hanging[k];
        const float x = (static_cast<float>(h.column) / 19.0f - 0.5f) * 2 * POOL;
        const float z = (static_cast<float>(h.row) / 19.0f - 0.5f) * 2 * POOL;
        char name[24];
        std::snprintf(name, sizeof name, "Fragment%02d", k + 1);
        Mesh3ds lump = fragment(name, h.radius, 40u + static_cast<uint32_t>(k));
        move_by(&lump, {x, h.height, z});
        ObjectNode3ds node;
        node.name = name;
        node.pivot = mean_of(lump);
        scene->meshes.push_back(lump);
        scene->nodes.push_back(node);
        add_block(&chains, {x - 1.5f, h.height + h.radius * 0.6f, z - 1.5f}, {x + 1.5f, CEILING, z + 1.5f}, 200,
                  "Chain");
    }
    scene->meshes.push_back(chains);
}

// The part draws no further than 800 units and never clears the picture, so
// every view must meet walls within that depth: the hall is just big enough
// for the wide views of the pool from its near end.
struct CameraStop {
    float second;
    vec3 position, target;
    float fov;
};

// In on the figure as it comes out of the passage, beside it at the pool,
// up to the fragments and down with them into the oil, close on the head,
// then round the hall on the beat (a key every two bars) while the motes
// climb and the ball grows, closing in on the ball and rising with it.
const CameraStop CAMERA_STOPS[] = {
    {0.0f, {30, 75, 140}, {95, 40, 295}, 60},
    {4.0f, {70, 70, 110}, {160, 40, 245}, 60},
    {7.5f, {95, 62, 30}, {212, 42, 150}, 60},
    {10.0f, {95, 65, 10}, {180, 45, 78}, 58},
    {11.2f, {85, 72, -5}, {180, 50, 78}, 58},
    {12.6f, {40, 170, -120}, {10, 330, 0}, 70},
    {16.0f, {20, 260, -250}, {0, 110, 0}, 78},
    {19.5f, {110, 95, -30}, {170, 60, 75}, 60},
    {22.0f, {-40, 150, -250}, {0, 140, 0}, 78},
    {26.0f, {-205, 110, -60}, {0, 190, 0}, 74},
    {30.0f, {-140, 170, 110}, {0, 230, 0}, 66},
    {34.0f, {20, 210, 140}, {0, 235, 0}, 62},
    {38.0f, {140, 240, 60}, {0, 240, 0}, 66},
    {42.0f, {170, 190, -130}, {0, 250, 0}, 72},
    {48.0f, {-170, 200, -200}, {0, 470, 0}, 84},
};

void camera(Scene3ds* scene)
{
    const CameraStop& first = CAMERA_STOPS[0];
    CameraNode3ds& node = add_camera(scene, "Camera01", file_point(first.position),
                                     file_point(keyed_target(first.position, first.target)), first.fov);
    node.positions.clear();
    node.targets.clear();
    node.fovs.clear();
    for (const CameraStop& stop : CAMERA_STOPS) {
        const int frame = static_cast<int>(std::lround(stop.second * 10.0f));
        node.positions.push_back(vector_key(frame, file_point(stop.position)));
        node.targets.push_back(vector_key(frame, file_point(keyed_target(stop.position, stop.target))));
        node.fovs.push_back(float_key(frame, stop.fov));
    }
}

} // namespace

Scene3ds oil_room_scene()
{
    Scene3ds scene;
    scene.last_frame = 250;  // 10 frames a second over the part's 25
    scene.materials.push_back(material("Stone", 1.0f, 0.92f, 0.85f, "oilwall.bmp"));
    scene.materials.push_back(material("Floor", 1.0f, 1.0f, 1.0f, "oilfloor.bmp"));
    scene.materials.push_back(material("Rim", 0.85f, 0.8f, 0.75f, "oilrim.bmp"));
    scene.materials.push_back(material("Roof", 0.6f, 0.55f, 0.5f, "oilfloor.bmp"));
    scene.materials.push_back(material("Passage", 1.0f, 1.0f, 1.0f, "oilpass.bmp"));
    scene.materials.push_back(material("Fragment", 1.0f, 1.0f, 1.0f, "oilfrag.bmp"));
    scene.materials.push_back(material("Chain", 0.35f, 0.3f, 0.3f, "oilfrag.bmp"));
    floor_and_basin(&scene);
    walls(&scene);
    passage(&scene);
    pillars(&scene);
    fragments(&scene);
    // The one light: the part moves it just under the oil, where it glows
    // up through the pool onto the floor and the basin.
    add_light(&scene, "PoolLight", file_point({0, 60, 0}), 1.0f, 0.62f, 0.38f);
    camera(&scene);
    return scene;
}

bool oil_room_fits(const Scene3ds& scene, FigureSize figure, std::string* error)
{
    int vertices = figure.vertices + OIL_SURFACE_VERTICES, faces = figure.triangles + OIL_SURFACE_FACES;
    for (const Mesh3ds& mesh : scene.meshes) {
        vertices += static_cast<int>(mesh.vertices.size());
        faces += static_cast<int>(mesh.faces.size());
    }
    const int meshes = static_cast<int>(scene.meshes.size()) + 2;
    char text[160];
    if (scene.lights.size() != 1)
        std::snprintf(text, sizeof text, "oilroom.3ds: %zu lights, the oil room takes exactly 1", scene.lights.size());
    else if (vertices > OIL_VERTEX_CAPACITY)
        std::snprintf(text, sizeof text, "oilroom.3ds: %d vertices with the figure and the pool, room for %d",
                      vertices, OIL_VERTEX_CAPACITY);
    else if (faces > OIL_FACE_CAPACITY)
        std::snprintf(text, sizeof text, "oilroom.3ds: %d faces with the figure and the pool, room for %d", faces,
                      OIL_FACE_CAPACITY);
    else if (meshes > OIL_MESH_CAPACITY)
        std::snprintf(text, sizeof text, "oilroom.3ds: %d meshes with the figure and the pool, room for %d", meshes,
                      OIL_MESH_CAPACITY);
    else if (scene.camera_nodes.size() != 1 || scene.camera_nodes[0].positions.size() > OIL_CAMERA_KEY_CAPACITY)
        std::snprintf(text, sizeof text, "oilroom.3ds: more camera keys than the %d there is room for",
                      OIL_CAMERA_KEY_CAPACITY);
    else
        return true;
    *error = text;
    return false;
}

[[noreturn]] static void refuse(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: %s\n", message.c_str());
    std::exit(1);
}

// The vertex and triangle counts of the model's header.
static FigureSize figure_size(const AssetSet& assets)
{
    for (const PackedFile& file : assets.packed) {
        if (file.name != "messiah.mdl") continue;
        if (file.bytes.size() < 68) refuse("messiah.mdl: too short for its header");
        int32_t counts[2];
        std::memcpy(counts, &file.bytes[60], sizeof counts);
        return {counts[0], counts[1]};
    }
    refuse("oilroom.3ds: messiah.mdl must be made before the oil room");
}

void make_oil_assets(AssetSet* assets)
{
    const Scene3ds scene = oil_room_scene();
    std::string error;
    if (!oil_room_fits(scene, figure_size(*assets), &error) || !check_3ds(scene, &error)) refuse(error);
    assets->packed.push_back({"oilroom.3ds", write_3ds(scene)});
    make_oil_textures(assets);
}
