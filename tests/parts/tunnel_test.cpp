/*
 * Checks the tunnel part in two layers. The rules for zoom, lightning, path and swarm are called
 * directly with plain numbers, without a scene. The part itself then runs on a tiny tunnel that is
 * built in memory and saved as rocktunnel.3ds in the fixture's directory. That file has to exist
 * before tunnel_init, and the scene pointer is fetched after it, so the tests go through start
 * before they look at meshes or lights.
 */
#include "parts/tunnel.h"

#include "datakit/scene3ds/scene3ds.h"
#include "scene/scene.h"
#include "shell/frame.h"
#include "support/part_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(TunnelRules, ZoomOpensAtTheStartAndWidensAtTheEnd)
{
    const struct {
        // The field of view handed in. Outside the two zooms it comes back unchanged, as 47 does
        // at 15 s and again at 30.5 s.
        float before;
        float t;
        float fov;
    } cases[] = {
        {0, 0.0f, 35},  {0, 2.0f, 135}, {0, 1.0f, 85 + 50 * std::sin(0.5f * 3.1415926536f - 1.5707963268f)},
        {47, 4.0f, 47}, {47, 15.0f, 47}, {47, 26.0f, 47}, // kept between the zooms
        {47, 28.0f, 55}, {47, 30.0f, 75}, {47, 30.5f, 47},
    };
    for (const auto& c : cases) EXPECT_NEAR(tunnel_zoom(c.before, c.t), c.fov, 1e-3f) << c.t;
}

// n = 0.3 s over the frame time: a flash when r is a multiple of n, only
// before 22 s; frames of 0.3 s and longer flash every frame.
TEST(TunnelRules, LightningComesOnAverageEveryThreeTenthsOfASecond)
{
    // A frame of 0.01 s gives n = 30, so 60 flashes and 61 does not; 0.15 s gives n = 2. At 0.5 s
    // the quotient falls below one, and n has to stay at 1 or the remainder would divide by zero.
    const struct {
        int r;
        float frame;
        float t;
        bool flash;
    } cases[] = {
        {60, 0.01f, 5.0f, true},  {61, 0.01f, 5.0f, false}, {0, 0.01f, 21.9f, true}, {0, 0.01f, 22.0f, false},
        {7, 0.3f, 5.0f, true},    {7, 0.5f, 5.0f, true},    {7, 2.0f, 5.0f, true},   {7, 2.0f, 23.0f, false},
        {2, 0.15f, 5.0f, true},   {3, 0.15f, 5.0f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(tunnel_lightning(c.r, c.frame, c.t), c.flash) << c.r << " " << c.frame;
}

TEST(TunnelRules, PathRunsStraightBetweenKeysInTheRenderersAxes)
{
    // At 10 frames per second the keys fall at 0, 1 and 2 s. A file point (x, y, z) becomes (x, z,
    // -y), so key 1 turns into (10, 30, -20), and half of that is expected at 0.5 s. After the
    // last key the point stays put, as at 9 s.
    std::vector<ObjectKey> keys(3);
    for (ObjectKey& key : keys) init_object_key(&key);
    keys[0].frame = 0;
    keys[0].position = {0, 0, 0};
    keys[1].frame = 10;
    keys[1].position = {10, 20, 30};
    keys[2].frame = 20;
    keys[2].position = {20, 20, 30};
    const struct {
        float t;
        vec3 p;
    } cases[] = {{0.0f, {0, 0, 0}}, {0.5f, {5, 15, -10}}, {1.0f, {10, 30, -20}}, {1.5f, {15, 30, -20}},
                 {2.0f, {20, 30, -20}}, {9.0f, {20, 30, -20}}};
    for (const auto& c : cases) {
        const vec3 p = tunnel_path_point(keys.data(), 3, 10.0f, c.t);
        EXPECT_NEAR(p.x, c.p.x, 1e-4f) << c.t;
        EXPECT_NEAR(p.y, c.p.y, 1e-4f) << c.t;
        EXPECT_NEAR(p.z, c.p.z, 1e-4f) << c.t;
    }
}

TEST(TunnelRules, SwarmStartsOnItsSphere)
{
    const vec3 centre = {100, 50, -400};
    for (int i : {0, 1, 40, 78}) {
        // The index alone spreads the swarm over the sphere of radius 30. For i = 0, b is 0, so x
        // stays at the centre's 100.
        const float a = std::cos(static_cast<float>(i)) * 118.72f, b = std::sin(static_cast<float>(i)) * 89.6f;
        const vec3 p = tunnel_swarm_position(centre, i, 0.0f);
        EXPECT_NEAR(p.x, 100 + 30 * std::sin(a) * std::sin(b), 2e-3f) << i;
        EXPECT_NEAR(p.y, 50 + 30 * std::cos(a), 2e-3f) << i;
        EXPECT_NEAR(p.z, -400 + 30 * std::sin(a) * std::cos(b), 2e-3f) << i;
    }
}

// ---- The part on a small tunnel ----

Mesh3ds quad(const std::string& name, float height)
{
    Mesh3ds mesh;
    mesh.name = name;
    mesh.vertices = {{-100, -100, height}, {100, -100, height}, {100, 100, height}, {-100, 100, height}};
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.faces = {{0, 1, 2}, {0, 2, 3}};
    return mesh;
}

Scene3ds small_tunnel(int lights)
{
    // The names are those the tests look meshes up by. The lights come first, so the file's lights
    // keep indices 0 and 1 in the finished scene.
    Scene3ds scene;
    scene.last_frame = 300;
    for (const char* name : {"rock", "starsky", "clouds1", "clouds2"}) scene.meshes.push_back(quad(name, 50));
    for (int i = 0; i < lights; ++i) add_light(&scene, "Flash" + std::to_string(i), {0, 0, 200}, 1, 1, 1);
    ObjectNode3ds& path = add_dummy(&scene);
    // The path covers 300 frames and 3000 units. At 10 frames per second, 15 s is frame 150, which
    // is where the 1500 expected in the update test comes from.
    path.positions = {vector_key(0, {0, 0, 0}), vector_key(300, {0, -3000, 0})};
    path.rotations.clear();
    path.scales.clear();
    add_camera(&scene, "Camera01", {0, 100, 0}, {0, -100, 0}, 35);
    return scene;
}

struct TunnelPart : PartFixture {
    // A failed save returns from here before tunnel_init runs. Passing fewer than two lights makes
    // tunnel_init end the process, so such a call belongs inside a death test.
    void start(int lights = 2)
    {
        std::string error;
        ASSERT_TRUE(save_3ds(dir.file("rocktunnel.3ds"), small_tunnel(lights), &error)) << error;
        tunnel_init();
        scene = tunnel_scene();
    }
};

TEST_F(TunnelPart, AddsTheSwarmAfterTheFilesLights)
{
    start();
    // 2 lights from the file, 20 red flares at 2 to 21, 59 dark ones at 22 to 80 and the red light
    // at 81 make 82.
    EXPECT_EQ(scene->light_count, 82);
    EXPECT_EQ(scene->lights[2].flare_strength, 1.7f);    // red flares
    EXPECT_EQ(scene->lights[21].flare_strength, 1.7f);
    EXPECT_EQ(scene->lights[22].flare_strength, -1.0f);  // dark flares
    EXPECT_EQ(scene->lights[80].flare_strength, -1.0f);
    EXPECT_EQ(scene->lights[81].intensity, 1.2f);        // the red light at the centre
    // The lightning and the red light light the rock; the sky does not take light.
    ASSERT_EQ(scene->light_list[0], 3);
    EXPECT_EQ(mesh("starsky").lit, 0);
    EXPECT_EQ(mesh("rock").lit, 1);
    // Both cloud meshes come from the same quad with v = 1 at this corner, so the difference
    // arises during setup.
    EXPECT_FLOAT_EQ(vertex("clouds2", 2).uv[1], 1.2f);
    EXPECT_FLOAT_EQ(vertex("clouds1", 2).uv[1], 1.0f);
}

TEST_F(TunnelPart, RefusesAFileWithoutBothLightningLights)
{
    // The threadsafe style runs the test again in a fresh process, so the exit inside start does
    // not end the whole test run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(start(1), testing::ExitedWithCode(1), "rocktunnel.3ds: 1 lights; the lightning needs 2");
}

TEST_F(TunnelPart, FollowsThePathScrollsTheCloudsAndEndsTheLightningAt22)
{
    start();
    // Read before the update, which moves it. It serves both cloud meshes, since their first
    // corners start at the same u.
    const float u_before = vertex("clouds1", 0).uv[0];
    tunnel_update(15.0f);
    // Halfway along the path: file (0, -1500, 0) is (0, 0, 1500) here.
    EXPECT_NEAR(scene->lights[81].position.z, 1500.0f, 1e-2f);
    EXPECT_NEAR(vertex("clouds1", 0).uv[0] - u_before, 0.1f / 6.0f, 1e-6f);
    EXPECT_NEAR(vertex("clouds2", 0).uv[0] - u_before, 0.1f / 6.0f, 1e-6f);
    EXPECT_EQ(scene->camera->locks, CAMERA_LOCK_FOV);
    // Before 22 s a flash depends on the number drawn, so a fixed result can be expected just from
    // here on. Several frames are played because one dark frame could also be chance.
    for (float t = 22.0f; t < 23.0f; t += 0.1f) {
        tunnel_update(t);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(scene->lights[i].intensity, -1.0f) << t;
            ASSERT_EQ(scene->lights[i].flare_strength, -1.0f) << t;
            ASSERT_EQ(scene->lights[i].glare, 0) << t;
        }
    }
}

} // namespace
