// The mirror room's rules: the reflection's camera, the mirror surface
// (touch ripple, bulge, texture coordinates, shattering), the particles'
// chances and colours, the figure's poses and the credits.
#include "parts/mirror.h"
#include "parts/mirror_state.h"

#include "animation/mesh_ops.h"
#include "shell/frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A room of one triangle, then the mirror grid and an idle 515-vertex
// figure, laid out as the part lays them out.
struct MirrorFixture : ::testing::Test {
    static constexpr int ROOM_VERTICES = 3;
    static constexpr int FIGURE_VERTICES = 515;
    static constexpr int GRID_TEXTURE = 7;

    Scene scene;
    Camera camera;
    CameraKey key;
    std::vector<Mesh> meshes = std::vector<Mesh>(3);
    std::vector<Vertex> vertices = std::vector<Vertex>(MIRROR_VERTICES);
    std::vector<Face> faces = std::vector<Face>(MIRROR_FACES);
    std::vector<Light> lights = std::vector<Light>(MIRROR_LIGHTS);

    void SetUp() override
    {
        init_scene(&scene);
        init_camera(&camera);
        for (Mesh& m : meshes) init_mesh(&m);
        for (Vertex& v : vertices) init_vertex(&v);
        for (Face& f : faces) init_face(&f);
        for (Light& l : lights) init_light(&l);
        std::strcpy(meshes[0].name, "Room");
        meshes[0].faces = faces.data();
        meshes[0].vertex_count = ROOM_VERTICES;
        meshes[0].face_count = 1;
        faces[0].v[0] = 0, faces[0].v[1] = 1, faces[0].v[2] = 2;
        std::strcpy(meshes[1].name, "mirrorface");
        meshes[1].faces = faces.data() + 1;
        meshes[1].first_vertex = ROOM_VERTICES;
        build_mirror_grid(&meshes[1], vertices.data(), GRID_TEXTURE);
        std::strcpy(meshes[2].name, "messiah.mdl");
        meshes[2].faces = faces.data() + 1 + MIRROR_GRID_FACES;
        meshes[2].first_vertex = ROOM_VERTICES + MIRROR_GRID_VERTICES;
        meshes[2].vertex_count = FIGURE_VERTICES;
        scene.meshes = meshes.data();
        scene.mesh_count = 3;
        scene.vertices = vertices.data();
        scene.vertex_count = ROOM_VERTICES + MIRROR_GRID_VERTICES + FIGURE_VERTICES;
        scene.lights = lights.data();
        scene.light_count = MIRROR_LIGHTS;
        scene.camera = &camera;
        init_camera_key(&key);
        scene.camera_keys = &key;
        mirror = MirrorPart{};
        mirror.scene = &scene;
        mirror.camera = &camera;
        mirror.vertices = vertices.data();
        mirror.lights = lights.data();
        frame_time = 0.05f;
    }
    void TearDown() override
    {
        mirror = MirrorPart{};
        frame_time = 0.0f;
    }

    Vertex* grid() { return vertices.data() + ROOM_VERTICES; }
    float z(int r, int c) { return grid()[MIRROR_GRID * r + c].position.z; }
    bool flat()
    {
        for (int i = 0; i < MIRROR_GRID_VERTICES; ++i)
            if (grid()[i].position.z != 0.0f) return false;
        return true;
    }
    // One frame of the surface with the figure at frame position F.
    void frame(float t, float figure_frame)
    {
        mirror.figure_frame = figure_frame;
        mirror_surface_update(t);
    }
};

// The reflection's camera stands mirrored behind the glass, looks at its
// centre line and sees exactly its width.
TEST_F(MirrorFixture, ReflectionCameraIsTheKeyedCameraMirroredInTheGlass)
{
    struct Case {
        vec3 position;  // as the camera keys hold it
        vec3 target;
        float fov;      // the mirror's width seen from there
    };
    const Case cases[] = {
        {{0, 100, -60}, {0, 100, 0}, 90.0f},
        {{0, 100, -103.923f}, {0, 100, 0}, 60.0f},
        {{-40, 95, -135}, {0, 120, 0}, 44.93f},
    };
    for (const Case& c : cases) {
        key.position = c.position;
        key.target = c.target;
        scene.camera_key_count = 1;
        scene.fps = 10.0f;
        frame(1.0f, 0.0f);  // the main render of the frame before: keys on again
        mirror_camera(&camera, &scene, 5.0f);
        EXPECT_EQ(camera.position.x, c.position.x);
        EXPECT_EQ(camera.position.y, c.position.y);
        EXPECT_EQ(camera.position.z, -c.position.z);
        EXPECT_EQ(camera.direction.x, -c.position.x);
        EXPECT_EQ(camera.direction.y, -(c.target.y - c.position.y));  // the keyed tilt stays
        EXPECT_EQ(camera.direction.z, -c.position.z);
        EXPECT_EQ(camera.locks, 15);
        EXPECT_NEAR(camera.fov, c.fov, 0.1f);
        EXPECT_NEAR(mirror_view_angle(camera.position), c.fov, 0.1f);
    }
}

// The touch ripple starts only on a frame whose figure position lies in
// 78 <= F < 79, once per pass.
TEST_F(MirrorFixture, TouchRippleStartsOnceWhenTheFigurePassesFrame78)
{
    struct Case {
        const char* what;
        std::vector<float> frames;
        int ripples;
    };
    const Case cases[] = {
        {"passing through", {77.5f, 78.2f, 78.8f, 79.5f}, 1},
        {"jumping over", {77.9f, 79.1f, 80.0f}, 0},
        {"never reaching", {72.0f, 75.0f, 77.99f}, 0},
        {"two passes", {78.1f, 79.5f, 72.0f, 78.5f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        int ripples = 0;
        for (float f : c.frames) {
            flag before = mirror.latch;
            frame(30.0f, f);
            if (before == 0 && mirror.latch == 1) ++ripples;
        }
        EXPECT_EQ(ripples, c.ripples);
        EXPECT_EQ(flat(), c.ripples == 0);
    }
}

TEST_F(MirrorFixture, TouchRippleSpreadsFromItsPointAndTheBorderHolds)
{
    frame(30.0f, 78.0f);
    EXPECT_NE(z(13, 14), 0.0f);
    for (int i = 0; i < 30; ++i) frame(30.0f, 80.0f);
    EXPECT_NE(z(3, 3), 0.0f);   // the wave reached the far corner
    for (int k = 0; k < MIRROR_GRID; ++k) {
        EXPECT_EQ(z(0, k), 0.0f);
        EXPECT_EQ(z(20, k), 0.0f);
        EXPECT_EQ(z(k, 0), 0.0f);
        EXPECT_EQ(z(k, 20), 0.0f);
    }
}

// The bulge raises the inner glass once, on the first frame inside
// 34.2 <= t < 34.6.
TEST_F(MirrorFixture, BulgeOnceInsideItsWindow)
{
    frame(34.1f, 0.0f);
    EXPECT_TRUE(flat());
    frame(34.2f, 0.0f);
    EXPECT_FALSE(flat());
    EXPECT_EQ(z(0, 10), 0.0f);
    for (int i = 0; i < MIRROR_GRID_VERTICES; ++i) grid()[i].position.z = mirror.velocity[i] = 0.0f;
    frame(34.4f, 0.0f);
    EXPECT_TRUE(flat()) << "a second frame inside the window bulges again";
}

// A long frame from the touch (figure at 78.5) to 34.3 s never saw the
// figure pass 79, so the touch is still latched: the bulge comes all the same.
TEST_F(MirrorFixture, TouchLatchedByAFrameBefore34DoesNotHoldTheBulgeBack)
{
    frame(30.0f, 78.5f);
    EXPECT_EQ(mirror.latch, 1);
    for (int i = 0; i < MIRROR_GRID_VERTICES; ++i) grid()[i].position.z = mirror.velocity[i] = 0.0f;
    frame(34.3f, 70.0f);
    EXPECT_FALSE(flat());
}

// Wherever the frames before it fell, the first frame at or after 37 s
// rebuilds the glass as shards: a frame can jump from the touch or from
// inside the bulge straight past 37 s.
TEST_F(MirrorFixture, ShardsAreBuiltWhateverFramesCameBefore)
{
    struct Case {
        const char* what;
        std::vector<float> times;  // frames before the shattering one
        float figure_frame;
    };
    const Case cases[] = {
        {"straight in", {}, 0.0f},
        {"from inside the bulge", {34.3f}, 70.0f},
        {"from the touch", {30.0f}, 78.5f},
        {"after the bulge at a steady rate", {34.0f, 34.25f, 34.5f, 34.75f, 36.9f}, 70.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (float t : c.times) frame(t, c.figure_frame);
        frame(37.4f, c.figure_frame);
        const Mesh& glass = meshes[1];
        EXPECT_EQ(glass.vertex_count, MIRROR_SHARD_VERTICES);
        EXPECT_EQ(scene.vertex_count, ROOM_VERTICES + MIRROR_SHARD_VERTICES + FIGURE_VERTICES);
        const int last = MIRROR_CELLS * MIRROR_CELLS - 1;
        EXPECT_EQ(glass.faces[2 * last + 1].v[2], 4 * last + 3);
        EXPECT_EQ(glass.faces[0].two_sided, 1);
    }
}

TEST_F(MirrorFixture, FlatMirrorShowsTheReflectionTurnedLeftToRight)
{
    frame(1.0f, 0.0f);
    for (int r = 0; r < MIRROR_GRID; ++r)
        for (int c = 0; c < MIRROR_GRID; ++c) {
            const Vertex& v = grid()[MIRROR_GRID * r + c];
            EXPECT_EQ(v.uv[0], 1.0f - static_cast<float>(c) / 21.0f);
            EXPECT_EQ(v.uv[1], static_cast<float>(r) / 21.0f);
        }
}

// A grid collapsed to one point has no normals; its coordinates stay the
// flat ones instead of turning into NaN.
TEST_F(MirrorFixture, CollapsedGridKeepsFiniteTextureCoordinates)
{
    for (int i = 0; i < MIRROR_GRID_VERTICES; ++i) grid()[i].position = {0, 100, 0};
    compute_normals(&meshes[1], vertices.data());
    mirror_texture_coordinates(grid());
    EXPECT_EQ(grid()[5].uv[0], 1.0f - 5.0f / 21.0f);
    EXPECT_EQ(grid()[5].uv[1], 0.0f);
}

TEST_F(MirrorFixture, FirstShatteringFrameRebuildsTheGlassAsShards)
{
    frame(37.0f, 0.0f);
    const Mesh& glass = meshes[1];
    EXPECT_EQ(glass.vertex_count, MIRROR_SHARD_VERTICES);
    EXPECT_EQ(mirror.shattered, 1);
    EXPECT_EQ(scene.vertex_count, ROOM_VERTICES + MIRROR_SHARD_VERTICES + FIGURE_VERTICES);
    EXPECT_FLOAT_EQ(camera.flash, 0.5f);
    for (int m : {0, 1, 210, 399}) {
        const Face* pair = &glass.faces[2 * m];
        EXPECT_EQ(pair[0].v[0], 4 * m);
        EXPECT_EQ(pair[0].v[1], 4 * m + 1);
        EXPECT_EQ(pair[0].v[2], 4 * m + 2);
        EXPECT_EQ(pair[1].v[0], 4 * m);
        EXPECT_EQ(pair[1].v[1], 4 * m + 2);
        EXPECT_EQ(pair[1].v[2], 4 * m + 3);
        EXPECT_EQ(pair[0].two_sided, 1);
        EXPECT_EQ(pair[1].texture, GRID_TEXTURE);
    }
    // The shard of cell (19, 10) starts at (3, 157, 0) and flies into the
    // room; its corners lie 3 units around that.
    const Vertex* flying = grid() + 4 * (20 * 19 + 10);
    vec3 centre = {0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        centre.x += flying[k].position.x / 4, centre.y += flying[k].position.y / 4;
        centre.z += flying[k].position.z / 4;
    }
    EXPECT_NEAR(centre.x, 3.0f, 0.01f);
    EXPECT_NEAR(centre.y, 157.0f, 3.0f);
    EXPECT_NEAR(centre.z, 0.0f, 3.0f);
    frame(38.0f, 0.0f);
    EXPECT_NEAR(flying[0].position.z, 73.3f, 3.1f);
}

TEST_F(MirrorFixture, ShatteringFlashFadesThenThePictureGoesBlack)
{
    struct Case {
        float t;
        float flash;  // 9 = left as it was
    };
    const Case cases[] = {{37.0f, 0.5f}, {37.25f, 0.25f}, {37.5f, 9.0f}, {39.0f, 9.0f}, {39.9f, -1.0f}};
    for (const Case& c : cases) {
        camera.flash = 9.0f;
        frame(c.t, 0.0f);
        EXPECT_FLOAT_EQ(camera.flash, c.flash) << c.t;
    }
}

// Events expected every `period` seconds: 1 in n frames. A long frame
// makes every frame an event instead of dividing by zero.
TEST(MirrorChances, DivisorFollowsTheFrameTime)
{
    struct Case {
        float period, d;
        int n;
    };
    const Case cases[] = {
        {2.5f, 0.05f, 50}, {1.0f, 0.05f, 20}, {2.5f, 0.016f, 156},
        {1.0f, 1.5f, 1},   {2.5f, 3.0f, 1},   {2.5f, 0.0f, 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(chance_divisor(c.period, c.d), c.n) << c.period << " " << c.d;
}

TEST_F(MirrorFixture, LongFrameStartsASparkOnEveryTry)
{
    frame_time = 4.0f;
    update_sparks(&scene, frame_delta());
    int active = 0;
    for (int s = 0; s < SPARK_COUNT; ++s) active += mirror.spark_active[s];
    EXPECT_EQ(active, 12);
    update_room_lights(&scene, frame_delta());
    EXPECT_EQ(lights[LIGHT_LIGHTNING].intensity, 2.0f);
    EXPECT_EQ(scene.fog_color[2], 0.5f);
}

TEST_F(MirrorFixture, FountainParticleAboveTheTopIsRebornAtTheBase)
{
    set_up_mirror_lights(&scene);
    lights[5].position.y = 166.0f;
    update_fountains(&scene, 0.05f);
    const Light& reborn = lights[5];
    float rho = mirror.fountain_radius[5];
    EXPECT_GE(reborn.position.y, 125.0f);
    EXPECT_LE(reborn.position.y, 128.3f);
    EXPECT_FLOAT_EQ(reborn.color[0], 1.0f);
    EXPECT_FLOAT_EQ(reborn.color[1], 1.0f - rho / 18.0f);
    EXPECT_FLOAT_EQ(reborn.color[2], ((1.0f - rho) / 1.5f) * ((1.0f - rho) / 1.5f));
    EXPECT_NEAR(std::hypot(reborn.position.x + 113.0f, reborn.position.z), rho * 18.0f, 0.01f);
}

TEST(MirrorFountain, ColourDarkensAndReddensWithHeight)
{
    struct Case {
        float f, rho;
        float r, g, b;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 1.0f, 4.0f / 9.0f},
        {0.5f, 0.2f, 0.5f, -0.2f / 18.0f, 0.04f},
        {0.9f, 0.5f, 0.1f, -0.8f - 0.5f / 18.0f, -0.4f / 1.5f},  // negative blue stays unsquared
    };
    for (const Case& c : cases) {
        Light light;
        init_light(&light);
        fountain_colour(&light, c.f, c.rho);
        EXPECT_FLOAT_EQ(light.color[0], c.r);
        EXPECT_FLOAT_EQ(light.color[1], c.g);
        EXPECT_NEAR(light.color[2], c.b, 1e-6f);
    }
}

// Each pose applies from its start second; the embers light up only in the
// pointing pose from 25.5 s; from 35 s the figure is gone.
TEST(MirrorFigure, PosesFollowTheClock)
{
    struct Case {
        float t;
        bool shown;
        int first, last;
        bool lights_up;
        vec3 offset;
    };
    const Case cases[] = {
        {0.0f, true, 0, 39, false, {136, -30, 176}},
        {20.0f, true, 40, 45, false, {136, -30, 176}},
        {23.999f, true, 40, 45, false, {30.03f, -30, 56.03f}},
        {24.0f, true, 123, 134, false, {30, -30, 56}},
        {25.5f, true, 123, 134, true, {30, -30, 56}},
        {27.0f, true, 16, 39, false, {30, -30, 56}},
        {29.0f, true, 72, 83, false, {30, -30, 56}},
        {31.0f, true, 16, 39, false, {30, -30, 56}},
        {33.5f, true, 66, 71, false, {30, -30, 56}},
        {34.99f, true, 66, 71, false, {15.1f, -30, -28.41f}},
        {35.0f, false, 0, 0, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        FigurePose pose;
        ASSERT_EQ(figure_pose(c.t, &pose), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(pose.first_frame, c.first);
        EXPECT_EQ(pose.last_frame, c.last);
        EXPECT_EQ(pose.lights_up, c.lights_up);
        EXPECT_NEAR(pose.offset.x, c.offset.x, 0.1f);
        EXPECT_EQ(pose.offset.y, c.offset.y);
        EXPECT_NEAR(pose.offset.z, c.offset.z, 0.1f);
    }
}

TEST(MirrorCredits, EachPictureFadesInAndOutWithinItsFourSeconds)
{
    struct Case {
        float t;
        int picture;
        float flash;  // 9 = left as it was
        float x1;
    };
    const Case cases[] = {
        {0.0f, 0, -1.0f, 0.25f}, {1.0f, 0, 0.0f, 0.25f},  {2.0f, 0, 9.0f, 0.25f},  {3.5f, 0, -0.5f, 0.25f},
        {4.5f, 1, -0.5f, 0.25f}, {8.0f, 2, -1.0f, 0.12f}, {13.0f, 3, 0.0f, 0.05f}, {19.9f, 4, -0.9f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(credit_picture(c.t), c.picture);
        EXPECT_NEAR(credit_flash(c.t, 9.0f), c.flash, 1e-5f);
        EXPECT_EQ(credit_quad(c.t).x1, c.x1);
    }
}

// The part's arrays must hold the room, the mirror, the figure and the
// shards; what does not fit stops the program naming the count.
TEST(MirrorCapacity, RoomThatDoesNotFitIsRefused)
{
    struct Case {
        SceneCounts counts;
        int model_vertices, model_faces;
        const char* message;
    };
    const Case cases[] = {
        {{41, 100, 100, 0, 0, 0, -1}, 515, 696, "43 meshes"},
        {{10, 377, 100, 0, 0, 0, -1}, 515, 696, "1873 faces"},
        {{10, 100, 2391, 0, 0, 0, -1}, 515, 696, "3347 vertices with the mirror and the figure"},
        {{10, 100, 1747, 0, 0, 0, -1}, 515, 300, "3347 vertices with the mirror's shards"},
        {{10, 100, 100, 0, 0, 0, -1}, 510, 600, "the hand is vertex 510"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(check_mirror_capacity("mirrorscene.3ds", &c.counts, c.model_vertices, c.model_faces),
                    ::testing::ExitedWithCode(1), c.message);
    const SceneCounts largest = {40, 376, 1746, 0, 0, 0, -1};
    check_mirror_capacity("mirrorscene.3ds", &largest, 515, 696);  // returns
}

}  // namespace
