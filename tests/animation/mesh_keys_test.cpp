#include "animation/spline.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One animated mesh of a single vertex at (1, 0, 0) between two other
// vertices, and its keys.
struct KeyedMesh : ::testing::Test {
    std::vector<Vertex> vertices;
    std::vector<ObjectKey> keys;
    Mesh mesh;
    Scene scene;

    void SetUp() override
    {
        vertices.assign(3, Vertex{});
        for (Vertex& v : vertices) {
            init_vertex(&v);
            v.position = {5, 6, 7};
        }
        vertices[1].position = {1, 0, 0};
        init_mesh(&mesh);
        mesh.first_vertex = 1;
        mesh.vertex_count = 1;
        init_scene(&scene);
    }
    ObjectKey& add_key(float frame)
    {
        ObjectKey key;
        init_object_key(&key);
        key.frame = frame;
        key.axis = {0, 0, 1};
        keys.push_back(key);
        scene.keys = keys.data();
        mesh.first_key = 0;
        mesh.key_count = static_cast<int>(keys.size());
        return keys.back();
    }
    // The two keys at frames 0 and 30: the rest pose, then doubled, turned a
    // quarter about z and moved by (10, 20, 30).
    void add_two_keys()
    {
        add_key(0);
        ObjectKey& moved = add_key(30);
        moved.scale = {2, 2, 2};
        moved.angle = 1.5707963f;
        moved.position = {10, 20, 30};
    }
    vec3 pose_at(float t, float fps)
    {
        std::vector<Vertex> copy = vertices;
        animate_mesh(&scene, &mesh, copy.data(), t, fps);
        EXPECT_EQ(copy[0].position.x, 5);
        EXPECT_EQ(copy[2].position.z, 7);
        return copy[1].position;
    }
};

// (1, 0, 0) doubled is (2, 0, 0), turned a quarter about z (0, 2, 0), moved
// (10, 22, 30), and Y-up (10, 30, -22).
TEST_F(KeyedMesh, ReachesTheLastKeyAndHoldsIt)
{
    add_two_keys();
    expect_vec(pose_at(0, 30), {1, 0, 0}, 1e-4f);
    expect_vec(pose_at(1, 30), {10, 30, -22}, 1e-4f);
    expect_vec(pose_at(3, 30), {10, 30, -22}, 1e-4f);
}

TEST_F(KeyedMesh, PassesThroughThePosesBetweenKeys)
{
    add_two_keys();
    vec3 half = pose_at(0.5f, 30);
    // Halfway: scale 1.5, an eighth turn, moved by (5, 10, 15).
    const float c = 1.5f * std::cos(0.78539816f), s = 1.5f * std::sin(0.78539816f);
    expect_vec(half, {5 + c, 15, -(10 + s)}, 1e-4f);
}

TEST_F(KeyedMesh, WithoutKeysNothingMoves)
{
    add_two_keys();
    mesh.key_count = -1;
    expect_vec(pose_at(1, 30), {1, 0, 0}, 1e-4f);
}

TEST_F(KeyedMesh, AnAxisPassingThroughZeroLeavesTheTurnOut)
{
    add_key(0).angle = 1;
    ObjectKey& flipped = add_key(10);
    flipped.angle = 1;
    flipped.axis = {0, 0, -1};
    vec3 halfway = pose_at(0.5f, 10);
    expect_vec(halfway, {1, 0, 0}, 1e-4f);
}

TEST_F(KeyedMesh, WithoutFpsTheMeshHoldsItsFirstKey)
{
    add_key(0).position = {1, 2, 3};
    add_key(30).position = {100, 100, 100};
    expect_vec(pose_at(0.5f, 0), {2, 3, -2}, 1e-4f);
}

using KeyedMeshDeathTest = KeyedMesh;

// A single key past frame 0 applied at time 0, as the loader does.
TEST_F(KeyedMeshDeathTest, TimeBeforeTheFirstKeyIsFatal)
{
    add_key(10);
    EXPECT_EXIT(pose_at(0, 20), ::testing::ExitedWithCode(1),
                "Critical error: t<x\\[0\\] in calc_spline!");
}

} // namespace
