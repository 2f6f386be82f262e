// The keyframer: object keys merged per frame, dummies, cameras one after
// another, "QuakeCam" paths, frame rate.
#include "datakit/scene3ds/scene3ds.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

namespace {

Mesh3ds triangle(const std::string& name)
{
    Mesh3ds mesh;
    mesh.name = name;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.faces = {{0, 1, 2}};
    return mesh;
}

// A scene of one triangle mesh "Box" whose node has no keys yet.
Scene3ds box_scene()
{
    Scene3ds scene;
    scene.last_frame = 100;
    ObjectNode3ds& node = add_mesh(&scene, triangle("Box"), {0, 0, 0});
    node.positions.clear();
    node.rotations.clear();
    node.scales.clear();
    return scene;
}

struct Keyframer : ::testing::Test {
    TempDir dir;
    std::unique_ptr<SceneStorage> load(const Scene3ds& scene, float length = 20.0f, bool path_keys = false)
    {
        dir.write("test.3ds", write_3ds(scene));
        return load_scene_file(dir.file("test.3ds"), length, roomy_capacity(), path_keys);
    }
};

// A key frame of one track takes the other tracks' values at that frame:
// each track is a curve of its own.
TEST_F(Keyframer, TracksMergeIntoOneKeyPerFrameOfAnyTrack)
{
    Scene3ds scene = box_scene();
    ObjectNode3ds& node = scene.nodes[0];
    node.positions = {vector_key(20, {2, 0, 0}), vector_key(0, {1, 0, 0})};
    node.rotations = {rotation_key(0, {0, 0, 1}, 0.5f), rotation_key(10, {1, 0, 0}, 1.0f)};
    auto s = load(scene);
    const Mesh& box = s->meshes[0];
    ASSERT_EQ(box.key_count, 3);
    EXPECT_EQ(box.first_key, 0);
    const ObjectKey* k = &s->keys[0];
    EXPECT_EQ(k[0].frame, 0.0f);
    EXPECT_EQ(k[1].frame, 10.0f);
    EXPECT_EQ(k[2].frame, 20.0f);
    expect_vec(k[0].position, {1, 0, 0}, 1e-5f);
    expect_vec(k[1].position, {1.5f, 0, 0}, 1e-5f);  // halfway along the position track
    expect_vec(k[2].position, {2, 0, 0}, 1e-5f);
    EXPECT_FLOAT_EQ(k[0].angle, 0.5f);
    expect_vec(k[2].axis, {1, 0, 0}, 1e-5f);
    EXPECT_FLOAT_EQ(k[2].angle, 1.0f);  // the rotation track's last key holds
    expect_vec(k[2].scale, {1, 1, 1}, 1e-5f);  // no scale track: unit scale throughout
    expect_vec(s->vertices[1].position, {1, 0, 0}, 1e-5f);  // animated meshes stay in their own frame
}

// A node without a position track keeps its pivot point at the origin:
// the mesh, turned and scaled about its pivot, is moved back by it.
TEST_F(Keyframer, TracksANodeLacksHoldNoMoveNoTurnUnitScale)
{
    Scene3ds scene = box_scene();
    scene.nodes[0].scales = {vector_key(0, {2, 2, 2}), vector_key(10, {3, 3, 3})};
    scene.nodes[0].pivot = {1, 2, 3};
    auto s = load(scene);
    const ObjectKey& first = s->keys[0];
    expect_vec(first.position, {-1, -2, -3}, 1e-5f);
    EXPECT_FLOAT_EQ(first.angle, 0.0f);
    expect_vec(first.scale, {2, 2, 2}, 1e-5f);
    expect_vec(s->meshes[0].pivot, {1, 2, 3}, 1e-5f);
}

TEST_F(Keyframer, ASingleKeyIsAppliedWhileLoading)
{
    Scene3ds scene;
    add_mesh(&scene, triangle("Box"), {1, 2, 3});
    auto s = load(scene);
    EXPECT_EQ(s->meshes[0].key_count, -1);
    EXPECT_EQ(s->meshes[0].first_key, 0);
    EXPECT_EQ(s->counts.key_count, 1);
    // (1, 0, 0) in its frame, moved to (2, 2, 3), turned Y-up.
    expect_vec(s->vertices[1].position, {2, 3, -2}, 1e-5f);

    scene.nodes[0].positions[0].frame = 5;
    scene.nodes[0].rotations.clear();
    scene.nodes[0].scales.clear();
    EXPECT_EXIT(load(scene), ::testing::ExitedWithCode(1), "Critical error: t<x\\[0\\] in calc_spline!");
}

TEST_F(Keyframer, ANodeWithoutKeysLeavesItsMeshStatic)
{
    auto s = load(box_scene());
    EXPECT_EQ(s->meshes[0].key_count, -1);
    EXPECT_EQ(s->counts.key_count, 0);
}

// A second node naming a mesh that an earlier node animated, with no keys
// of its own, once moved the mesh's first key past the keys written while
// keeping the old count: key animation then read past the key array.
TEST_F(Keyframer, ALaterNodeWithoutKeysKeepsTheMeshsKeys)
{
    Scene3ds scene = box_scene();
    for (int frame = 0; frame <= 40; frame += 10)
        scene.nodes[0].positions.push_back(vector_key(frame, {static_cast<float>(frame), 0, 0}));
    ObjectNode3ds again;
    again.name = "Box";
    scene.nodes.push_back(again);
    auto s = load(scene);
    const Mesh& box = s->meshes[0];
    EXPECT_EQ(s->counts.key_count, 5);
    EXPECT_EQ(box.first_key, 0);
    EXPECT_EQ(box.key_count, 5);
    EXPECT_LE(box.first_key + box.key_count, s->counts.key_count);
    EXPECT_FLOAT_EQ(s->keys[box.first_key + 4].position.x, 40.0f);
}

TEST_F(Keyframer, DummyKeysTakeRoomButBelongToNoMesh)
{
    Scene3ds scene;
    ObjectNode3ds& dummy = add_dummy(&scene);
    dummy.positions.push_back(vector_key(10, {1, 1, 1}));
    add_mesh(&scene, triangle("Box"), {0, 0, 0}).positions.push_back(vector_key(50, {0, 0, 9}));
    auto s = load(scene);
    EXPECT_EQ(s->counts.key_count, 4 + 2);  // the dummy: three groups at frame 0 and one at 10, a slot each
    EXPECT_EQ(s->meshes[0].first_key, 4);
    EXPECT_EQ(s->meshes[0].key_count, 2);
}

TEST_F(Keyframer, NodeNamesMustMatchAMeshExactly)
{
    Scene3ds scene = box_scene();
    scene.nodes[0].name = "BOX";
    scene.nodes[0].positions = {vector_key(0, {0, 0, 0})};
    EXPECT_EXIT(load(scene), ::testing::ExitedWithCode(1), "Mesh BOX not found!");
}

Scene3ds two_camera_scene()
{
    Scene3ds scene;
    scene.last_frame = 150;
    CameraNode3ds& first = add_camera(&scene, "First", {0, 0, 0}, {0, 10, 0}, 60);
    first.positions.push_back(vector_key(100, {1, 2, 3}));
    first.rolls.push_back(float_key(100, 90));
    CameraNode3ds& second = add_camera(&scene, "Second", {5, 0, 0}, {5, 10, 0}, 40);
    second.positions.push_back(vector_key(50, {7, 8, 9}));
    second.fovs.clear();
    return scene;
}

TEST_F(Keyframer, CamerasPlayOneAfterAnother)
{
    auto s = load(two_camera_scene());
    ASSERT_EQ(s->scene.camera_key_count, 4);
    const CameraKey* k = s->scene.camera_keys;
    float frames[] = {0, 100, 100, 150};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(k[i].frame, frames[i]) << i;
    expect_vec(k[1].position, {1, 3, 2}, 1e-5f);  // file (x, y, z) kept as (x, z, y)
    expect_vec(k[2].position, {5, 0, 0}, 1e-5f);
    expect_vec(k[2].target, {5, 0, 10}, 1e-5f);
    EXPECT_FLOAT_EQ(k[1].roll, 1.5707964f);
    EXPECT_FLOAT_EQ(k[2].roll, 0.0f);
    EXPECT_FLOAT_EQ(k[1].fov, 60.0f);
    EXPECT_FLOAT_EQ(k[2].fov, 60.0f);  // the second camera has no FOV track: carried over
    expect_vec(k[3].position, {7, 9, 8}, 1e-5f);
}

// Each camera track is a curve of its own: a key frame of one takes the
// others' values at that frame, held after their last key.
TEST_F(Keyframer, CameraTracksAreCurvesOfTheirOwn)
{
    Scene3ds scene;
    CameraNode3ds& camera = add_camera(&scene, "Cam", {0, 0, 0}, {0, 10, 0}, 60);
    camera.positions.push_back(vector_key(20, {20, 0, 0}));
    camera.fovs.push_back(float_key(10, 40));
    camera.rolls = {float_key(0, 0), float_key(30, 90)};
    auto s = load(scene);
    ASSERT_EQ(s->scene.camera_key_count, 4);
    const CameraKey* k = s->scene.camera_keys;
    expect_vec(k[1].position, {10, 0, 0}, 1e-5f);
    EXPECT_NEAR(k[1].roll, 0.5235988f, 1e-6f);
    EXPECT_FLOAT_EQ(k[2].fov, 40.0f);
    expect_vec(k[3].target, {0, 0, 10}, 1e-5f);
}

TEST_F(Keyframer, CameraKeysStartFromTheCameraChunk)
{
    Scene3ds scene;
    add_camera(&scene, "Cam", {1, 2, 3}, {4, 5, 6}, 35);
    scene.camera_nodes[0].targets.clear();
    scene.camera_nodes[0].fovs.clear();
    auto s = load(scene);
    ASSERT_EQ(s->scene.camera_key_count, 1);
    expect_vec(s->scene.camera_keys[0].target, {4, 6, 5}, 1e-5f);
    EXPECT_FLOAT_EQ(s->scene.camera_keys[0].fov, 35.0f);
}

TEST_F(Keyframer, QuakeCamKeysBecomeAPath)
{
    Scene3ds scene;
    CameraNode3ds& path = add_camera(&scene, "quakecam", {0, 0, 0}, {1, 0, 0}, 60);
    path.positions = {vector_key(30, {3, 4, 5}), vector_key(0, {0, 1, 2})};
    path.targets = {vector_key(0, {9, 8, 7}), vector_key(10, {6, 5, 4})};
    EXPECT_EXIT(load(scene), ::testing::ExitedWithCode(1), "No Quake model animations allocated!");
    auto s = load(scene, 20.0f, true);
    EXPECT_EQ(s->scene.camera_key_count, 0);
    ASSERT_EQ(s->counts.path_key_count, 3);
    const PathKey* k = s->path_keys.data();
    EXPECT_EQ(k[1].frame, 10.0f);
    expect_vec(k[1].position, {0, 2, 1}, 1e-5f);
    EXPECT_FLOAT_EQ(k[1].heading_target[0], 6.0f);
    EXPECT_FLOAT_EQ(k[2].heading_target[1], 5.0f);
    expect_vec(k[2].position, {3, 5, 4}, 1e-5f);
}

TEST_F(Keyframer, FramesFixTheRateAndMustStartAtZero)
{
    Scene3ds scene;
    scene.last_frame = 600;
    EXPECT_FLOAT_EQ(load(scene, 20.0f)->scene.fps, 30.0f);
    Bytes file = write_3ds(scene);
    Bytes frames = chunk(CHUNK_FRAMES, {u32({0, 600})});
    auto at = std::search(file.begin(), file.end(), frames.begin(), frames.end());
    ASSERT_NE(at, file.end());
    at[6] = 5;
    dir.write("test.3ds", file);
    EXPECT_EXIT(load_scene_file(dir.file("test.3ds")), ::testing::ExitedWithCode(1),
                "3DS scenes must start at frame 0!");
}

TEST_F(Keyframer, MoreKeyFramesThanTheTablesHoldAreRefused)
{
    Scene3ds objects = box_scene();
    for (int f = 0; f <= 1000; ++f) objects.nodes[0].positions.push_back(vector_key(f, {0, 0, 0}));
    EXPECT_EXIT(load(objects), ::testing::ExitedWithCode(1), "test.3ds: the node Box has more than 1000 key frames");
    Scene3ds cameras;
    add_camera(&cameras, "Cam", {0, 0, 0}, {0, 1, 0}, 60);
    for (int f = 1; f <= 100; ++f) cameras.camera_nodes[0].positions.push_back(vector_key(f, {0, 0, 0}));
    EXPECT_EXIT(load(cameras), ::testing::ExitedWithCode(1), "test.3ds has more than 100 camera key frames");
}

TEST_F(Keyframer, KeyArraysThatAreTooSmallAreRefused)
{
    Scene3ds scene = two_camera_scene();
    add_mesh(&scene, triangle("Box"), {0, 0, 0});
    dir.write("test.3ds", write_3ds(scene));
    SceneCapacity keys = roomy_capacity(), camera_keys = roomy_capacity();
    keys.keys = 0;
    camera_keys.camera_keys = 3;
    EXPECT_EXIT(load_scene_file(dir.file("test.3ds"), 20.0f, keys), ::testing::ExitedWithCode(1),
                "test.3ds holds more object keys than the 0 allocated");
    EXPECT_EXIT(load_scene_file(dir.file("test.3ds"), 20.0f, camera_keys), ::testing::ExitedWithCode(1),
                "test.3ds holds more camera keys than the 3 allocated");
}

}  // namespace
