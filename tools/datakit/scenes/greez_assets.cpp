// greez.3ds: a dark stone room. A slide projector hanging from the ceiling
// throws its picture through a visible beam onto a blob floating in the
// middle of the room and onto the back wall; the lightning flashes from
// outside, high behind the back wall, past a window in the left wall.
//
// Room, file units, Z up: the back wall is the plane y = 0, the room runs
// to y = -1300, x from -450 to 450, z from -300 (floor) to 300 (ceiling).
// The demo stands the scene up as (x, z, -y), so there the wall lies at
// z = 0, the blob around (0, 0, 200) and the projector at z = 590.
#include "datakit/scenes/greez_scene.h"
#include "datakit/scenes/oil_geometry.h"
#include "datakit/scenes/room_walls.h"

#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/scene_fit_check.h"
#include "datakit/scenes/scenes.h"
#include "parts/greez.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Every face is drawn twice or three times (light pass, projection): the
// blob and the room keep modest face counts.
const int BLOB_RINGS = 12, BLOB_SEGMENTS = 18;
const float ROOM_X = 450, ROOM_DEPTH = 1300, FLOOR_Z = -300, CEILING_Z = 300;
// The projector hangs from the ceiling a little above the blob and throws
// the picture down onto the wall; the part's shadow falls below the blob.
const float PROJECTOR_Z = 70;
const vec3 PROJECTOR_LAMP = {0, -590, PROJECTOR_Z};

vec3 along(vec3 corner, vec3 u, vec3 v, float s, float t)
{
    return {corner.x + s * u.x + t * v.x, corner.y + s * u.y + t * v.y, corner.z + s * u.z + t * v.z};
}

float length_of(vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A flat panel from corner along the edges u and v, its front where u x v
// points; the texture repeats every tile_u by tile_v units. Its first four
// vertices are its corners.
Mesh3ds panel(const std::string& name, vec3 corner, vec3 u, vec3 v, int columns, int rows, float tile_u,
              float tile_v)
{
    Mesh3ds mesh;
    mesh.name = name;
    auto add = [&](float s, float t) {
        mesh.vertices.push_back(along(corner, u, v, s, t));
        mesh.uvs.push_back({s * length_of(u) / tile_u, t * length_of(v) / tile_v});
    };
    for (float t : {0.0f, 1.0f})
        for (float s : {0.0f, 1.0f}) add(s, t);
    auto index = [&](int i, int j) -> int {
        const bool corner_s = i == 0 || i == columns, corner_t = j == 0 || j == rows;
        if (corner_s && corner_t) return (j == 0 ? 0 : 2) + (i == 0 ? 0 : 1);
        return -1;
    };
    std::vector<std::vector<int>> at(rows + 1, std::vector<int>(columns + 1));
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            at[j][i] = index(i, j);
            if (at[j][i] >= 0) continue;
            at[j][i] = static_cast<int>(mesh.vertices.size());
            add(static_cast<float>(i) / static_cast<float>(columns), static_cast<float>(j) / static_cast<float>(rows));
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            mesh.faces.push_back({at[j][i], at[j][i + 1], at[j + 1][i + 1]});
            mesh.faces.push_back({at[j][i], at[j + 1][i + 1], at[j + 1][i]});
        }
    return mesh;
}

void add_room(Scene3ds* scene)
{
    const float w = 2 * ROOM_X, h = CEILING_Z - FLOOR_Z;
    Mesh3ds wall = panel("wall", {-ROOM_X, 0, FLOOR_Z}, {w, 0, 0}, {0, 0, h}, 1, 1, 500, 400);
    paint(&wall, "Stone");
    add_mesh(scene, wall, {0, 0, 0});

    struct Side {
        const char* name;
        vec3 corner, u, v;
        int columns, rows;
        const char* material;
    };
    const Side sides[] = {
        {"floor", {-ROOM_X, -ROOM_DEPTH, FLOOR_Z}, {w, 0, 0}, {0, ROOM_DEPTH, 0}, 3, 4, "Floor"},
        {"ceiling", {-ROOM_X, -ROOM_DEPTH, CEILING_Z}, {0, ROOM_DEPTH, 0}, {w, 0, 0}, 4, 3, "Stone"},
        {"left wall", {-ROOM_X, -ROOM_DEPTH, FLOOR_Z}, {0, ROOM_DEPTH, 0}, {0, 0, h}, 4, 2, "Stone"},
        {"right wall", {ROOM_X, 0, FLOOR_Z}, {0, -ROOM_DEPTH, 0}, {0, 0, h}, 4, 2, "Stone"},
        {"front wall", {ROOM_X, -ROOM_DEPTH, FLOOR_Z}, {-w, 0, 0}, {0, 0, h}, 3, 2, "Stone"},
    };
    for (const Side& side : sides) {
        const bool floor = std::string(side.material) == "Floor";
        Mesh3ds mesh = panel(side.name, side.corner, side.u, side.v, side.columns, side.rows, floor ? 300 : 500,
                             floor ? 300 : 400);
        paint(&mesh, side.material);
        add_mesh(scene, mesh, {0, 0, 0});
    }
}

// The projector: a metal body on a rod from the ceiling, a dark lens in
// front.
void add_projector(Scene3ds* scene)
{
    Mesh3ds body = box_mesh("projector", {70, 110, 56});
    paint(&body, "Metal");
    add_mesh(scene, body, {0, -665, PROJECTOR_Z});
    Mesh3ds lens = cylinder_mesh("lens", 15, 24, 8);
    turn_vertices(&lens, {1, 0, 0}, 1.5707963f);
    paint(&lens, "Lens");
    add_mesh(scene, lens, {0, -604, PROJECTOR_Z});
    const float height = CEILING_Z - PROJECTOR_Z - 28;  // from the body's top to the ceiling
    Mesh3ds rod = box_mesh("mount", {16, 16, height});
    paint(&rod, "Metal");
    add_mesh(scene, rod, {0, -665, CEILING_Z - height / 2});
    // Two film reels standing on the body, either side of the rod.
    for (int i = 0; i < 2; ++i) {
        Mesh3ds reel = cylinder_mesh(i == 0 ? "reel front" : "reel back", 36, 7, 14);
        turn_vertices(&reel, {0, 1, 0}, 1.5707963f);
        paint(&reel, "Reel");
        add_mesh(scene, reel, {0, i == 0 ? -622.0f : -710.0f, PROJECTOR_Z + 28 + 34});
    }
}

// A narrow window high in the left wall, toward the storm outside.
// It shares the light's name, so readers that hang lights on nodes find
// one for it.
void add_window(Scene3ds* scene)
{
    Mesh3ds window = panel("lightning", {-ROOM_X + 1, -1040, 130}, {0, 220, 0}, {0, 0, 140}, 1, 1, 220, 140);
    paint(&window, "Glass");
    add_mesh(scene, window, {0, 0, 0});
}

// The light cone: a small ring around the lens (the first half of the
// vertices) and a large one where the picture meets the wall, joined by
// four sides facing out.
void add_beam(Scene3ds* scene)
{
    Mesh3ds beam;
    beam.name = "beam";
    const float lens_y = -594, wall_y = -2;
    const float z = PROJECTOR_Z;
    const vec3 near_ring[4] = {{-13, lens_y, z - 10}, {13, lens_y, z - 10}, {13, lens_y, z + 10}, {-13, lens_y, z + 10}};
    // Where the part's projection puts the picture on the wall.
    const vec3 far_ring[4] = {{-200, wall_y, -280}, {200, wall_y, -280}, {200, wall_y, 120}, {-200, wall_y, 120}};
    for (const vec3& p : near_ring) beam.vertices.push_back(p);
    for (const vec3& p : far_ring) beam.vertices.push_back(p);
    beam.uvs.assign(beam.vertices.size(), {0.5f, 0.25f});
    for (int i = 0; i < 4; ++i) {
        const int n0 = i, n1 = (i + 1) % 4, f0 = 4 + i, f1 = 4 + (i + 1) % 4;
        beam.faces.push_back({n0, f0, f1});
        beam.faces.push_back({n0, f1, n1});
    }
    paint(&beam, "Beam");
    add_mesh(scene, beam, {0, 0, 0});
}

// The part lays the shadow's stone as u = (x + 300) / 500, v = -(y + 200)
// / 400 in the demo's axes, where y is the file's z: the wall's stone
// lines up with it.
void line_up_wall_stone(Scene3ds* scene)
{
    Mesh3ds& wall = scene->meshes[authored_mesh(*scene, "wall")];
    for (size_t i = 0; i < wall.vertices.size(); ++i)
        wall.uvs[i] = {(wall.vertices[i].x + 300) / 500, -(wall.vertices[i].z + 200) / 400};
}

struct Shot {
    float t;
    vec3 position, look;  // the demo's axes: y up, the wall at z 0
    float fov;
};

// Five shots of six seconds, cut with the slides (every third bar): in from
// the back of the room past the projector; low from the left along the
// names; the projector close, pulling back along the beam; low from the
// left; from the right, pulling back for the fade. Seen from one side, the
// blob covers the other side of the slide on the wall, so the last two
// shots stay on the side of their slide's "greetings to" corner.
const Shot SHOTS[][3] = {
    {{0, {330, 60, 980}, {0, -30, 150}, 60}, {6, {220, 10, 760}, {0, -50, 100}, 58}},
    {{6, {-330, -150, 720}, {0, -90, 0}, 58}, {9, {-170, -170, 740}, {0, -100, 0}, 56},
     {12, {90, -160, 700}, {0, -100, 0}, 56}},
    {{12, {200, 140, 800}, {0, 70, 640}, 50}, {18, {320, 60, 1000}, {0, -20, 250}, 60}},
    {{18, {-320, -130, 720}, {-40, -100, 0}, 60}, {21, {-210, -160, 680}, {-20, -110, 0}, 60},
     {24, {-120, -130, 650}, {0, -100, 0}, 58}},
    {{24, {250, -20, 640}, {0, -30, 180}, 56}, {27, {180, -90, 680}, {0, -50, 100}, 58},
     {30, {120, -120, 780}, {0, -60, 60}, 62}},
};

// One camera per shot: the file's cameras play one after another, each
// from where the one before ended.
void add_camera_path(Scene3ds* scene)
{
    int number = 0;
    for (const auto& shot : SHOTS) {
        char name[16];
        std::snprintf(name, sizeof name, "Camera%02d", ++number);
        CameraNode3ds& node = add_camera(scene, name, file_point(shot[0].position),
                                         file_point(keyed_target(shot[0].position, shot[0].look)), shot[0].fov);
        node.positions.clear();
        node.targets.clear();
        node.fovs.clear();
        node.rolls.clear();
        for (const Shot& key : shot) {
            if (key.fov == 0) continue;  // a shot of two keys
            // Each camera counts its frames from its own start.
            const int frame = static_cast<int>(std::lround((key.t - shot[0].t) * 10.0f));
            node.positions.push_back(vector_key(frame, file_point(key.position)));
            node.targets.push_back(vector_key(frame, file_point(keyed_target(key.position, key.look))));
            node.fovs.push_back(float_key(frame, key.fov));
        }
    }
}

} // namespace

Scene3ds make_greez_scene()
{
    Scene3ds scene;
    scene.last_frame = 300;
    scene.materials = {material("Stone", 0.8f, 0.8f, 0.8f, GREEZ_STONE_TEXTURE),
                       material("Floor", 0.8f, 0.8f, 0.8f, "greezflr.bmp"),
                       material("Metal", 0.95f, 0.92f, 0.88f, "greezprj.bmp"),
                       material("Lens", 0.55f, 0.6f, 0.75f), material("Blob", 0.9f, 0.86f, 0.8f),
                       material("Reel", 0.75f, 0.72f, 0.68f, "greezprj.bmp"),
                       material("Beam", 1.0f, 1.0f, 1.0f),
                       material("Glass", 0.35f, 0.45f, 0.75f)};
    Mesh3ds blob = seamless_sphere_mesh("blob", 100, BLOB_RINGS, BLOB_SEGMENTS);
    paint(&blob, "Blob");
    add_mesh(&scene, blob, {0, -200, 0});
    add_room(&scene);
    add_beam(&scene);
    // Until its first frame the shadow lies flat on the wall behind the blob.
    Mesh3ds shadow = seamless_sphere_mesh("shadow", 100, BLOB_RINGS, BLOB_SEGMENTS);
    scale_vertices(&shadow, {1.7f, 0.0f, 1.7f});
    paint(&shadow, "Stone");
    add_mesh(&scene, shadow, {0, -5, -49});
    add_projector(&scene);
    add_window(&scene);
    add_light(&scene, "projector", PROJECTOR_LAMP, 1.0f, 0.95f, 0.85f);
    // Light without falloff: a surface facing it gets its whole strength,
    // which would wash the room out. From high behind the back wall and to
    // the left it reaches the floor, the right wall and the blob's far rim
    // at a slant and leaves the slide on the back wall as it is.
    add_light(&scene, "lightning", {-300, 2200, 700}, 0.7f, 0.8f, 1.0f);
    add_camera_path(&scene);
    line_up_wall_stone(&scene);
    return scene;
}

std::string greez_scene_problem(const Scene3ds& scene)
{
    const SceneCapacity room = {GREEZ_MESHES, GREEZ_FACES, GREEZ_VERTICES, GREEZ_LIGHTS,
                                GREEZ_CAMERA_KEYS, GREEZ_OBJECT_KEYS, 0};
    std::string problem = scene_fit_problem(scene, GREEZ_SCENE_FILE, room);
    if (!problem.empty()) return problem;
    const std::string file = GREEZ_SCENE_FILE;
    if (scene.lights.size() < 2) return file + " needs two lights, the projector and the lightning";
    const int wall = authored_mesh(scene, "wall"), beam = authored_mesh(scene, "beam");
    const int shadow = authored_mesh(scene, "shadow");
    if (wall < 0 || beam < 0 || shadow < 0) return file + " needs the meshes wall, beam and shadow";
    if (wall == 0 || beam == 0 || shadow == 0) return file + ": the first mesh must be the blob";
    if (scene.meshes[wall].vertices.size() < 4) return file + ": the wall needs its four corners";
    if (scene.meshes[beam].vertices.size() % 2 != 0) return file + ": the beam's two rings differ in size";
    const size_t blob_vertices = scene.meshes[0].vertices.size();
    if (scene.meshes[shadow].vertices.size() < blob_vertices)
        return file + ": the shadow has " + std::to_string(scene.meshes[shadow].vertices.size()) +
               " vertices, fewer than the blob's " + std::to_string(blob_vertices);
    return "";
}

void make_greez_assets(AssetSet* assets)
{
    const Scene3ds scene = make_greez_scene();
    refuse_scene_if(greez_scene_problem(scene));
    std::string error;
    if (!check_3ds(scene, &error)) refuse_scene_if(std::string(GREEZ_SCENE_FILE) + ": " + error);
    assets->packed.push_back(PackedFile{GREEZ_SCENE_FILE, write_3ds(scene)});
    assets->packed.push_back(PackedFile{GREEZ_STONE_TEXTURE, encode_bmp_24(draw_rubble_wall())});
    assets->packed.push_back(PackedFile{"greezflr.bmp", encode_bmp_24(draw_flagstones())});
    assets->packed.push_back(PackedFile{"greezprj.bmp", encode_bmp_24(draw_projector_metal())});
    for (int i = 0; i < 5; ++i)
        assets->packed.push_back(PackedFile{"greez" + std::to_string(i + 1) + ".bmp",
                                            encode_bmp_24(draw_greez_slide(greez_slide_texts[i]))});
}
