// The spiders' crawl and flashes, and the end screen's fade and flash.
#include "parts/endscreen.h"
#include "parts/spider.h"

#include "scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// At time 0 the quads coincide, so the same four expected corners serve for each spider. Sine
// gives x and cosine gives y, so corner 0, at angle 0, lands at the top of the circle: (0.3,
// 1.35).
TEST(SpiderQuads, StartOnUnitCirclesAroundOneCentre)
{
    std::vector<Vertex> vertices(SPIDER_VERTICES);
    for (Vertex& v : vertices) init_vertex(&v);
    spider_place_quads(vertices.data(), 0.0f);
    const double pi = 3.14159265358979;
    // The corners are not an exact square: the last three are shifted from their quarter turns by
    // up to a third of a radian. Corner 1 sits at 1.571 + 0.670 / 3, about 1.794.
    const double angles[4] = {0.0, pi / 2 + std::sin(0.734346) / 3, pi + std::sin(1.3423698) / 3,
                              3 * pi / 2 + std::sin(1.92385) / 3};
    for (int i = 0; i < SPIDER_COUNT; ++i)
        for (int c = 0; c < 4; ++c) {
            const vec3 p = vertices[4 * i + c].position;
            EXPECT_NEAR(p.x, std::sin(angles[c]) + 0.3, 1e-5) << i << " " << c;
            EXPECT_NEAR(p.y, std::cos(angles[c]) + 0.35, 1e-5) << i << " " << c;
            EXPECT_FLOAT_EQ(p.z, 0.5f);
        }
    // The backdrop's vertices are not the quads'.
    for (int v = 4 * SPIDER_COUNT; v < SPIDER_VERTICES; ++v) EXPECT_FLOAT_EQ(vertices[v].position.x, 0.0f);
}

TEST(SpiderQuads, FirstSpiderOnlyWobblesWhileOthersWander)
{
    std::vector<Vertex> vertices(SPIDER_VERTICES);
    for (float t : {3.7f, 12.0f}) {
        spider_place_quads(vertices.data(), t);
        // Quad 0's corners stay on the unit circle around (0.3, 0.35).
        for (int c = 0; c < 4; ++c) {
            // Checking the distance alone lets a corner slide along the circle, which is the
            // wobble.
            const vec3 p = vertices[c].position;
            EXPECT_NEAR(std::hypot(p.x - 0.3, p.y - 0.35), 1.0, 1e-5) << t;
        }
        // Quad 1's centre has moved away from there.
        const float cx = (vertices[4].position.x + vertices[6].position.x) / 2;
        const float cy = (vertices[4].position.y + vertices[6].position.y) / 2;
        EXPECT_GT(std::hypot(cx - 0.3, cy - 0.35), 0.01) << t;
    }
}

TEST(SpiderFlash, OutOfWhiteAndBackIntoIt)
{
    // Pairs of time and expected white. It falls linearly during the first second, stays at 0
    // until 14 s and climbs back during the last one, so 14.5 s gives 0.5.
    const float cases[][2] = {{0, 1}, {0.5f, 0.5f}, {1, 0}, {7, 0}, {14, 0}, {14.5f, 0.5f}, {15, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(spider_flash(c[0]), c[1]) << c[0];
}

TEST(EndscreenCamera, FadesInThenToBlack)
{
    struct Case {
        float t, fade, flash;
    };
    // The fade is t / 7 held at 1, so 3.5 s gives 0.5. From 12 s the flash goes down by a third
    // per second and is not stopped at -1: at 17 s it is -5 / 3.
    const Case cases[] = {{0, 0, 0},   {3.5f, 0.5f, 0}, {7, 1, 0},         {12, 1, 0},
                          {13.5f, 1, -0.5f}, {15, 1, -1},   {17, 1, -5 / 3.0f}};
    Camera camera;
    init_camera(&camera);
    for (const Case& c : cases) {
        endscreen_set_camera(&camera, c.t);
        EXPECT_FLOAT_EQ(camera.fade, c.fade) << c.t;
        EXPECT_FLOAT_EQ(camera.flash, c.flash) << c.t;
    }
}

}  // namespace
