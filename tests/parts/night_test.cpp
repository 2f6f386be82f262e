#include "parts/night.h"

#include "animation/named_case.h"
#include "datakit/scene3ds/scene3ds.h"
#include "models/model.h"
#include "scene/scene.h"
#include "shell/frame.h"
#include "support/mdl_files.h"
#include "support/part_fixture.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// ---- Where the balls' paths lie among the keys --------------------------

struct ScanCase {
    const char* name;
    std::vector<float> frames;
    NightKeyRuns expected;
};

const ScanCase scan_cases[] = {
    {"landscape_then_two_paths", {0, 0, 0, 10, 20, 0, 0, 5, 15}, {2, 4, 6, 8}},
    {"first_key_not_at_frame_0", {5, 10, 0, 3}, {0, 1, 2, 3}},
    // No second run of frame-0 keys: the second path is empty and ends at
    // the last key.
    {"one_path_only", {0, 0, 10, 20}, {1, 3, 0, 3}},
    {"a_single_key", {0}, {0, 0, 0, 0}},
    {"no_keys", {}, {0, 0, 0, 0}},
};

struct ScanBallPaths : testing::TestWithParam<ScanCase> {};

TEST_P(ScanBallPaths, FindsTheFourBoundariesWithoutPassingTheLastKey)
{
    const ScanCase& c = GetParam();
    std::vector<ObjectKey> keys(c.frames.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        init_object_key(&keys[i]);
        keys[i].frame = c.frames[i];
    }
    NightKeyRuns runs = scan_ball_paths(keys.data(), static_cast<int>(keys.size()));
    EXPECT_EQ(runs.ka, c.expected.ka);
    EXPECT_EQ(runs.kb, c.expected.kb);
    EXPECT_EQ(runs.kc, c.expected.kc);
    EXPECT_EQ(runs.kd, c.expected.kd);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanBallPaths, testing::ValuesIn(scan_cases), case_name<ScanCase>);

// ---- The part on a small scene -------------------------------------------

Mesh3ds triangle(const std::string& name)
{
    Mesh3ds mesh;
    mesh.name = name;
    mesh.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    mesh.faces = {{0, 1, 2}};
    return mesh;
}

// Five one-triangle landscape meshes, then the balls: the first flies from
// file (0, 0, 0) at frame 0 to (1000, 0, 0) at frame 1000, so it is at
// x = 10 t once the frames count as seconds; the second stays at file
// (10, -20, 30), which is (10, 30, 20) in the renderer's axes.
Scene3ds small_night(int lights)
{
    Scene3ds scene;
    scene.last_frame = 1000;
    for (const char* name : {"night1", "night2", "night3", "night4", "night5"}) add_mesh(&scene, triangle(name), {0, 0, 0});
    ObjectNode3ds& first = add_mesh(&scene, triangle("ball1"), {0, 0, 0});
    first.positions = {vector_key(0, {0, 0, 0}), vector_key(1000, {1000, 0, 0})};
    ObjectNode3ds& second = add_mesh(&scene, triangle("ball2"), {10, -20, 30});
    second.positions = {vector_key(0, {10, -20, 30}), vector_key(1000, {10, -20, 30})};
    for (int i = 0; i < lights; ++i) add_light(&scene, "Light" + std::to_string(i), {0, 0, 50}, 1, 1, 1);
    add_camera(&scene, "Camera01", {0, -300, 100}, {0, 0, 0}, 60);
    return scene;
}

const vec3 Q = {10, 30, 20};

float distance(vec3 a, vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

struct NightPart : PartFixture {
    int n0 = 0;

    void start(int lights = 1, bool with_warp_picture = true)
    {
        load_model("father.mdl");
        // The tube's texture, which the gang part's data brings.
        if (with_warp_picture) write_picture("warp.bmp", 200, 40, 40);
        std::string error;
        ASSERT_TRUE(save_3ds(dir.file("lightball.3ds"), small_night(lights), &error)) << error;
        night_init();
        scene = night_scene();
        n0 = scene->light_count - NIGHT_BALL_LIGHTS;
    }
    Light& first(int k) { return scene->lights[n0 + k]; }
    Light& second(int k) { return scene->lights[n0 + NIGHT_BALL_FLARES + 1 + k]; }
};

TEST_F(NightPart, AppendsTheTubeTheFathersAndTheBallLights)
{
    start();
    EXPECT_EQ(scene->light_count, 1 + 160);
    EXPECT_EQ(scene->mesh_count, 7 + 4);
    EXPECT_EQ(mesh("warp").face_count, 32);
    for (const char* name : {"1father.mdl", "2father.mdl", "3father.mdl"}) EXPECT_EQ(mesh(name).vertex_count, 64);
    EXPECT_EQ(scene->vertex_count, 7 * 3 + 32 + 3 * 64);
    // The light list: the file's light and the two balls' lights.
    ASSERT_NE(scene->light_list, nullptr);
    EXPECT_EQ(scene->light_list[0], 3);
    // Frames now count as seconds.
    EXPECT_FLOAT_EQ(scene->keys[scene->meshes[5].first_key + 1].frame, 100.0f);
}

struct FlareCase {
    float t;
    int visible;
};

TEST_F(NightPart, FirstBallFlaresComeOnOneByOne)
{
    start();
    for (FlareCase c : {FlareCase{24.0f, 0}, FlareCase{24.5f, 4}, FlareCase{33.99f, 79}}) {
        night_update(c.t);
        for (int k = 0; k < NIGHT_BALL_FLARES; ++k) {
            float size = k < NIGHT_WHITE_FLARES ? 7.0f : 1.3f;
            EXPECT_EQ(first(k).glow_size, k < c.visible ? size : 0.0f) << "t " << c.t << " flare " << k;
        }
        if (c.visible == 0) {
            EXPECT_EQ(first(NIGHT_BALL_FLARES).intensity, 0.0f);
        }
        // The ball follows its path: x = 10 t.
        EXPECT_NEAR(first(NIGHT_BALL_FLARES).position.x, 10.0f * c.t, 1e-3f) << c.t;
    }
}

TEST_F(NightPart, WarpTubePulsesOnlyInsideItsWindow)
{
    start();
    const struct {
        float t, alpha;
    } cases[] = {{21.0f, 0.0f}, {22.0f, 0.0f}, {22.25f, 0.5785f}, {27.0f, 1.0f}, {32.0f, 0.0f}};
    for (const auto& c : cases) {
        night_update(c.t);
        const Mesh& warp = mesh("warp");
        for (int f = 0; f < warp.face_count; ++f) EXPECT_NEAR(warp.faces[f].alpha, c.alpha, 1e-3f) << c.t;
    }
}

TEST_F(NightPart, SecondBallWidensAndItsFlaresGrow)
{
    start();
    const struct {
        float t, radius, glow;
    } cases[] = {{40.0f, 30.0f, 7.0f}, {50.0f, 55.0f, 10.0f / 1.2f + 7.0f}, {50.01f, 55.0f, 10.0f / 1.2f + 7.0f}};
    for (const auto& c : cases) {
        night_update(c.t);
        for (int k = 0; k < NIGHT_BALL_FLARES; ++k) {
            EXPECT_NEAR(distance(second(k).position, Q), c.radius, 1e-3f) << c.t;
            EXPECT_NEAR(second(k).glow_size, c.glow, 1e-4f) << c.t;
        }
    }
    // From 50 s the first ball is gone.
    for (int k = 0; k <= NIGHT_BALL_FLARES; ++k) {
        EXPECT_EQ(first(k).glow_size, 0.0f);
        EXPECT_EQ(first(k).intensity, 0.0f);
    }
}

// At 45 s flare k is (5 - 7k / 79) / 3 of its way to the second ball.
TEST_F(NightPart, PullDrawsTheFirstBallsFlaresIntoTheSecond)
{
    start();
    night_update(45.0f);
    EXPECT_EQ(first(0).glow_size, 0.0f);
    const float s = (5.0f - 39.0f / 79.0f * 7.0f) / 3.0f;
    EXPECT_NEAR(first(39).flare_strength, 1.0f - s, 1e-4f);
    EXPECT_EQ(first(39).glow_size, 7.0f);
    // Its orbit keeps it 30 from the first ball at x = 450; pulled half way,
    // it lies half way between there and the second ball.
    vec3 p = first(NIGHT_BALL_FLARES).position;
    EXPECT_NEAR(p.x, 450.0f, 1e-3f);
    EXPECT_NEAR(distance(first(39).position, Q), (1 - s) * distance(p, Q), (1 - s) * 30.0f + 1e-3f);
    // The last flares have not left yet.
    EXPECT_EQ(first(78).flare_strength, 1.7f);
    EXPECT_NEAR(first(NIGHT_BALL_FLARES).intensity, 0.5f, 1e-6f);
}

TEST_F(NightPart, CollapseDrawsTheLastVerticesFirstAndStopsTheFathers)
{
    start();
    night_update(56.9f);
    std::vector<Vertex> before(scene->vertices, scene->vertices + scene->vertex_count);
    const int last = scene->vertex_count - 1;
    night_update(57.5f);
    EXPECT_EQ(scene->trail, 0.0f);
    const vec3 old = before[static_cast<size_t>(last)].position, now = scene->vertices[last].position;
    EXPECT_NEAR(now.x, 0.85f * (old.x - Q.x) + Q.x, 1e-3f);
    EXPECT_NEAR(now.y, 0.85f * (old.y - Q.y) + Q.y, 1e-3f);
    EXPECT_NEAR(now.z, 0.85f * (old.z - Q.z) + Q.z, 1e-3f);
    // The first vertices wait until nearly 67 s; the fathers are not posed
    // again, so a vertex the collapse has not reached stays put.
    EXPECT_EQ(scene->vertices[0].position.x, before[0].position.x);
    const Mesh& father = mesh("1father.mdl");
    EXPECT_EQ(scene->vertices[father.first_vertex].position.y, before[static_cast<size_t>(father.first_vertex)].position.y);
}

// A frame longer than 2/3 s must not throw the vertices through the ball.
TEST_F(NightPart, CollapseNeverOvershootsOnALongFrame)
{
    start();
    night_update(56.9f);
    frame_time = 1.0f;
    night_update(60.0f);
    const vec3 p = scene->vertices[scene->vertex_count - 1].position;
    EXPECT_NEAR(distance(p, Q), 0.0f, 1e-3f);
}

TEST_F(NightPart, FadesInAndFlashes)
{
    start();
    const struct {
        float t, fade, flash_low, flash_high;
    } cases[] = {
        {2.0f, 0.5f, 0.0f, 0.0f}, {20.25f, 1.0f, 0.5f, 0.5f}, {20.5f, 1.0f, 0.0f, 0.0f}, {43.0f, 1.0f, 0.0f, 0.59f},
    };
    for (const auto& c : cases) {
        night_update(c.t);
        EXPECT_FLOAT_EQ(scene->camera->fade, c.fade) << c.t;
        EXPECT_GE(scene->camera->flash, c.flash_low) << c.t;
        EXPECT_LE(scene->camera->flash, c.flash_high) << c.t;
    }
}

// ---- Scenes that do not fit -------------------------------------------------

TEST_F(NightPart, RefusesAFileWithASecondLight)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(start(2), testing::ExitedWithCode(1), "lightball.3ds: 162 lights .* room for 161");
}

TEST_F(NightPart, StopsWithoutTheTubesPicture)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(start(1, false), testing::ExitedWithCode(1), "Texture warp\\.bmp not found");
}

TEST_F(NightPart, RefusesFathersTooBigForTheVertexArray)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    dir.write("father.mdl", encode_mdl_fixture(numbered_mdl(700, 1)));
    EXPECT_EXIT(start(), testing::ExitedWithCode(1), "lightball.3ds: 2153 vertices .* room for 2084");
}

}  // namespace
