/*
 * Checks the oil room and the rock tunnel after a round trip through a 3DS file, against what the
 * parts that show them rely on. Each fixture writes its scene and loads it again before every
 * test. The capacity tests add the figure and the pool to the room's own counts, and the camera
 * tests step through the section and evaluate a copy of the loaded camera at each time. Eye
 * positions come out of the camera with z negated, so they are turned back before they are
 * compared with scene coordinates. The last test holds our loader's counts against those of
 * assimp.
 */
#include "animation/spline.h"
#include "datakit/scenes/oil_scene.h"
#include "datakit/scenes/tunnel_scene.h"
#include "render/camera_view.h"
#include "support/assimp_info.h"
#include "support/process.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Vertices first, then triangles; both are added to the room's own counts when the capacity is
// checked.
const FigureSize MESSIAH = {515, 696};

// The deepest point of a box of corners along the camera's view at time t.
float deepest(SceneStorage* loaded, float t, float zmax, vec3 low, vec3 high)
{
    // A copy, so that the far distance and the evaluated position do not stay behind in the loaded
    // scene.
    Camera camera = loaded->camera;
    camera.zmax = zmax;
    evaluate_camera(&camera, &loaded->scene, t);
    const ViewTransform view = camera_view(&camera, 640, 480);
    // Points in front of the eye have a negative z, so the sign is turned. A corner behind the eye
    // gives a negative depth and loses to this zero, which is also the result when the whole box
    // is behind.
    float depth = 0.0f;
    for (float x : {low.x, high.x})
        for (float y : {low.y, high.y})
            for (float z : {low.z, high.z}) depth = std::max(depth, -view_point(&view, {x, y, z}).z * zmax);
    return depth;
}

struct OilScene : testing::Test {
    TempDir dir;
    std::unique_ptr<SceneStorage> loaded;

    void SetUp() override
    {
        dir.write("oilroom.3ds", write_3ds(oil_room_scene()));
        loaded = load_scene_file(dir.file("oilroom.3ds"), 25.0f, {26, 3166, 2055, 521, 15, 24, 0});
    }
    // The name has to exist in the scene, because the index found is used without a check.
    const Mesh& mesh(const char* name) { return loaded->meshes[static_cast<size_t>(find_mesh(&loaded->scene, name))]; }
};

TEST_F(OilScene, LeavesRoomForTheFigureAndThePool)
{
    std::string error;
    EXPECT_TRUE(oil_room_fits(oil_room_scene(), MESSIAH, &error)) << error;
    EXPECT_EQ(loaded->counts.light_count, 1);
    // The figure and the pool share the room's arrays at run time but are not in the file, so the
    // loaded counts alone would say too little.
    EXPECT_LE(loaded->counts.vertex_count + MESSIAH.vertices + OIL_SURFACE_VERTICES, OIL_VERTEX_CAPACITY);
    EXPECT_LE(loaded->counts.face_count + MESSIAH.triangles + OIL_SURFACE_FACES, OIL_FACE_CAPACITY);
}

TEST(OilSceneLimits, RefusesWhatThePartCouldNotHold)
{
    Scene3ds two_lights = oil_room_scene();
    add_light(&two_lights, "Extra", {0, 0, 100}, 1, 1, 1);
    Scene3ds big = oil_room_scene();
    // The extra vertices belong to no face, so only the vertex count grows. That 200 more are
    // refused shows that the real room has fewer than 200 to spare beside the figure and the pool.
    big.meshes[0].vertices.resize(big.meshes[0].vertices.size() + 200, {0, 0, 0});
    const struct {
        const Scene3ds* scene;
        FigureSize figure;
        const char* message;
    } cases[] = {
        {&two_lights, MESSIAH, "oilroom.3ds: 2 lights, the oil room takes exactly 1"},
        {&big, MESSIAH, "vertices with the figure and the pool, room for 2055"},
        {nullptr, {515, 1700}, "faces with the figure and the pool, room for 3166"},
    };
    const Scene3ds room = oil_room_scene();
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(oil_room_fits(c.scene ? *c.scene : room, c.figure, &error)) << c.message;
        // The messages are searched for as parts, without the totals in front of them, so small
        // changes to the room do not break the test.
        EXPECT_NE(error.find(c.message), std::string::npos) << error << " / " << c.message;
    }
}

// Fragments fall straight down by their pivot into the cell they splash.
TEST_F(OilScene, FragmentsHangHighOverTheirSplashCells)
{
    // Each pair is row, then column: the second number gives x and the first gives z.
    const int cells[5][2] = {{8, 11}, {7, 13}, {11, 10}, {11, 9}, {10, 7}};
    for (int k = 0; k < 5; ++k) {
        const std::string name = "Fragment0" + std::to_string(k + 1);
        const Mesh& fragment = mesh(name.c_str());
        EXPECT_EQ(fragment.key_count, -1) << name;  // the part moves it, not keys
        // The pool is 300 wide, centred on zero and split into 19 steps. For the first cell, {8,
        // 11}, x is (11/19 - 0.5) * 300 = 23.7 and z is (8/19 - 0.5) * 300 = -23.7.
        const float x = (static_cast<float>(cells[k][1]) / 19.0f - 0.5f) * 300.0f;
        const float z = (static_cast<float>(cells[k][0]) / 19.0f - 0.5f) * 300.0f;
        // Half a step, about 7.9, is the most a pivot may be off before another grid point is
        // nearer.
        EXPECT_NEAR(fragment.pivot.x, x, 300.0f / 19.0f / 2) << name;
        EXPECT_NEAR(fragment.pivot.z, z, 300.0f / 19.0f / 2) << name;
        EXPECT_NEAR(fragment.pivot.y, 354.0f, 6.0f) << name;
        // The pivot is the middle of the vertices, so the fall starts where it hangs.
        double y = 0;
        for (int i = 0; i < fragment.vertex_count; ++i) y += loaded->vertices[fragment.first_vertex + i].position.y;
        EXPECT_NEAR(y / fragment.vertex_count, fragment.pivot.y, 0.01) << name;
    }
}

// The part never clears the picture and draws no further than 800: the
// camera has to stay in the hall with all of it within that depth, or old
// frames show through, over the whole section (48 s).
TEST_F(OilScene, CameraStaysInTheHallWithItsWallsInReach)
{
    // Counting whole tenths keeps rounding errors from adding up and makes sure that 48.0 s itself
    // is tested.
    for (int tenth = 0; tenth <= 480; ++tenth) {
        const float t = static_cast<float>(tenth) / 10.0f;
        Camera camera = loaded->camera;
        evaluate_camera(&camera, &loaded->scene, t);
        const vec3 eye = {camera.position.x, camera.position.y, -camera.position.z};
        // Each side and the ceiling keep a margin of 10 to the box given to deepest() below; above
        // the floor at 2 the margin is 18.
        EXPECT_GT(eye.x, -290.0f) << t;
        EXPECT_LT(eye.x, 290.0f) << t;
        EXPECT_GT(eye.z, -410.0f) << t;
        EXPECT_LT(eye.z, 290.0f) << t;
        EXPECT_GT(eye.y, 20.0f) << t;
        EXPECT_LT(eye.y, 550.0f) << t;
        // The limit of 790 leaves 10 units before the far distance of 800, as the camera is only
        // sampled every tenth of a second.
        EXPECT_LT(deepest(loaded.get(), t, 800.0f, {-300, 2, -420}, {300, 560, 300}), 790.0f) << t;
    }
}

// The calm surface shows the centre of the picture: dark, with the oily
// colours a little way out.
TEST(OilSceneTextures, EnvironmentIsDarkInTheMiddle)
{
    const RgbImage image = oil_environment_image();
    ASSERT_EQ(image.width, 128);
    ASSERT_EQ(image.height, 128);
    const auto brightness = [&](int x, int y) {
        // Three bytes per pixel, row by row: pixel (63, 64) starts at (64 * 128 + 63) * 3 = 24765.
        // The strongest channel counts, so a dark pixel must be dark in all three.
        const unsigned char* p = &image.rgb[(static_cast<size_t>(y) * 128 + x) * 3];
        return static_cast<int>(std::max({p[0], p[1], p[2]}));
    };
    // With an even width of 128 the middle lies between pixels 63 and 64, so four pixels surround
    // it.
    for (int y = 63; y <= 64; ++y)
        for (int x = 63; x <= 64; ++x) EXPECT_LT(brightness(x, y), 50) << x << " " << y;
    int brightest = 0;
    // A square of 32 by 32 pixels around the same middle; one bright pixel in it is enough.
    for (int y = 48; y < 80; ++y)
        for (int x = 48; x < 80; ++x) brightest = std::max(brightest, brightness(x, y));
    EXPECT_GT(brightest, 120);
}

struct TunnelScene : testing::Test {
    TempDir dir;
    std::unique_ptr<SceneStorage> loaded;

    void SetUp() override
    {
        dir.write("rocktunnel.3ds", write_3ds(rock_tunnel_scene()));
        loaded = load_scene_file(dir.file("rocktunnel.3ds"), 30.0f, {4, 2426, 1414, 82, 11, 107, 0});
    }
};

TEST_F(TunnelScene, HoldsWhatThePartUses)
{
    std::string error;
    EXPECT_TRUE(rock_tunnel_fits(rock_tunnel_scene(), &error)) << error;
    EXPECT_EQ(loaded->counts.mesh_count, 4);
    EXPECT_EQ(loaded->counts.light_count, 2);
    for (const char* name : {"starsky", "clouds1", "clouds2"}) EXPECT_GE(find_mesh(&loaded->scene, name), 0);
    // The swarm's path: every object key, ascending, over the whole 30 s.
    ASSERT_GE(loaded->counts.key_count, 2);
    // The keys of all objects lie in one array, so a second object with keys of its own, starting
    // again at an early frame, would break the strict rise.
    for (int k = 1; k < loaded->counts.key_count; ++k) EXPECT_GT(loaded->keys[k].frame, loaded->keys[k - 1].frame);
    EXPECT_EQ(loaded->keys[0].frame, 0.0f);
    EXPECT_EQ(loaded->keys[loaded->counts.key_count - 1].frame, 300.0f);
}

// The tunnel never clears the picture either: the star sky around it must
// lie within the far distance of 4000 from every camera position.
TEST_F(TunnelScene, SkyStaysWithinReachOfTheCamera)
{
    const Mesh& sky = loaded->meshes[static_cast<size_t>(find_mesh(&loaded->scene, "starsky"))];
    // Starting values beyond any expected coordinate, so that the first vertex replaces them all.
    vec3 low = {1e9f, 1e9f, 1e9f}, high = {-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < sky.vertex_count; ++i) {
        const vec3 p = loaded->vertices[sky.first_vertex + i].position;
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // Every half second, 61 camera positions in all, with both ends included.
    for (int tenth = 0; tenth <= 300; tenth += 5) {
        const float t = static_cast<float>(tenth) / 10.0f;
        Camera camera = loaded->camera;
        evaluate_camera(&camera, &loaded->scene, t);
        const vec3 eye = {camera.position.x, camera.position.y, -camera.position.z};
        float farthest = 0.0f;
        for (int i = 0; i < sky.vertex_count; ++i) {
            const vec3 p = loaded->vertices[sky.first_vertex + i].position;
            // The distance to a flat face is greatest at one of its corners, so the vertices speak
            // for the whole sky. The straight distance is never less than the depth along the
            // view, so the result holds wherever the camera looks.
            farthest = std::max(farthest, std::hypot(p.x - eye.x, p.y - eye.y, p.z - eye.z));
        }
        EXPECT_LT(farthest, 3990.0f) << t;
        EXPECT_GT(eye.y, low.y) << t;
        EXPECT_LT(eye.y, high.y) << t;
    }
}

// An independent reader opens both scenes with the meshes, faces and lights
// ours finds.
TEST(OilAndTunnelAssets, IndependentReaderOpensBothScenes)
{
    ProcessResult found = run_process("/bin/sh", {"-c", "command -v assimp"});
    if (found.exit_code != 0) GTEST_SKIP() << "assimp is not installed (Debian package assimp-utils)";
    std::string assimp = found.out.substr(0, found.out.find('\n'));
    TempDir dir;
    const struct {
        const char* file;
        Scene3ds scene;
    } scenes[] = {{"oilroom.3ds", oil_room_scene()}, {"rocktunnel.3ds", rock_tunnel_scene()}};
    for (const auto& s : scenes) {
        dir.write(s.file, write_3ds(s.scene));
        auto ours = load_scene_file(dir.file(s.file), 10.0f, {64, 8192, 8192, 16, 100, 1024, 0});
        // The -r asks for a raw import; without it, post-processing could change the counts that
        // are compared.
        ProcessResult result = run_process(assimp, {"info", dir.file(s.file), "-r"});
        ASSERT_EQ(result.exit_code, 0) << s.file << result.out << result.err;
        EXPECT_EQ(assimp_info_value(result.out, "Meshes:"), std::to_string(ours->counts.mesh_count)) << s.file;
        EXPECT_EQ(assimp_info_value(result.out, "Faces:"), std::to_string(ours->counts.face_count)) << s.file;
        EXPECT_EQ(assimp_info_value(result.out, "Lights:"), std::to_string(ours->counts.light_count)) << s.file;
    }
}

} // namespace
