/*
 * Checks the wobbel part's calculations on small arrays built by hand, with no file or scene
 * loaded. The flash divisor is a plain function of the frame time. The spark and torus functions
 * change the lights or vertices they are given in place, so each test builds fresh ones, makes one
 * call and reads the result back from the same array.
 */
#include "parts/wobbel.h"
#include "scene/scene.h"

#include <gtest/gtest.h>

#include <vector>

TEST(WobbelFlash, DivisorKeepsAboutTwoFlashesASecondAndNeverDropsBelowOne)
{
    struct Case {
        float d;
        int n;
    };
    // The values fit half a second over the frame time, cut to a whole number and held at 1 or
    // more. 1/60 is stored slightly too large, so its quotient ends just short of 30 and gives 29.
    // A frame time of 0 gives 1.
    const Case cases[] = {
        {0.02f, 25}, {1.0f / 60.0f, 29}, {0.1f, 5}, {0.25f, 2}, {0.3f, 1}, {0.6f, 1}, {2.0f, 1}, {0.0f, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(wobbel_flash_divisor(c.d), c.n) << "frame time " << c.d;
}

// Light 0 is the source the sparks restart from; the other two are sparks with their remaining
// life in flare_strength. They begin far from the source, so a restart shows in their position.
static std::vector<Light> sparks(float life)
{
    std::vector<Light> lights(3);
    for (Light& l : lights) init_light(&l);
    lights[0].position = {10, 20, 200};
    lights[0].color[0] = 0.3f, lights[0].color[1] = 0.4f, lights[0].color[2] = 1.0f;
    for (int i = 1; i < 3; ++i) {
        lights[i].position = {-50, -50, -50};
        lights[i].flare_strength = life;
    }
    return lights;
}

TEST(WobbelSparks, ASparkWhoseLifeRunsOutStartsAgainAtTheLightInTheSameFrame)
{
    std::vector<Light> lights = sparks(0.05f);
    // A life of 0.05 does not last the 0.1 s frame, so both sparks restart with life 1, the
    // source's colour and an offset of up to 9.9 on each axis.
    wobbel_move_sparks(lights.data(), 3, 0.1f);
    for (int i = 1; i < 3; ++i) {
        EXPECT_FLOAT_EQ(lights[i].flare_strength, 1.0f);
        EXPECT_FLOAT_EQ(lights[i].color[0], 0.3f);
        EXPECT_FLOAT_EQ(lights[i].color[1], 0.4f);
        for (float offset : {lights[i].position.x - 10, lights[i].position.y - 20, lights[i].position.z - 200}) {
            EXPECT_GE(offset, 0.0f);
            EXPECT_LE(offset, 9.9f);
        }
    }
}

TEST(WobbelSparks, ALivingSparkAgesAndFalls)
{
    std::vector<Light> lights = sparks(0.5f);
    wobbel_move_sparks(lights.data(), 3, 0.1f);
    // 0.5 less the 0.1 s frame leaves 0.4, and y drops by 10 from -50.
    EXPECT_FLOAT_EQ(lights[1].flare_strength, 0.4f);
    EXPECT_FLOAT_EQ(lights[1].position.y, -60.0f);
    EXPECT_FLOAT_EQ(lights[1].position.x, -50.0f);
}

TEST(WobbelTorus, BlendAtTheStartIsHalfwayBetweenTheTwoShapes)
{
    // One array holds three runs of two: the torus at 0, the first shape at 2 and the second at 4.
    std::vector<Vertex> vertices(6);
    for (Vertex& v : vertices) init_vertex(&v);
    Mesh torus;
    init_mesh(&torus);
    torus.first_vertex = 0, torus.vertex_count = 2;
    vertices[2].position = {2, 4, 6}, vertices[3].position = {-2, 0, 10};
    vertices[4].position = {0, 0, 2}, vertices[5].position = {2, 2, 2};
    // sin(0.6 * 0) / 2 + 0.5
    wobbel_blend_shapes(&torus, vertices.data(), &vertices[2], &vertices[4], 0.5f);
    // With equal weights each coordinate is the mean of the two shapes: (2, 4, 6) and (0, 0, 2)
    // give (1, 2, 4).
    EXPECT_FLOAT_EQ(vertices[0].position.x, 1.0f);
    EXPECT_FLOAT_EQ(vertices[0].position.y, 2.0f);
    EXPECT_FLOAT_EQ(vertices[0].position.z, 4.0f);
    EXPECT_FLOAT_EQ(vertices[1].position.x, 0.0f);
    EXPECT_FLOAT_EQ(vertices[1].position.z, 6.0f);
    // The shapes themselves are untouched.
    EXPECT_FLOAT_EQ(vertices[2].position.x, 2.0f);
}

// The normal is scaled to length 1 first, so (3, 0, 4) gives u = 0.6 and light 1 - 5 * 0.36 =
// -0.8. A zero normal cannot be scaled and must come out as if facing the eye, with light 1 and u
// 0, not as NaN.
TEST(WobbelTorus, ShadingFollowsTheNormalAndSurvivesAZeroNormal)
{
    std::vector<Vertex> vertices(3);
    for (Vertex& v : vertices) init_vertex(&v);
    Mesh torus;
    init_mesh(&torus);
    torus.vertex_count = 3;
    vertices[0].normal = {0, 0, 7};   // facing the eye
    vertices[1].normal = {3, 0, 4};   // (0.6, 0, 0.8)
    vertices[2].normal = {0, 0, 0};   // a collapsed corner
    wobbel_shade_torus(&torus, vertices.data());
    EXPECT_FLOAT_EQ(vertices[0].light[0], 1.0f);
    EXPECT_FLOAT_EQ(vertices[1].uv[0], 0.6f);
    EXPECT_FLOAT_EQ(vertices[1].light[2], 1.0f - 5.0f * 0.36f);
    EXPECT_FLOAT_EQ(vertices[2].light[1], 1.0f);
    EXPECT_FLOAT_EQ(vertices[2].uv[0], 0.0f);
}
