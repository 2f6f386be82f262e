// Our reader and key animation against lib3ds, an independent reader of 3D
// Studio's files: every mesh of every 3DS sample that Debian's assimp ships,
// of every scene the data kit builds and of two scenes made here (turned
// local frames, rotation keys about changing axes, pivots, a parent, a
// node without keys, a camera without nodes) stands where lib3ds puts it,
// at every key frame and halfway between; the camera stands and looks
// where lib3ds's camera and target nodes say, with their roll and field of
// view.
//
// At a key frame of every changing position and scale track that moves a
// mesh (for the camera: of the track of the point compared) the two must
// agree up to rounding and the 0.001 radian below which our mesh turn
// leaves a rotation out. Between key frames the readers interpolate
// differently: lib3ds with Hermite curves whose tangents come from the
// neighbouring keys, we with natural cubic splines through all keys
// (rotations both alike, along the sphere). Both are cubic between two keys
// and meet the keys. On a cubic Hermite segment a tangent that differs by
// dm moves a point by at most 4/27 dm, and the two tangents differ by at
// most about twice the steps a point makes between the keys around it; for
// the natural spline, steps further away count less by 2 - sqrt(3) a key
// (how its equations pass a change on). So a point strays by at most about
// 16/27 of the largest such step: BETWEEN_KEYS allows half of it (the most
// seen is a third).
#include "animation/spline.h"
#include "datakit/characters/characters.h"
#include "datakit/scene3ds/scene3ds.h"
#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/scenes.h"
#include "lib3ds/lib3ds_poses.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <dirent.h>
#include <fstream>

namespace {

const float BETWEEN_KEYS = 0.5f;
const float SPLINE_DECAY = 0.2679492f;  // 2 - sqrt(3)
const char* const SAMPLES = "/usr/share/assimp/models/3DS";

float distance(vec3 a, vec3 b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// ---- our side -------------------------------------------------------------

// Every animated mesh posed at t; a mesh posed by keys is turned back from
// the renderer's axes (y up) to the file's.
std::vector<Vertex> our_pose(const SceneStorage& s, float t)
{
    std::vector<Vertex> vertices = s.vertices;
    for (int m = 0; m < s.scene.mesh_count; ++m) {
        const Mesh& mesh = s.meshes[static_cast<size_t>(m)];
        animate_mesh(&s.scene, &mesh, vertices.data(), t, s.scene.fps);
        if (mesh.first_key < 0) continue;
        for (int i = 0; i < mesh.vertex_count; ++i) {
            vec3& p = vertices[static_cast<size_t>(mesh.first_vertex + i)].position;
            p = {p.x, -p.z, p.y};
        }
    }
    return vertices;
}

// ---- tolerances -----------------------------------------------------------

// Rounding, and a turn of up to 0.001 radians left out about a point of the
// mesh.
float key_tolerance(const std::vector<vec3>& points)
{
    vec3 centre = {0, 0, 0};
    for (const vec3& p : points) centre = {centre.x + p.x, centre.y + p.y, centre.z + p.z};
    const float n = static_cast<float>(std::max<size_t>(points.size(), 1));
    centre = {centre.x / n, centre.y / n, centre.z / n};
    float radius = 0, far = 0;
    for (const vec3& p : points) {
        radius = std::max(radius, distance(p, centre));
        far = std::max({far, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    return 1e-3f * radius + 4e-6f * far + 1e-5f;
}

// What is compared at the checked frames, from both readers: points (a
// mesh's vertices, or the camera's position, target, field of view and
// roll as points of their own).
struct Track {
    std::string what;
    std::vector<std::set<float>> moving;  // the key frames of the changing tracks that move it
    std::vector<std::vector<vec3>> theirs, ours;  // per checked frame
};

bool at_keys(const Track& track, float frame)
{
    for (const std::set<float>& keys : track.moving)
        if (!keys.count(frame)) return false;
    return true;
}

// The checked frames that are key frames of every changing track that
// moves the track's points.
std::vector<size_t> key_frames_of(const Track& track, const std::vector<float>& frames)
{
    std::vector<size_t> keys;
    for (size_t k = 0; k < frames.size(); ++k)
        if (at_keys(track, frames[k])) keys.push_back(k);
    return keys;
}

// The largest step of point i between neighbouring key frames (keys: their
// checked frames), those beyond the interval around checked frame f and its
// neighbours weighted down by SPLINE_DECAY a key interval.
float step_around(const Track& track, const std::vector<size_t>& keys, size_t f, size_t i)
{
    const long around = static_cast<long>(std::upper_bound(keys.begin(), keys.end(), f) - keys.begin()) - 1;
    float step = 0;
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        const long apart = std::max(std::labs(static_cast<long>(k) - around) - 1, 0L);
        const float weight = std::pow(SPLINE_DECAY, static_cast<float>(apart));
        step = std::max(step, weight * distance(track.theirs[keys[k]][i], track.theirs[keys[k + 1]][i]));
    }
    return step;
}

void expect_track_agrees(const Track& track, const std::vector<float>& frames)
{
    const std::vector<size_t> keys = key_frames_of(track, frames);
    for (size_t f = 0; f < frames.size(); ++f) {
        const bool at_key = at_keys(track, frames[f]);
        const float tolerance = key_tolerance(track.theirs[f]);
        for (size_t i = 0; i < track.theirs[f].size(); ++i) {
            const float allowed = tolerance + (at_key ? 0.0f : BETWEEN_KEYS * step_around(track, keys, f, i));
            const vec3 a = track.ours[f][i], b = track.theirs[f][i];
            if (distance(a, b) <= allowed) continue;
            ADD_FAILURE() << track.what << " at frame " << frames[f] << (at_key ? " (a key frame)" : "")
                          << ", point " << i << ": ours (" << a.x << ", " << a.y << ", " << a.z << "), lib3ds ("
                          << b.x << ", " << b.y << ", " << b.z << "), " << distance(a, b) << " apart, allowed "
                          << allowed;
            return;
        }
    }
}

// ---- one file ---------------------------------------------------------------

// Every key frame, the file's last frame, and halfway between each two.
std::vector<float> checked_frames(Lib3dsFile* file)
{
    std::set<float> keys = {0.0f, static_cast<float>(file->frames)};
    collect_key_frames(file->nodes, &keys);
    std::vector<float> frames;
    for (float frame : keys) {
        if (frame > static_cast<float>(file->frames)) break;
        if (!frames.empty()) frames.push_back((frames.back() + frame) / 2);
        frames.push_back(frame);
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

// The camera as the file's camera node and target node have it: position,
// target, field of view and roll (degrees), each a point of its own.
std::vector<vec3> lib3ds_camera(Lib3dsFile* file)
{
    const Lib3dsCamera* still = file->cameras;
    Lib3dsNode* node = lib3ds_file_node_by_name(file, still->name, LIB3DS_CAMERA_NODE);
    Lib3dsNode* target = lib3ds_file_node_by_name(file, still->name, LIB3DS_TARGET_NODE);
    if (!node || !target)
        return {{still->position[0], still->position[1], still->position[2]},
                {still->target[0], still->target[1], still->target[2]},
                {still->fov, 0, 0},
                {still->roll, 0, 0}};
    const Lib3dsCameraData& c = node->data.camera;
    const float* t = target->data.target.pos;
    return {{c.pos[0], c.pos[1], c.pos[2]}, {t[0], t[1], t[2]}, {c.fov, 0, 0}, {c.roll, 0, 0}};
}

float degrees(float radians) { return radians * 180.0f / 3.14159265f; }

// Ours: keys keep camera positions as (x, z, y), and the direction with y
// and z negated; a camera without keys keeps the file's axes.
std::vector<vec3> our_camera(const SceneStorage& s, float t)
{
    Camera camera = s.camera;
    const vec3 p = camera.position, d = camera.direction;
    if (s.scene.camera_key_count == 0)
        return {p, {p.x + d.x, p.y + d.y, p.z + d.z}, {camera.fov, 0, 0}, {degrees(camera.roll), 0, 0}};
    camera.locks = 0;
    evaluate_camera(&camera, &s.scene, t);
    const vec3 q = camera.position, e = camera.direction;
    const vec3 target = {q.x + e.x, q.y - e.y, q.z - e.z};
    return {{q.x, q.z, q.y}, {target.x, target.z, target.y}, {camera.fov, 0, 0}, {degrees(camera.roll), 0, 0}};
}

// The tracks of one file: one a mesh, and four for its camera.
struct Comparison {
    std::vector<Track> meshes;
    std::vector<Track> camera;  // position, target, field of view, roll
};

void add_meshes(Lib3dsFile* file, const SceneStorage& s, Comparison* c)
{
    for (int m = 0; m < s.scene.mesh_count; ++m) {
        const Mesh& mesh = s.meshes[static_cast<size_t>(m)];
        Lib3dsMesh* theirs = lib3ds_file_mesh_by_name(file, mesh.name);
        ASSERT_NE(theirs, nullptr) << mesh.name;
        ASSERT_EQ(theirs->points, static_cast<Lib3dsDword>(mesh.vertex_count)) << mesh.name;
        const std::vector<std::set<float>> moving = moving_tracks(lib3ds_mesh_node(file, mesh.name));
        c->meshes.push_back({std::string("mesh ") + mesh.name, moving, {}, {}});
    }
}

// The camera of a file with one camera, by its nodes when it has them:
// its position moves by the camera node's track, its target by the target
// node's, and its field of view and roll by their own.
void add_camera(Lib3dsFile* file, Comparison* c)
{
    if (!file->cameras || file->cameras->next) return;
    Lib3dsNode* node = lib3ds_file_node_by_name(file, file->cameras->name, LIB3DS_CAMERA_NODE);
    Lib3dsNode* target = lib3ds_file_node_by_name(file, file->cameras->name, LIB3DS_TARGET_NODE);
    c->camera.push_back({"camera position", {}, {}, {}});
    c->camera.push_back({"camera target", {}, {}, {}});
    c->camera.push_back({"camera field of view", {}, {}, {}});
    c->camera.push_back({"camera roll", {}, {}, {}});
    if (!node || !target) return;
    const std::set<float> moving[] = {moving_frames(node->data.camera.pos_track),
                                      moving_frames(target->data.target.pos_track),
                                      moving_frames(node->data.camera.fov_track),
                                      moving_frames(node->data.camera.roll_track)};
    for (size_t i = 0; i < c->camera.size(); ++i)
        if (!moving[i].empty()) c->camera[i].moving = {moving[i]};
}

std::vector<vec3> points_of(const std::vector<Vertex>& vertices, const Mesh& mesh)
{
    std::vector<vec3> points;
    for (int i = 0; i < mesh.vertex_count; ++i)
        points.push_back(vertices[static_cast<size_t>(mesh.first_vertex + i)].position);
    return points;
}

// Both readers' points at one frame, into every track.
void sample_frame(Lib3dsFile* file, const SceneStorage& s, float frame, Comparison* c)
{
    lib3ds_file_eval(file, frame);
    const float t = s.scene.fps > 0 ? frame / s.scene.fps : 0.0f;
    const std::vector<Vertex> ours = our_pose(s, t);
    for (size_t m = 0; m < c->meshes.size(); ++m) {
        const Mesh& mesh = s.meshes[m];
        c->meshes[m].theirs.push_back(lib3ds_vertices(file, lib3ds_file_mesh_by_name(file, mesh.name)));
        c->meshes[m].ours.push_back(points_of(ours, mesh));
    }
    if (c->camera.empty()) return;
    const std::vector<vec3> theirs = lib3ds_camera(file), mine = our_camera(s, t);
    for (size_t i = 0; i < c->camera.size(); ++i) {
        c->camera[i].theirs.push_back({theirs[i]});
        c->camera[i].ours.push_back({mine[i]});
    }
}

// Compares every mesh and the camera; the numbers compared are added up.
void expect_file_agrees(const std::string& path, int* meshes, int* cameras)
{
    SCOPED_TRACE(path);
    Lib3dsFilePtr file = lib3ds_load(path);
    ASSERT_TRUE(file) << "lib3ds cannot read it";
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const float length = std::max(static_cast<float>(file->frames), 1.0f);
    auto ours = load_scene_file(path, length, capacity_for_file_size(static_cast<long>(in.tellg())), true);
    Comparison c;
    add_meshes(file.get(), *ours, &c);
    add_camera(file.get(), &c);
    const std::vector<float> frames = checked_frames(file.get());
    for (float frame : frames) sample_frame(file.get(), *ours, frame, &c);
    for (const std::vector<Track>* tracks : {&c.meshes, &c.camera})
        for (const Track& track : *tracks) expect_track_agrees(track, frames);
    *meshes += static_cast<int>(c.meshes.size());
    *cameras += c.camera.empty() ? 0 : 1;
}

// ---- the files ------------------------------------------------------------

bool starts_like_3ds(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    return in && magic[0] == 0x4D && magic[1] == 0x4D;
}

std::vector<std::string> sample_files()
{
    std::vector<std::string> files;
    DIR* dir = opendir(SAMPLES);
    if (!dir) return files;
    while (dirent* entry = readdir(dir)) {
        const std::string path = std::string(SAMPLES) + "/" + entry->d_name;
        if (entry->d_name[0] != '.' && starts_like_3ds(path)) files.push_back(path);
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

TEST(PoseAgreement, EverySampleOfAssimpPosesAsInLib3ds)
{
    const std::vector<std::string> files = sample_files();
    if (files.empty()) GTEST_SKIP() << "no samples in " << SAMPLES << " (Debian package assimp-testmodels)";
    int meshes = 0, cameras = 0;
    for (const std::string& file : files) expect_file_agrees(file, &meshes, &cameras);
    EXPECT_GE(files.size(), 10u);
    EXPECT_GE(meshes, 20);
    EXPECT_GE(cameras, 3);
}

TEST(PoseAgreement, EveryDataKitScenePosesAsInLib3ds)
{
    AssetSet assets;
    make_characters(&assets);
    make_scenes(&assets);
    TempDir dir;
    int scenes = 0, meshes = 0, cameras = 0;
    for (const PackedFile& file : assets.packed) {
        if (file.name.size() < 4 || file.name.compare(file.name.size() - 4, 4, ".3ds") != 0) continue;
        ++scenes;
        dir.write(file.name, file.bytes);
        expect_file_agrees(dir.file(file.name), &meshes, &cameras);
    }
    EXPECT_EQ(scenes, 10);
    EXPECT_GE(meshes, 100);
    // Every scene but the projector room's, whose five cameras play one
    // after another (a shot each), which lib3ds does not join into one.
    EXPECT_EQ(cameras, 9);
}

// A box in a turned and moved frame, turned by keys about changing axes
// (once more than half round about one axis), moved, and scaled unevenly
// about a pivot off its centre; a box that moves within a turning, growing
// dummy; a box held by a node without keys; a box without a node in a
// turned frame; a camera whose tracks key different frames, with a roll.
Scene3ds turning_scene()
{
    Scene3ds scene;
    scene.last_frame = 100;
    Mesh3ds turned = box_mesh("Turned", {4, 2, 1});
    turn_vertices(&turned, {0, 0, 1}, 0.5f);
    move_vertices(&turned, {5, -3, 2});
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    std::copy_n(std::begin({c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f}), 9, turned.axes);
    turned.origin = {5, -3, 2};
    scene.meshes.push_back(turned);
    Mesh3ds loose = turned;
    loose.name = "Loose";
    scene.meshes.push_back(loose);
    ObjectNode3ds node;
    node.name = "Turned";
    node.pivot = {0.5f, -0.25f, 0.75f};
    node.positions = {vector_key(0, {5, -3, 2}), vector_key(25, {8, 0, 4}), vector_key(50, {2, 6, -1}),
                      vector_key(100, {-4, 1, 3})};
    node.rotations = {rotation_key(0, {0, 0, 1}, 0.5f), rotation_key(20, {1, 0, 0}, 1.2f),
                      rotation_key(45, {1, 2, 3}, 2.5f), rotation_key(70, {0, 1, 0}, -0.8f),
                      rotation_key(100, {0, 1, 0}, 4.0f)};
    node.scales = {vector_key(0, {1, 1, 1}), vector_key(60, {1.5f, 0.8f, 1.2f}), vector_key(100, {1, 1, 1})};
    scene.nodes.push_back(node);

    ObjectNode3ds& dummy = add_dummy(&scene);
    dummy.positions.push_back(vector_key(100, {10, 0, 0}));
    dummy.rotations = {rotation_key(0, {0, 0, 1}, 0), rotation_key(50, {0, 0, 1}, 1.0f),
                       rotation_key(100, {1, 0, 0}, 0.5f)};
    dummy.scales.push_back(vector_key(100, {1.5f, 1.5f, 1.5f}));
    add_mesh(&scene, box_mesh("Child", {1, 1, 1}), {3, 0, 0});
    scene.nodes.back().parent = 1;
    scene.nodes.back().rotations.push_back(rotation_key(100, {0, 1, 0}, 1.5f));

    Mesh3ds held = box_mesh("Held", {1, 1, 1});
    move_vertices(&held, {-6, 4, 1});
    scene.meshes.push_back(held);
    ObjectNode3ds holder;
    holder.name = "Held";
    holder.pivot = {-6, 4, 1};
    scene.nodes.push_back(holder);

    CameraNode3ds& camera = add_camera(&scene, "Camera01", {0, -30, 10}, {0, 0, 0}, 50);
    camera.positions.push_back(vector_key(40, {10, -25, 12}));
    camera.positions.push_back(vector_key(100, {-5, -35, 8}));
    camera.targets.push_back(vector_key(60, {2, 1, 0}));
    camera.fovs.push_back(float_key(50, 35));
    camera.rolls = {float_key(0, 0), float_key(30, 20), float_key(100, -15)};
    return scene;
}

// A camera of its own chunk alone, banked, and no keyframer nodes at all.
Scene3ds still_scene()
{
    Scene3ds scene;
    Mesh3ds box = box_mesh("Box", {2, 2, 2});
    move_vertices(&box, {1, 2, 3});
    box.origin = {1, 2, 3};
    scene.meshes.push_back(box);
    Camera3ds camera;
    camera.name = "Still";
    camera.position = {3, -20, 5};
    camera.target = {1, 2, 3};
    camera.bank = 12;
    camera.fov = 40;
    scene.cameras.push_back(camera);
    return scene;
}

TEST(PoseAgreement, ScenesWrittenHerePoseAsInLib3ds)
{
    TempDir dir;
    int meshes = 0, cameras = 0;
    for (auto [name, scene] : {std::pair{"turning.3ds", turning_scene()}, std::pair{"still.3ds", still_scene()}}) {
        std::string error;
        ASSERT_TRUE(save_3ds(dir.file(name), scene, &error)) << error;
        expect_file_agrees(dir.file(name), &meshes, &cameras);
    }
    EXPECT_EQ(meshes, 5);
    EXPECT_EQ(cameras, 2);
}

} // namespace
