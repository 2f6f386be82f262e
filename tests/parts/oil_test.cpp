/*
 * Checks the oil part on two levels. The OilRules tests build lights, vertices and a pool by hand
 * and call one function at a time, so a failure points at a single rule. The OilPart tests write a
 * small room to disk, let oil_init load it through start(), then call oil_update at chosen seconds
 * and read the results from the shared scene and oil_state. start() has to come first because it
 * sets the scene pointer the checks use, and each test moves its clock forwards, as the part
 * carries state between updates.
 */
#include "parts/oil.h"

#include "datakit/scene3ds/scene3ds.h"
#include "models/model.h"
#include "scene/scene.h"
#include "shell/frame.h"
#include "support/part_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// ---- Rules of one frame, on plain records ----

TEST(OilRules, MoteLimitRisesFrom21AndFallsFrom36)
{
    // The rising rows fit 80 motes a second from 21 s: 0.5 s gives 40 and 5 s gives 400. The row
    // at 43 s pins the lower end, where the limit is 0 and not negative. The earlier limit matters
    // in the 20.9 s row, which hands 137 back unchanged.
    const struct {
        int before;
        float t;
        int limit;
    } cases[] = {
        {0, 10.0f, 0},     {137, 20.9f, 137}, // kept before 21 s
        {0, 21.5f, 40},    {0, 26.0f, 400},   {400, 40.0f, 160},
        {400, 43.0f, 0},   {0, 60.0f, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(oil_mote_limit(c.before, c.t), c.limit) << c.t;
}

TEST(OilRules, SplashBandLiesStrictlyBetweenMinus20And0)
{
    // Both ends are excluded, so a pivot resting exactly at 0 or at -20 makes no splash, while
    // 0.01 inside either end does.
    const struct {
        float pivot_y;
        bool splash;
    } cases[] = {{0.0f, false}, {-20.0f, false}, {-0.01f, true}, {-19.99f, true}, {-10.0f, true}, {5.0f, false},
                 {-25.0f, false}};
    for (const auto& c : cases) EXPECT_EQ(oil_in_splash_band(c.pivot_y), c.splash) << c.pivot_y;
}

// A third of the gathered motes glow red, all of them darken; the count is
// capped at 60 so the 80 ball lights are never overrun.
TEST(OilRules, BallFlaresFollowTheGatheredCount)
{
    // The red share is a whole-number third: 59 gathered gives 19 red, then 59 dark, leaving the
    // last two of the 80 lights alone. From 60 on, 20 red and 60 dark fill the block exactly.
    const struct {
        int gathered;
        int red;
        int dark;
    } cases[] = {{0, 0, 0}, {59, 19, 59}, {60, 20, 60}, {75, 20, 60}};
    for (const auto& c : cases) {
        std::vector<Light> lights(OIL_MAX_LIGHTS);
        for (Light& light : lights) init_light(&light);
        // A strength that neither the red (1.7) nor the dark (-1) flares use, so a light the call
        // skipped can be told from one it set.
        const float untouched = 123.0f;
        for (Light& light : lights) light.flare_strength = untouched;
        Scene scene;
        init_scene(&scene);
        scene.lights = lights.data();
        oil_set_ball_flares(&scene, c.gathered, 235.0f, 3.0f);
        for (int k = 0; k < OIL_BALL_LIGHTS; ++k) {
            const Light& flare = lights[static_cast<size_t>(OIL_FIRST_BALL_LIGHT + k)];
            const float expected = k < c.red ? 1.7f : k < c.red + c.dark ? -1.0f : untouched;
            ASSERT_EQ(flare.flare_strength, expected) << c.gathered << " light " << k;
            if (k < c.red + c.dark) {
                // The centre lies at height 235 on the y axis, so that height comes off y before
                // the distance of 30 is measured; the direction is left open.
                const float dy = flare.position.y - 235.0f;
                EXPECT_NEAR(std::sqrt(flare.position.x * flare.position.x + dy * dy + flare.position.z * flare.position.z),
                            30.0f, 1e-3f);
            }
        }
        // The first light after the ball block belongs to something else and must survive even the
        // capped case of 75.
        EXPECT_EQ(lights[OIL_FIRST_BALL_LIGHT + OIL_BALL_LIGHTS].flare_strength, untouched);
    }
}

// Two vertices: one inside the skin rectangle of the head, one outside.
TEST(OilRules, HeadFliesOffAt20AndStaysDown)
{
    const struct {
        float t;
        float dx, dy;
    } cases[] = {{19.9f, 0, 0}, {20.0f, 0, 0}, {20.5f, -75.0f, -5.0f}, {21.0f, 0, -1000.0f}, {30.0f, 0, -1000.0f}};
    for (const auto& c : cases) {
        // Fresh vertices for each case, because oil_move_head shifts positions in place and a
        // second call would start from the moved head.
        Vertex vertices[2];
        for (Vertex& v : vertices) init_vertex(&v);
        vertices[0].uv[0] = 0.6f;
        vertices[0].uv[1] = 0.6f;
        // Both vertices share one position and differ just in the second texture coordinate, 0.6
        // against 0.7, so the choice of what flies off can rest on the skin alone.
        vertices[1].uv[0] = 0.6f;
        vertices[1].uv[1] = 0.7f;
        for (Vertex& v : vertices) v.position = {10, 50, 20};
        Mesh figure;
        init_mesh(&figure);
        figure.vertex_count = 2;
        oil_move_head(&figure, vertices, c.t);
        EXPECT_NEAR(vertices[0].position.x, 10 + c.dx, 1e-3f) << c.t;
        EXPECT_NEAR(vertices[0].position.y, 50 + c.dy, 1e-3f) << c.t;
        EXPECT_FLOAT_EQ(vertices[1].position.y, 50.0f) << c.t;
        EXPECT_FLOAT_EQ(vertices[1].position.x, 10.0f) << c.t;
    }
}

// A flat pool at rest: heights live in the vertices' y, and the matching velocities sit in a
// separate array with the same row-by-row index.
struct Pool {
    std::vector<Vertex> vertices = std::vector<Vertex>(OIL_GRID * OIL_GRID);
    float velocity[OIL_GRID * OIL_GRID] = {};
    Mesh mesh;
    Pool()
    {
        for (Vertex& v : vertices) init_vertex(&v);
        init_mesh(&mesh);
        mesh.vertex_count = OIL_GRID * OIL_GRID;
    }
    float& h(int j, int i) { return vertices[static_cast<size_t>(OIL_GRID * j + i)].position.y; }
};

TEST(OilRules, RippleSpreadsFromAPushAndLeavesTheBorder)
{
    Pool calm;
    oil_ripple_step(&calm.mesh, calm.vertices.data(), calm.velocity);
    for (const Vertex& v : calm.vertices) ASSERT_EQ(v.position.y, 0.0f);

    Pool pool;
    // The push goes into the velocity, not the height; the steps turn it into a dent and carry it
    // outwards. Ten steps are enough to reach three columns and four rows away.
    pool.velocity[OIL_GRID * 10 + 10] = -1.0f;
    for (int step = 0; step < 10; ++step) oil_ripple_step(&pool.mesh, pool.vertices.data(), pool.velocity);
    EXPECT_LT(pool.h(10, 10), 0.0f);
    EXPECT_NE(pool.h(10, 13), 0.0f);
    EXPECT_NE(pool.h(6, 10), 0.0f);
    for (int k = 0; k < OIL_GRID; ++k) {
        EXPECT_EQ(pool.h(0, k), 0.0f);
        EXPECT_EQ(pool.h(OIL_GRID - 1, k), 0.0f);
        EXPECT_EQ(pool.h(k, 0), 0.0f);
        EXPECT_EQ(pool.h(k, OIL_GRID - 1), 0.0f);
    }
    // Damped: long after the push the surface has settled again.
    for (int step = 0; step < 3000; ++step) oil_ripple_step(&pool.mesh, pool.vertices.data(), pool.velocity);
    for (const Vertex& v : pool.vertices) ASSERT_NEAR(v.position.y, 0.0f, 0.05f);
}

// ---- The part on a small room ----

// The demo's axes (y up) to the file's.
vec3 to_file(vec3 p) { return {p.x, -p.z, p.y}; }

// Meshes here keep their height in y and do not pass through to_file, unlike the light and the
// camera. The fragment test reads a pivot written as 356 back as pivot.y.
Mesh3ds triangle(const std::string& name, vec3 at, float size)
{
    Mesh3ds mesh;
    mesh.name = name;
    mesh.vertices = {{at.x - size, at.y, at.z}, {at.x + size, at.y, at.z}, {at.x, at.y + size, at.z}};
    mesh.faces = {{0, 1, 2}};
    return mesh;
}

// The passage, five fragments hanging at 354 over their cells (written
// without keys, with a node for the pivot), one light and a camera.
Scene3ds small_oil_room(int lights, int extra_vertices)
{
    Scene3ds scene;
    scene.last_frame = 250;
    Mesh3ds passage = triangle("tunnel01", {88, 2, 320}, 20);
    // These vertices belong to no face; they raise the vertex count for the capacity test without
    // changing anything drawn.
    for (int i = 0; i < extra_vertices; ++i) passage.vertices.push_back({88, 2, 320});
    scene.meshes.push_back(passage);
    for (int k = 0; k < 5; ++k) {
        const std::string name = "Fragment0" + std::to_string(k + 1);
        scene.meshes.push_back(triangle(name, {static_cast<float>(20 * k), 354, 0}, 6));
        ObjectNode3ds node;
        node.name = name;
        node.pivot = {static_cast<float>(20 * k), 356, 0};
        scene.nodes.push_back(node);
    }
    for (int i = 0; i < lights; ++i) add_light(&scene, "Light0" + std::to_string(i), to_file({0, 100, 0}), 1, 1, 1);
    add_camera(&scene, "Camera01", to_file({0, 200, -300}), to_file({0, 0, 0}), 60);
    return scene;
}

struct OilPart : PartFixture {
    void SetUp() override
    {
        PartFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked again before more is set up.
        if (IsSkipped() || HasFatalFailure()) return;
        write_picture("oil.bmp", 20, 20, 20);
    }

    void start(int lights = 1, int extra_vertices = 0)
    {
        // The model and the room file must both be in place before oil_init, which builds the
        // scene from them.
        load_model("messiah.mdl");
        std::string error;
        ASSERT_TRUE(save_3ds(dir.file("oilroom.3ds"), small_oil_room(lights, extra_vertices), &error)) << error;
        oil_init();
        scene = oil_scene();
    }
};

TEST_F(OilPart, AddsTheFigureThePoolAndTheLightsAfterTheFile)
{
    start();
    // Six meshes come from the file, then the figure and the pool. The pool's 400 vertices form a
    // 20 by 20 grid, hence 19 * 19 * 2 = 722 faces.
    EXPECT_EQ(scene->mesh_count, 8);
    EXPECT_EQ(scene->light_count, 521);
    EXPECT_EQ(mesh("surface").vertex_count, 400);
    EXPECT_EQ(mesh("surface").face_count, 722);
    EXPECT_EQ(mesh("messiah.mdl").vertex_count, models[find_model("messiah.mdl")].header.num_verts);
    // Only the pool light and the hand light light the meshes.
    ASSERT_EQ(scene->light_list[0], 2);
    EXPECT_EQ(scene->light_list[1], 0);
    EXPECT_EQ(scene->light_list[2], 520);
    EXPECT_EQ(scene->lights[0].position.y, -20.0f);
    EXPECT_EQ(scene->lights[481].glow_size, 2.0f);
    EXPECT_EQ(scene->lights[519].glow_size, 2.0f);
    EXPECT_EQ(mesh("tunnel01").lit, 0);
    EXPECT_EQ(mesh("Fragment03").faces[0].two_sided, 1);
}

TEST_F(OilPart, RefusesAFileThatDoesNotFit)
{
    // The threadsafe style runs the test anew in a child process, so the exit ends that child and
    // the second refusal starts from a clean state. There, 18 + 512 + 400 + 1126 = 2056, one
    // vertex over the limit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(start(2), testing::ExitedWithCode(1), "oilroom.3ds: 2 lights; the oil room needs exactly one");
    // 18 file vertices + 512 of the figure + 400 of the pool: 1125 more overflow.
    EXPECT_EXIT(start(1, 1126), testing::ExitedWithCode(1),
                "oilroom.3ds: 2056 vertices with the figure and the pool do not fit into 2055");
}

TEST_F(OilPart, FigureWalksInAndStandsBesideThePool)
{
    start();
    const struct {
        float t;
        float x, z;
    } stops[] = {{0.0f, 88, 302}, {2.5f, 129.5f, 265}, {6.0f, 189, 193}, {9.0f, 194.4f, 103}, {15.0f, 180, 78}};
    for (const auto& s : stops) {
        oil_update(s.t);
        const Mesh& figure = mesh("messiah.mdl");
        // The pose moves single vertices about, so the place is judged by the mean of x and z, and
        // the floor by the lowest y.
        double x = 0, z = 0, low = 1e9;
        for (int i = 0; i < figure.vertex_count; ++i) {
            const vec3 p = scene->vertices[figure.first_vertex + i].position;
            x += p.x;
            z += p.z;
            low = std::min(low, static_cast<double>(p.y));
        }
        EXPECT_NEAR(x / figure.vertex_count, s.x, 1.0) << s.t;
        EXPECT_NEAR(z / figure.vertex_count, s.z, 1.0) << s.t;
        EXPECT_NEAR(low, 2.0, 0.01) << s.t;  // on the floor
    }
}

// The fragment keeps its place until 12 s, then falls by the curve through
// its hanging height; passing the surface it pushes its splash cell down.
TEST_F(OilPart, FragmentFallsIntoThePoolAndSplashes)
{
    start();
    oil_update(11.0f);
    EXPECT_FLOAT_EQ(mesh("Fragment01").pivot.y, 356.0f);
    EXPECT_FLOAT_EQ(vertex("surface", 20 * 8 + 11).uv[0], 0.5f);  // calm: the centre of the picture
    for (float t = 12.1f; t < 14.6f; t += 0.1f) oil_update(t);
    const float t = 14.5f;
    // At 14.5 s this is 354 - 7.5 * 2.5 * 16 = 54, still above the surface. The curve starts from
    // 354 at 12 s, not from the resting pivot at 356.
    EXPECT_NEAR(mesh("Fragment01").pivot.y, 354.0f - (t - 7.0f) * (t - 12.0f) * 16.0f, 0.01f);
    // By the same curve the pivot passes 0 near 14.83 s and -20 near 14.94 s. Steps of 0.02 s put
    // several updates inside that short splash band; a coarse step could jump over it.
    for (float s = 14.6f; s < 15.5f; s += 0.02f) oil_update(s);
    EXPECT_LT(mesh("Fragment01").pivot.y, -20.0f);
    EXPECT_LT(vertex("surface", 20 * 8 + 11).position.y, -0.5f);
    EXPECT_EQ(vertex("surface", 0).position.y, 0.0f);
    EXPECT_NE(vertex("surface", 20 * 8 + 11).uv[0], 0.5f);
}

TEST_F(OilPart, EmbersGlowAtTheHandUntil21)
{
    start();
    oil_update(5.0f);
    // Read after the update, since the figure is posed anew and the hand moves with it.
    const vec3 hand = vertex("messiah.mdl", OIL_HAND_VERTEX).position;
    const Light& light = scene->lights[520];
    EXPECT_LE(std::fabs(light.position.x - hand.x), 5.0f);
    EXPECT_LE(std::fabs(light.position.y - hand.y), 5.0f);
    EXPECT_LE(std::fabs(light.position.z - hand.z), 5.0f);
    oil_update(21.0f);
    // Lights 481 to 519 are the embers and 520 is the hand light; all are put out and parked far
    // below the floor.
    for (int i = 481; i <= 520; ++i) {
        EXPECT_EQ(scene->lights[i].intensity, 0.0f) << i;
        EXPECT_EQ(scene->lights[i].position.y, -500.0f) << i;
    }
}

TEST_F(OilPart, FlashShakeAndTheBallsRise)
{
    start();
    const struct {
        float t;
        float flash, shake;
    } cases[] = {{10.7f, 0, 0}, {10.8f, 0.2f, 0}, {12.0f, 0, 10.0f}, {13.0f, 0, 0}};
    for (const auto& c : cases) {
        oil_update(c.t);
        EXPECT_NEAR(scene->camera->flash, c.flash, 1e-4f) << c.t;
        EXPECT_NEAR(scene->shake, c.shake, 1e-4f) << c.t;
    }
    oil_update(43.0f);
    EXPECT_FLOAT_EQ(oil_state.ball_height, 235.0f);
    oil_update(47.9f);
    oil_update(50.0f);
    // The 3.9 is 50 - 46.1, the time into an 8 s half sine. It gives about 249.8 above the resting
    // 235, just short of the peak.
    EXPECT_NEAR(oil_state.ball_height, std::sin(3.9f / 8.0f * 3.1415926536f) * 250.0f + 235.0f, 1e-3f);
}

} // namespace
