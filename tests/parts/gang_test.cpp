/*
 * Checks the part's timed rules first by calling its functions on hand-built vertices, lights and
 * faces, with no files or scene. The tests at the end then write a small corridor scene and its
 * assets to disk, let the part load them, and step it through chosen times. Expected values are
 * worked out from time alone, except where state carries over: particles keep the size given at
 * rebirth, the warp keeps its last alpha, and the wall piece moves on from its previous position.
 */
#include "parts/gang.h"

#include "datakit/scene3ds/scene3ds.h"
#include "support/part_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Both ends of the window are exclusive, so exactly 7 and exactly 35 give no pose.
TEST(GangFigure, WindowsStartAfterSevenAndEndBeforeThirtyFive)
{
    GangPose pose;
    EXPECT_FALSE(gang_figure_pose(7.0f, &pose));
    EXPECT_FALSE(gang_figure_pose(35.0f, &pose));
    EXPECT_FALSE(gang_figure_pose(3.0f, &pose));
    // ASSERT ends the test on a refusal, so the fields below are read only after a pose was
    // reported.
    ASSERT_TRUE(gang_figure_pose(7.001f, &pose));
    EXPECT_EQ(pose.first_frame, 115);
    EXPECT_TRUE(pose.copy_template);
    EXPECT_FLOAT_EQ(pose.offset.z, 260.0f);
}

TEST(GangFigure, PosesAlongTheWalk)
{
    struct Case {
        float t;
        int first, last;
        vec3 offset;
    };
    // From 16 to 17 s z falls 40 a second, from -40 to -80. The step down drops y by 14 a second
    // over the last half second: 1/64 s before 17 that is 0.484375 s of falling, 2 - 6.78 = -4.78,
    // and at 17 it is 2 - 7 = -5.
    const Case cases[] = {
        {10.0f, 0, 39, {0, 0, 0}},                 // standing, from the window's start
        {16.0f, 40, 45, {0, 2, -40}},              // before the step
        {17.0f - 1.0f / 64.0f, 40, 45, {0, 2 - 0.484375f * 14, -(2 - 1.0f / 64.0f) * 40}},  // stepping down
        {17.0f, 40, 45, {0, -5, -80}},
        {21.0f, 40, 45, {-90, -5, -240}},
        {26.0f, 112, 122, {-100, -5, -320}},
        {34.0f, 40, 45, {-220, -5, -530}},
    };
    for (const Case& c : cases) {
        GangPose pose;
        ASSERT_TRUE(gang_figure_pose(c.t, &pose)) << c.t;
        EXPECT_EQ(pose.first_frame, c.first) << c.t;
        EXPECT_EQ(pose.last_frame, c.last) << c.t;
        EXPECT_NEAR(pose.offset.x, c.offset.x, 1e-3f) << c.t;
        EXPECT_NEAR(pose.offset.y, c.offset.y, 1e-3f) << c.t;
        EXPECT_NEAR(pose.offset.z, c.offset.z, 1e-3f) << c.t;
    }
}

TEST(GangFigure, VerticesArriveOneAfterAnother)
{
    std::vector<Vertex> vertices(100);
    for (Vertex& v : vertices) {
        init_vertex(&v);
        v.position = {0, 0, 260};
    }
    Mesh figure;
    init_mesh(&figure);
    figure.vertex_count = 100;
    // With 100 vertices at 8 s the expected progress is s = 1 - i / 50, and z is 260 * (1 - s).
    // Vertex 99 would get a negative s, so it also proves that s is held at 0 and z never exceeds
    // the start.
    gang_arrive(&figure, vertices.data(), 8.0f);
    EXPECT_FLOAT_EQ(vertices[0].position.z, 0.0f);    // s = 1: arrived
    EXPECT_FLOAT_EQ(vertices[25].position.z, 130.0f); // s = 0.5: halfway
    EXPECT_FLOAT_EQ(vertices[50].position.z, 260.0f); // s = 0: not moved
    EXPECT_FLOAT_EQ(vertices[99].position.z, 260.0f);
}

static std::vector<Light> particles(float strength)
{
    std::vector<Light> lights(4);
    for (Light& l : lights) {
        init_light(&l);
        // A strength of 1.95 is so near the end of the cycle that one step of 0.1 s causes a
        // rebirth.
        l.flare_strength = strength;
        l.glow_size = 0.0f;
        // x = 50 lies just outside the range checked after rebirth, so a particle that was not
        // moved fails the test.
        l.position = {50, 85, 50};
    }
    return lights;
}

TEST(GangWarpParticles, SizeIsChosenAtRebirthFromTheWarpWindow)
{
    struct Case {
        float t;
        float size;
    };
    // The window is closed at both ends: 5.0 and 10.0 still give a visible size.
    const Case cases[] = {{4.9f, 0.0f}, {5.0f, 0.3f}, {10.0f, 0.3f}, {10.1f, 0.0f}};
    for (const Case& c : cases) {
        std::vector<Light> lights = particles(1.95f);
        // The range is half-open: lights 1 to 3 are moved, and 4 is the end of the array.
        gang_move_warp_particles(lights.data(), 1, 4, c.t, 0.1f);
        for (int i = 1; i < 4; ++i) {
            EXPECT_FLOAT_EQ(lights[i].glow_size, c.size) << c.t;
            EXPECT_FLOAT_EQ(lights[i].flare_strength, 0.0f);
            EXPECT_GE(lights[i].position.x, -30.0f);
            EXPECT_LT(lights[i].position.x, 50.0f);
            EXPECT_FLOAT_EQ(lights[i].position.z, 50.0f);
        }
        EXPECT_FLOAT_EQ(lights[0].flare_strength, 1.95f) << "outside the range";
    }
}

TEST(GangWarpParticles, AParticleBornBeforeTheWarpStaysInvisibleThroughItsCycle)
{
    std::vector<Light> lights = particles(1.95f);
    gang_move_warp_particles(lights.data(), 1, 2, 4.9f, 0.1f);
    // Meanwhile it is drawn toward the warp's axis at (10, 45).
    const float x = lights[1].position.x, y = lights[1].position.y;
    gang_move_warp_particles(lights.data(), 1, 2, 5.0f, 0.1f);
    // One step of 0.1 s leaves 73% of the distance to the axis, so a particle 20 units away ends
    // 14.6 away.
    EXPECT_NEAR(lights[1].position.x - 10.0f, (x - 10.0f) * 0.73f, 1e-4f);
    EXPECT_NEAR(lights[1].position.y - 45.0f, (y - 45.0f) * 0.73f, 1e-4f);
    // Its tenth step would end the cycle.
    for (int step = 1; step < 9; ++step) {
        // The call at 5.0 s was the first step, so these eight bring the particle to nine.
        const float t = 5.0f + 0.1f * static_cast<float>(step);
        gang_move_warp_particles(lights.data(), 1, 2, t, 0.1f);
        EXPECT_FLOAT_EQ(lights[1].glow_size, 0.0f) << t;
    }
}

TEST(GangWarp, FadesInStaysAndFadesOut)
{
    std::vector<Face> faces(GANG_WARP_FACES);
    for (Face& f : faces) init_face(&f);
    Mesh warp;
    init_mesh(&warp);
    warp.faces = faces.data();
    warp.vertex_count = GANG_WARP_VERTICES, warp.face_count = GANG_WARP_FACES;

    // Entered mid-way: nothing written, the set-up's full alpha shows.
    gang_set_warp_visibility(&warp, 8.0f);
    EXPECT_FLOAT_EQ(faces[0].alpha, 1.0f);
    EXPECT_EQ(warp.face_count, GANG_WARP_FACES);

    struct Case {
        float t;
        float alpha;
        int count;
    };
    // The order matters. The call at 8.0 s writes nothing, so its 0.25 is what 6.25 s left behind,
    // and the zero counts from 5.0 s must have been restored by then.
    const Case cases[] = {{5.0f, 0.0f, 0},  {6.25f, 0.25f, 32}, {8.0f, 0.25f, 32},
                          {10.5f, 0.5f, 32}, {11.0f, 0.0f, 0}};
    for (const Case& c : cases) {
        gang_set_warp_visibility(&warp, c.t);
        EXPECT_FLOAT_EQ(faces[31].alpha, c.alpha) << c.t;
        EXPECT_EQ(warp.face_count, c.count) << c.t;
        EXPECT_EQ(warp.vertex_count, c.count) << c.t;
    }
}

// ---- The part on a small corridor ----------------------------------------

namespace {

// A mesh of the given number of vertices in a row, one triangle over the
// first three when there are three.
Mesh3ds strip(const std::string& name, int vertices)
{
    Mesh3ds mesh;
    mesh.name = name;
    for (int i = 0; i < vertices; ++i) mesh.vertices.push_back({-119.0f + 10.0f * static_cast<float>(i), 0, 0});
    // A two-vertex strip gets no face, since the triangle would index a missing vertex.
    if (vertices >= 3) mesh.faces = {{0, 1, 2}};
    return mesh;
}

// Every mesh the part looks up, "Wand05" right behind "Wand04".
Scene3ds small_corridor(int loose_wall_vertices)
{
    Scene3ds scene;
    scene.last_frame = 100;
    for (const char* name : {"Wand01", "Wand02", "Wand03"}) add_mesh(&scene, strip(name, 3), {0, 0, 0});
    // A write past the end of this mesh lands in the next one added, which the swing test checks
    // for.
    add_mesh(&scene, strip("Wand04", loose_wall_vertices), {0, 0, 0});
    for (const char* name : {"Wand05", "Wand06", "Wand07", "WarpPill1", "WarpPill2", "Cutter", "web"})
        add_mesh(&scene, strip(name, 3), {0, 0, 0});
    add_light(&scene, "Light01", {0, 0, 50}, 1, 1, 1);
    add_camera(&scene, "Camera01", {0, -300, 100}, {0, 0, 0}, 60);
    return scene;
}

// Setting up through start() instead of SetUp() lets a test choose the vertex count and run the
// whole loading inside a death test.
struct GangPart : PartFixture {
    void start(int loose_wall_vertices = 3)
    {
        load_model("messiah.mdl");
        for (const char* name : {"cutter.bmp", "warp.bmp"}) write_picture(name, 200, 40, 40);
        std::string error;
        ASSERT_TRUE(save_3ds(dir.file("warppass.3ds"), small_corridor(loose_wall_vertices), &error)) << error;
        // The model, pictures and scene file must exist before this call, which loads them.
        gang_init();
        scene = gang_scene();
    }
};

// Two corners of "Wand04" come loose at 26.5 s; for its first second they
// drop as well as swing.
TEST_F(GangPart, OnlyTheLooseCornersOfTheWallPieceSwing)
{
    start();
    const struct {
        float t;
        bool x_moves, y_moves;
    } cases[] = {{26.5f, false, false}, {27.0f, true, true}, {27.5f, true, false}};
    for (const auto& c : cases) {
        // The copy is taken anew before each update, so a case tests what that one update changed,
        // not the distance from rest.
        std::vector<Vertex> before(scene->vertices, scene->vertices + scene->vertex_count);
        gang_update(c.t);
        const int w = mesh("Wand04").first_vertex;
        for (int i = 0; i < 3; ++i) {
            const bool loose = i > 0;
            // Exact comparison works both ways: loose corners must change, and vertex 0 must stay
            // identical.
            EXPECT_EQ(scene->vertices[w + i].position.x != before[w + i].position.x, loose && c.x_moves)
                << c.t << " vertex " << i;
            EXPECT_EQ(scene->vertices[w + i].position.y != before[w + i].position.y, loose && c.y_moves)
                << c.t << " vertex " << i;
        }
        const int next = mesh("Wand05").first_vertex;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(scene->vertices[next + i].position.x, before[next + i].position.x);
    }
}

TEST_F(GangPart, RefusesAWallPieceWithoutItsLooseCorners)
{
    // In this style the child process runs the test again from the start instead of continuing
    // from a fork, which is more dependable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two vertices have indices 0 and 1, so loose corner 2 is missing.
    EXPECT_EXIT(start(2), testing::ExitedWithCode(1),
                "warppass.3ds: Wand04 has 2 vertices, its loose corners are vertices 1 and 2");
}

}  // namespace
