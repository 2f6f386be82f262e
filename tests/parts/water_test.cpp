// The water part: the ripple's limits, the drop's shading from centre to
// rim, the particles' spiral, and the fade-in, played on the real scene.
#include "archive/archive.h"
#include "parts/water.h"
#include "platform/message_box.h"
#include "support/demo_assets.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The ripple is limited to -20 .. 15 before a fine term of at most 0.2 is
// added: over many directions and times it spans that band and never
// leaves it, poles included.
TEST(WaterRules, RippleStaysWithinItsLimits)
{
    float low = 1e9f, high = -1e9f;
    for (int k = 0; k < 2000; ++k) {
        const float polar = static_cast<float>(k % 40) / 39.0f * 3.14159265f;
        const float around = static_cast<float>(k / 40) / 50.0f * 6.2831853f;
        const vec3 d = {std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
        for (float t : {0.0f, 1.7f, 5.0f, 13.3f, 27.9f}) {
            const float r = water_drop_radius(d, t);
            ASSERT_TRUE(std::isfinite(r)) << k << " at " << t;
            low = std::min(low, r), high = std::max(high, r);
        }
    }
    EXPECT_GE(low, 80.0f - 20.2f);
    EXPECT_LE(high, 80.0f + 15.2f);
    EXPECT_LT(low, 80.0f - 19.8f);
    EXPECT_GT(high, 80.0f + 14.8f);
}

TEST(WaterRules, ShadingRunsFromOverBrightCentreToDarkRim)
{
    const struct {
        vec3 normal;
        float light;
    } cases[] = {
        {{0, 0, -1}, 1.3f},        // facing the viewer
        {{0, 0, 7}, 1.3f},         // any length along the axis
        {{0.3f, 0.4f, 0.866f}, 1.3f - 3.5f * 0.5f},
        {{0.5715f, 0, 0.8206f}, -0.7f},
        {{1, 0, 0}, -0.7f},        // at the rim
        {{0, 0, 0}, 1.3f},         // no normal: no division by zero
    };
    for (const auto& c : cases)
        EXPECT_NEAR(water_drop_light(c.normal), c.light, 1e-3f)
            << c.normal.x << " " << c.normal.y << " " << c.normal.z;
}

TEST(WaterRules, ParticlesSpiralAroundTheDrop)
{
    const vec3 first = water_particle_position(0, 0.0f);
    EXPECT_NEAR(first.x, -1.0f, 1e-4f);
    EXPECT_NEAR(first.y, 110.0f, 1e-4f);
    EXPECT_NEAR(first.z, 200.0f, 1e-4f);
    const vec3 second = water_particle_position(1, 0.0f);
    EXPECT_NEAR(second.x, std::sin(0.25f) * std::sin(0.1f) * 110.0f - 1.0f, 1e-4f);
    EXPECT_NEAR(second.y, std::cos(0.1f) * 110.0f, 1e-4f);
    EXPECT_NEAR(second.z, std::cos(0.25f) * std::sin(0.1f) * 110.0f + 200.0f, 1e-4f);
    for (int i = 0; i < WATER_PARTICLES; i += 37) {
        const vec3 p = water_particle_position(i, 4.2f);
        EXPECT_LE(std::hypot(p.x + 1.0f, p.y, p.z - 200.0f), 110.01f) << i;
    }
}

struct WaterPart : ::testing::Test {
    TempDir dir;
    ChangeDir cd{dir.path};
    Scene* scene = nullptr;

    void SetUp() override
    {
        platform_console_boxes(true);
        REQUIRE_GL(640, 480);
        std::string error;
        ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
        data_mount("Data");
        texture_count = 0;
        water_init();
        scene = water_scene();
    }
    void TearDown() override { data_unmount(); }
};

TEST_F(WaterPart, FadesInOverFourSeconds)
{
    const struct {
        float t, fade;
    } cases[] = {{0.0f, 0.0f}, {2.0f, 0.5f}, {4.0f, 1.0f}, {20.0f, 1.0f}};
    for (const auto& c : cases) {
        water_update(c.t);
        EXPECT_FLOAT_EQ(scene->camera->fade, c.fade) << c.t;
        EXPECT_NEAR(scene->camera->fov, std::sin(0.4f * c.t) * 10.0f + 60.0f, 1e-4f) << c.t;
    }
}

// Four hundred flare-only particles; the drop stays within its ripple band
// around (0, 0, 200) and the sheet swings within 30 units of z = 300,
// brighter where it comes closer.
TEST_F(WaterPart, EveryFrameStaysInItsBounds)
{
    ASSERT_EQ(scene->light_count, WATER_PARTICLES);
    for (int i = 0; i < WATER_PARTICLES; ++i) {
        EXPECT_EQ(scene->lights[i].intensity, 0.0f);
        EXPECT_GE(scene->lights[i].glow_size, 0.5f);
        EXPECT_LE(scene->lights[i].glow_size, 2.48f);
    }
    for (float t : {0.5f, 9.0f, 23.0f}) {
        water_update(t);
        const Mesh& drop = scene->meshes[0];
        for (int i = 0; i < drop.vertex_count; ++i) {
            const vec3 p = scene->vertices[i].position;
            const float r = std::hypot(p.x, p.y, p.z - 200.0f);
            ASSERT_TRUE(r >= 59.79f && r <= 95.21f) << "drop vertex " << i << " at " << t << ": " << r;
            ASSERT_GE(scene->vertices[i].light[0], -0.7f);
            ASSERT_LE(scene->vertices[i].light[0], 1.3f);
        }
        const Mesh& sheet = scene->meshes[1];
        for (int j = 0; j < sheet.vertex_count; ++j) {
            const Vertex& v = scene->vertices[sheet.first_vertex + j];
            ASSERT_NEAR(v.position.z, 300.0f, 30.001f);
            ASSERT_NEAR(v.light[0], (300.0f - v.position.z) / 30.0f, 1e-4f);
        }
    }
}

}  // namespace
