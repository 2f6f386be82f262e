/*
 * Builds the night part's scene in memory, writes it out as a 3DS file and loads it back, so the
 * checks see the keys, meshes and counts the loader yields and not the builder's own values. The
 * fixture repeats this round trip for each test that uses it. The tests outside the fixture send
 * an aimed camera through the view transform, check the packed files and the refusals of the asset
 * maker, and compare our loader's counts with those of assimp. A header for father.mdl has to be
 * in the asset set before the asset maker runs, since it exits without one.
 */
#include "datakit/scenes/night_scene.h"
#include "datakit/scenes/scenes.h"
#include "parts/night.h"
#include "render/camera_view.h"
#include "support/assimp_info.h"
#include "support/model_header.h"
#include "support/process.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Gives the first file of that name, or null when the set has none. The pointer leads into
// assets.packed, so it must not be kept across a change to that vector.
const PackedFile* packed(const AssetSet& assets, const std::string& name)
{
    for (const PackedFile& file : assets.packed)
        if (file.name == name) return &file;
    return nullptr;
}

struct NightScene : testing::Test {
    TempDir dir;
    std::unique_ptr<SceneStorage> loaded;

    void SetUp() override
    {
        dir.write("lightball.3ds", write_3ds(make_night_scene()));
        // The second and third limits are the room for faces and vertices; 2084 is the same vertex
        // room that the refusal test below expects in its message.
        loaded = load_scene_file(dir.file("lightball.3ds"), 100.0f, {15, 2662, 2084, 161, 22, 346, 0});
    }
    // The name has to exist in the scene, because the index found is used without a check.
    const Mesh& mesh(const char* name) { return loaded->meshes[static_cast<size_t>(find_mesh(&loaded->scene, name))]; }
};

// The part finds the balls' paths by scanning the keys; the scan must land
// exactly on the two markers' keys, and the paths must last past 57 s.
TEST_F(NightScene, BallPathsLieWhereThePartLooksForThem)
{
    NightKeyRuns runs = scan_ball_paths(loaded->keys.data(), loaded->counts.key_count);
    const Mesh& first = mesh("ball1");
    const Mesh& second = mesh("ball2");
    EXPECT_EQ(runs.ka, first.first_key);
    // Both ends of a run are inclusive, hence the minus one: 60 keys that start at key 0 end at
    // key 59.
    EXPECT_EQ(runs.kb, first.first_key + first.key_count - 1);
    EXPECT_EQ(runs.kc, second.first_key);
    EXPECT_EQ(runs.kd, second.first_key + second.key_count - 1);
    // At ten frames per second, frame 570 is 57 s.
    EXPECT_GE(loaded->keys[static_cast<size_t>(runs.kb)].frame, 570.0f);
    EXPECT_GE(loaded->keys[static_cast<size_t>(runs.kd)].frame, 570.0f);
    // The markers are never drawn.
    EXPECT_EQ(first.faces[0].alpha, 0.0f);
    EXPECT_EQ(second.faces[0].alpha, 0.0f);
}

TEST_F(NightScene, CameraCoversTheWholeHundredSeconds)
{
    ASSERT_GE(loaded->counts.camera_key_count, 2);
    EXPECT_EQ(loaded->camera_keys[0].frame, 0.0f);
    EXPECT_EQ(loaded->camera_keys[static_cast<size_t>(loaded->counts.camera_key_count - 1)].frame, 1000.0f);
    EXPECT_FLOAT_EQ(loaded->scene.fps, 10.0f);
    EXPECT_EQ(loaded->counts.light_count, NIGHT_FILE_LIGHTS);
}

// The renderer tilts the view by twice the arc tangent of the direction's
// slope; a key aimed through that tilt puts the wanted point in the middle
// of the picture.
TEST(CameraAim, WantedPointLandsInTheMiddleOfThePicture)
{
    // The first shot is level, so its tilt is zero; the second and fourth look down and the third
    // looks up, which covers both signs of the slope.
    const struct {
        vec3 eye, look;
    } shots[] = {{{0, 0, 0}, {0, 0, -100}},       {{300, 260, 400}, {-120, 80, 78}},
                 {{-150, 50, 270}, {0, 190, 0}},  {{110, 175, 150}, {-20, 80, -200}}};
    for (const auto& shot : shots) {
        vec3 target = aim_through_the_tilt(shot.eye, shot.look);
        Camera camera;
        init_camera(&camera);
        camera.zmax = 1000.0f;
        // As the camera keys give them: z enters with the opposite sign.
        camera.position = {shot.eye.x, shot.eye.y, -shot.eye.z};
        // The aimed target replaces the wanted point only here; the check below still projects
        // shot.look itself. The y of the direction is negated as well, while its z keeps its sign.
        camera.direction = {target.x - shot.eye.x, -(target.y - shot.eye.y), target.z - shot.eye.z};
        ViewTransform view = camera_view(&camera, 640, 480);
        vec3 seen = view_point(&view, shot.look);
        EXPECT_NEAR(seen.x / seen.z, 0.0f, 1e-4f) << shot.look.y;
        EXPECT_NEAR(seen.y / seen.z, 0.0f, 1e-4f) << shot.look.y;
        // A point straight behind the eye would also give ratios of zero, so the sign of z has to
        // show that it lies in front.
        EXPECT_LT(seen.z, 0.0f);
    }
}

TEST(NightAssets, PacksTheSceneAndEveryMapItNames)
{
    AssetSet assets;
    assets.packed.push_back(model_header("father.mdl", 406, 606));
    make_night_assets(&assets);
    ASSERT_NE(packed(assets, "lightball.3ds"), nullptr);
    EXPECT_EQ(packed(assets, "warp.bmp"), nullptr) << "the corridor part makes it";
    for (const Material3ds& material : make_night_scene().materials) {
        if (material.map.empty()) continue;
        const PackedFile* file = packed(assets, material.map);
        ASSERT_NE(file, nullptr) << material.map;
        RgbImage image;
        std::string error;
        ASSERT_TRUE(decode_bmp(file->bytes, &image, &error)) << error;
        // A power of two shares no bit with the number below it: 128 & 127 is 0, while 96 & 95
        // leaves 64.
        EXPECT_EQ(image.width & (image.width - 1), 0) << material.map;
        EXPECT_EQ(image.height & (image.height - 1), 0) << material.map;
    }
    AssetSet again;
    again.packed.push_back(model_header("father.mdl", 406, 606));
    make_night_assets(&again);
    // Equal sizes come first as a hard stop, because the loop indexes both sets by the count of
    // one.
    ASSERT_EQ(again.packed.size(), assets.packed.size());
    for (size_t i = 0; i < assets.packed.size(); ++i) EXPECT_EQ(again.packed[i].bytes, assets.packed[i].bytes) << i;
}

TEST(NightAssets, RefusesASceneThatWouldNotFitWithThreeFathers)
{
    // In this style the child process runs the test binary anew up to the death statement, instead
    // of going on from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AssetSet big;
    big.packed.push_back(model_header("father.mdl", 700, 600));
    // Three figures of 700 vertices make 2100 of the 2801, which leaves 701 for the rest. With the
    // 406 vertices used above the same sum is 1919 and fits into 2084.
    EXPECT_EXIT(make_night_assets(&big), testing::ExitedWithCode(1),
                "lightball.3ds: with the night part's additions 2801 vertices, room for 2084");
    AssetSet none;
    EXPECT_EXIT(make_night_assets(&none), testing::ExitedWithCode(1), "father model must be made before");
}

// An independent reader opens both scenes with the meshes, faces and lights
// ours finds (read as stored, without merging alike meshes).
TEST(NightAssets, IndependentReaderOpensBothScenes)
{
    ProcessResult found = run_process("/bin/sh", {"-c", "command -v assimp"});
    if (found.exit_code != 0) GTEST_SKIP() << "assimp is not installed (Debian package assimp-utils)";
    // The shell ends the path with a newline, which must not become part of the program name.
    std::string assimp = found.out.substr(0, found.out.find('\n'));
    TempDir dir;
    const struct {
        const char* file;
        Scene3ds scene;
    } scenes[] = {{"lightball.3ds", make_night_scene()}, {"sofa.3ds", make_sofa_scene()}};
    for (const auto& s : scenes) {
        dir.write(s.file, write_3ds(s.scene));
        // One set of roomy limits serves both scenes; only counts are compared, not whether a part
        // could hold them.
        auto ours = load_scene_file(dir.file(s.file), 10.0f, {64, 8192, 8192, 16, 100, 1024, 0});
        ProcessResult result = run_process(assimp, {"info", dir.file(s.file), "-r"});
        ASSERT_EQ(result.exit_code, 0) << s.file << result.out << result.err;
        EXPECT_EQ(assimp_info_value(result.out, "Meshes:"), std::to_string(ours->counts.mesh_count)) << s.file;
        EXPECT_EQ(assimp_info_value(result.out, "Faces:"), std::to_string(ours->counts.face_count)) << s.file;
        EXPECT_EQ(assimp_info_value(result.out, "Lights:"), std::to_string(ours->counts.light_count)) << s.file;
    }
}

}  // namespace
