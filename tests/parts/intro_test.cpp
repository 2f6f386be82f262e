// The intro's rules: the light's fade and turn to red, the fades of the
// picture, the smoke's shape and opacity, the panels' fixed brightness and
// projected picture, and the capacity refusal.
#include "parts/intro.h"

#include "scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(IntroLight, FadesUpThenTurnsRedAndHolds)
{
    struct Case {
        float t;
        float color[3];
        float intensity;
    };
    // Each case follows a frame at t - 0.01 s; outside the two windows the
    // light keeps what the last frame set.
    const Case cases[] = {
        {0.0f, {0, 0, 0}, 0},
        {4.0f, {0.5f, 0.5f, 0.5f}, 4},
        {8.0f, {1, 1, 1}, 8},
        {9.5f, {1, 1, 1}, 8},
        {11.0f, {1, 0.9f, 1 - 1 / 6.0f}, 4.5f},
        {16.0f, {1, 0.8f, 2 / 3.0f}, 1},
    };
    Light light;
    init_light(&light);
    float t = 0.0f;
    for (const Case& c : cases) {
        for (; t < c.t; t += 0.01f) intro_set_light(&light, t);
        intro_set_light(&light, c.t);
        SCOPED_TRACE(c.t);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(light.color[k], c.color[k], 0.005f);
        EXPECT_NEAR(light.intensity, c.intensity, 0.04f);
    }
}

TEST(IntroFlash, InFromBlackAndOutToBlack)
{
    const float cases[][2] = {{0, -1}, {4, -0.5f}, {8, 0}, {15, 0}, {21, 0}, {22.5f, -0.5f}, {24, -1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(intro_flash(c[0]), c[1]) << c[0];
}

struct IntroSmoke : ::testing::Test {
    std::vector<Vertex> vertices = std::vector<Vertex>(10 + INTRO_SMOKE_VERTICES);
    std::vector<Face> faces = std::vector<Face>(INTRO_SMOKE_FACES);
    Mesh smoke;

    void SetUp() override
    {
        for (Vertex& v : vertices) init_vertex(&v);
        for (Face& f : faces) init_face(&f);
        init_mesh(&smoke);
        smoke.first_vertex = 10;
        smoke.faces = faces.data();
    }
    const Vertex& corner(int s, int c) { return vertices[10 + 4 * s + c]; }
};

TEST_F(IntroSmoke, QuadsStandInTheirPlanesAndOpenOutAsTheyDrift)
{
    intro_place_smoke(&smoke, vertices.data(), 18.0f);
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int s = 0; s < INTRO_SMOKE_QUADS; ++s)
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(corner(s, c).position.x, static_cast<float>(s) / 5.0f + 3.0f);
            EXPECT_FLOAT_EQ(corner(s, c).uv[0], uv[c][0]);
            EXPECT_FLOAT_EQ(corner(s, c).uv[1], uv[c][1]);
            EXPECT_FLOAT_EQ(corner(s, c).light[0], 1.0f);
            // Born at the figure's mouth, a few units across.
            EXPECT_NEAR(corner(s, c).position.y, 40.0f, 3.5f);
            EXPECT_NEAR(corner(s, c).position.z, 77.5f, 5.5f);
        }
    // Six seconds on, the last quad has spread far upward, downward and
    // toward the wall; nothing is left at the vertex array's untouched
    // neighbours.
    intro_place_smoke(&smoke, vertices.data(), 24.0f);
    const int s = 7;
    EXPECT_GT(corner(s, 0).position.y, 65.0f);
    EXPECT_LT(corner(s, 1).position.y, 15.0f);
    EXPECT_LT(corner(s, 2).position.z, -25.0f);
    EXPECT_FLOAT_EQ(vertices[9].position.x, 0.0f);
}

TEST_F(IntroSmoke, OpacityRisesHoldsAndFades)
{
    struct Step {
        float t;
        bool first_shown;
        float alpha;
    };
    const Step steps[] = {
        {18.1f, true, 0.1f},   {18.2f, false, 0.2f}, {18.38f, false, 0.38f},
        {18.7f, false, 0.38f},  // held between 18.4 and 19 s
        {20.0f, false, 0.3f},  {24.0f, false, -0.1f},
    };
    for (const Step& step : steps) {
        intro_set_smoke_alpha(&smoke, step.t, step.first_shown);
        for (const Face& f : faces) ASSERT_NEAR(f.alpha, step.alpha, 1e-5f) << step.t;
    }
}

TEST_F(IntroSmoke, FirstShownWhileHeldStartsAtTheHeldOpacity)
{
    intro_set_smoke_alpha(&smoke, 18.7f, true);
    for (const Face& f : faces) EXPECT_FLOAT_EQ(f.alpha, 0.4f);
}

// A surface of two vertices on either side of z = -5, then the picture
// projected onto it from a camera.
struct IntroSurface : ::testing::Test {
    std::vector<Vertex> vertices = std::vector<Vertex>(4);
    Mesh mesh;
    Camera camera;

    void SetUp() override
    {
        for (Vertex& v : vertices) init_vertex(&v);
        init_mesh(&mesh);
        mesh.first_vertex = 1;
        mesh.vertex_count = 2;
        vertices[1].position = {-73.0f, 0.0f, -5.0f};
        vertices[2].position = {95.0f, 75.0f, -4.9f};
        vertices[3].uv[0] = 7.0f;
        init_camera(&camera);
    }
};

TEST_F(IntroSurface, BackIsBlackAndFrontEightyPercent)
{
    intro_shade_surface(&mesh, vertices.data());
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(vertices[1].light[k], -1.0f);
        EXPECT_FLOAT_EQ(vertices[2].light[k], -0.2f);
        EXPECT_FLOAT_EQ(vertices[0].light[k], 0.0f);
        EXPECT_FLOAT_EQ(vertices[3].light[k], 0.0f);
    }
}

TEST_F(IntroSurface, PictureSpansThePanelsAndSlidesWithTheCamera)
{
    camera.position = {10.0f, 20.0f, -100.0f};
    camera.direction = {25.0f, -50.0f, 100.0f};
    intro_project_surface(&mesh, vertices.data(), &camera);
    // a = 0.5, b = 1, c = 0.2
    EXPECT_FLOAT_EQ(vertices[1].uv[0], 0.5f);
    EXPECT_FLOAT_EQ(vertices[1].uv[1], 0.4f);
    EXPECT_FLOAT_EQ(vertices[2].uv[0], 0.7f);
    EXPECT_FLOAT_EQ(vertices[2].uv[1], 0.6f);
    EXPECT_FLOAT_EQ(vertices[3].uv[0], 7.0f);
}

TEST_F(IntroSurface, CameraAtTheOriginLeavesThePictureAlone)
{
    // Before the first render: no scale to take, and no division by zero.
    vertices[1].uv[0] = 0.25f;
    intro_project_surface(&mesh, vertices.data(), &camera);
    EXPECT_FLOAT_EQ(vertices[1].uv[0], 0.25f);
    EXPECT_TRUE(std::isfinite(vertices[2].uv[1]));
}

// The arrays hold the file, the figure and 32 smoke vertices with 16 faces;
// what does not fit stops the program naming the count.
TEST(IntroCapacity, SceneThatDoesNotFitIsRefused)
{
    struct Case {
        SceneCounts counts;
        int model_vertices, model_faces;
        const char* message;
    };
    const Case cases[] = {
        {{17, 100, 100, 1, 6, 16, -1}, 469, 692, "qor.3ds: 19 meshes with the figure and the smoke, room for 18"},
        {{12, 100, 1303, 1, 6, 16, -1}, 469, 692, "1804 vertices"},
        {{12, 741, 100, 1, 6, 16, -1}, 469, 692, "1449 faces"},
        {{12, 100, 1000, 1, 6, 16, -1}, 772, 692, "1804 vertices"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(intro_check_capacity("qor.3ds", &c.counts, c.model_vertices, c.model_faces),
                    ::testing::ExitedWithCode(1), c.message);
    const SceneCounts largest = {16, 740, 1302, 1, 6, 16, -1};
    intro_check_capacity("qor.3ds", &largest, 469, 692);  // returns
}

}  // namespace
