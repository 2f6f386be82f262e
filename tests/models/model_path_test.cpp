#include "model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float half_root = std::sqrt(0.5f);

PathKey path_key(float frame, vec3 position, float target_x, float target_y, float scale)
{
    PathKey key = {};
    key.frame = frame;
    key.position = position;  // file x, height, file y
    key.heading_target[0] = target_x;
    key.heading_target[1] = target_y;
    key.first_frame = key.last_frame = 0;
    key.frame_rate = 1.0f;
    key.scale = scale;
    return key;
}

// A model of two vertices on its forward axis: the tail at (0, 0, -1) and
// the nose at (0, 3, 1), three units up. Keys at 1, 2 and 3 seconds
// (fps 10) walk it east, then north while climbing.
struct Walk : EmptyModelTable {
    ModelMesh walker{"walker.mdl", 2, 0};
    PathKey keys[3] = {
        path_key(10, {0, 10, 0}, 10, 0, 2),    // heading east
        path_key(20, {10, 10, 0}, 10, 10, 2),  // heading north
        path_key(30, {10, 20, 10}, 10, 20, 1), // heading north, half the size
    };

    void SetUp() override
    {
        EmptyModelTable::SetUp();
        MdlFixture mdl;
        mdl.texcoords.assign(2, {0, 0, 0});
        mdl.frames = {{{{0, 0, 0}, 0}, {{2, 0, 3}, 0}}};
        load("walker.mdl", mdl);
        walker.mesh.path_keys = keys;
        walker.mesh.path_key_count = 3;
    }
};

// The file's north (+y) is the scene's -z; the model stands scale x 7.5
// below the key's height and faces its heading.
TEST_F(Walk, APathOfThreeKeysPlacesAndTurnsTheModel)
{
    struct Case {
        float t, fps;
        vec3 nose, tail;
    } const cases[] = {
        {0.5f, 10, {2, 1, 0}, {-2, -5, 0}},  // before the path: at the first key
        {1.0f, 10, {2, 1, 0}, {-2, -5, 0}},
        {1.5f, 10, {5 + 2 * half_root, 1, -2 * half_root}, {5 - 2 * half_root, -5, 2 * half_root}},
        {2.5f, 10, {10, 6, -7}, {10, 0, -3}},
        {4.0f, 10, {10, 15.5f, -11}, {10, 12.5f, -9}},  // after the path: the last key alone
        {2.5f, 0, {2, 1, 0}, {-2, -5, 0}},  // no time scale: the first key
    };
    for (const Case& c : cases) {
        for (Vertex& v : walker.vertices) v.position = {0, 0, 0};
        animate_model_path(&walker.mesh, walker.vertices.data(), c.t, c.fps);
        const vec3 nose = walker.at(1).position, tail = walker.at(0).position;
        EXPECT_NEAR(nose.x, c.nose.x, 1e-4) << c.t;
        EXPECT_NEAR(nose.y, c.nose.y, 1e-4) << c.t;
        EXPECT_NEAR(nose.z, c.nose.z, 1e-4) << c.t;
        EXPECT_NEAR(tail.x, c.tail.x, 1e-4) << c.t;
        EXPECT_NEAR(tail.y, c.tail.y, 1e-4) << c.t;
        EXPECT_NEAR(tail.z, c.tail.z, 1e-4) << c.t;
    }
}

TEST_F(Walk, TheMeshNameChoosesTheModel)
{
    std::snprintf(walker.mesh.name, sizeof walker.mesh.name, "runner.mdl");
    EXPECT_EXIT(animate_model_path(&walker.mesh, walker.vertices.data(), 1.0f, 10.0f), ::testing::ExitedWithCode(1),
                "Error: Model runner\\.mdl not found!");
}

} // namespace
