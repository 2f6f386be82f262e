// karvel-view: a scene written by the data kit comes out of a headless shot
// as the demo draws it, its command line refuses what does not fit, and
// its keys move through the animation.
#include "datakit/scene3ds/scene3ds.h"
#include "datakit/scene3ds/shapes.h"
#include "platform/events.h"
#include "support/demo_process.h"
#include "support/preload_files.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "tga_image.h"
#include "viewer/playback.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A red box 20 units wide in front of a camera 50 units away, lit from
// behind the camera; by frame 100 (the end of the default 10 seconds) the
// camera has moved 25 units to the right, so the box shows on the left.
Scene3ds box_scene()
{
    // Builds the scene entirely through the data kit's own calls, so the shots also cover what
    // save_3ds writes. Frame 0 holds the positions given to add_mesh and add_camera; the keys
    // pushed below add frame 100.
    Scene3ds scene;
    scene.last_frame = 100;
    scene.materials = {material("Red", 1.0f, 0.0f, 0.0f)};
    Mesh3ds box = box_mesh("Box", {20, 20, 20});
    paint(&box, "Red");
    add_mesh(&scene, box, {0, 0, 0});
    add_light(&scene, "Lamp", {0, -60, 0}, 1, 1, 1);
    CameraNode3ds& camera = add_camera(&scene, "Camera", {0, -50, 0}, {0, 0, 0}, 60.0f);
    // Eye and target both move by 25, so the view direction stays (0, 50, 0). The box slides
    // across the picture without the camera turning. Moving the eye alone would keep the box in
    // the middle and spoil the second shot case.
    camera.positions.push_back(vector_key(100, {25, -50, 0}));
    camera.targets.push_back(vector_key(100, {25, 0, 0}));
    return scene;
}

// Wide limits rather than pure (255, 0, 0), since the lighting decides how bright the face comes
// out: (200, 10, 10) passes, (180, 0, 0) does not.
bool is_red(const std::array<int, 3>& c) { return c[0] > 180 && c[1] < 40 && c[2] < 40; }

// One shot and the points to probe in it. The time is text because it goes straight onto the
// command line after --shot; the points are device coordinates for Tga::at, from -1 to 1 with y
// up.
struct ShotCase {
    const char* time;
    std::vector<std::array<float, 2>> red;
    std::vector<std::array<float, 2>> black;
};

TEST(ViewerShot, ShowsTheSceneAtTheGivenTime)
{
    // The viewer has to draw for this test, so without a display it is skipped rather than failed.
    if (!have_display()) GTEST_SKIP() << "no X display";
    TempDir dir;
    write_preload_files(dir);
    std::string error;
    // An ASSERT, because without the scene file each run below would fail for a reason that has
    // nothing to do with the picture.
    ASSERT_TRUE(save_3ds(dir.file("box.3ds"), box_scene(), &error)) << error;
    // Probed in each shot: neither box position reaches the corners, so the background must be
    // black there.
    const std::vector<std::array<float, 2>> corners = {{-0.98f, -0.98f}, {0.98f, -0.98f}, {-0.98f, 0.98f},
                                                       {0.98f, 0.98f}};
    // The two cases contradict each other on purpose: (0, 0) is red at 0 seconds and black at 10,
    // while (-0.7, 0) is black at 0 and red at 10. A viewer that ignored --shot's time would fail
    // one of them. When changing the scene, keep such points.
    const ShotCase cases[] = {
        {"0", {{0.0f, 0.0f}, {0.25f, 0.25f}, {-0.25f, -0.25f}}, {{-0.7f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.7f}}},
        {"10", {{-0.7f, 0.0f}, {-0.6f, 0.25f}}, {{0.0f, 0.0f}, {0.5f, 0.0f}}},
    };
    for (const ShotCase& c : cases) {
        std::filesystem::remove(dir.file("shot.tga"));  // the viewer replaces no file
        ProcessResult run = run_process(KARVEL_VIEW_BIN, {"--shot", c.time, "--size", "320x240", "--out", "shot.tga",
                                                          "box.3ds"},
                                        {dir.path, {"KARVEL_UNATTENDED=yes"}, 120});
        // Stops here on failure, since there would be no picture to read; the viewer's own error
        // output goes into the message.
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const Tga tga = read_tga(dir.read("shot.tga"));
        // 18 header bytes and three bytes per pixel make 230418. This must be an ASSERT before the
        // pixel checks: Tga::pixel indexes the bytes without a bounds check, and a picture cut
        // short would be read past its end.
        ASSERT_EQ(tga.bytes.size(), 18u + 320u * 240u * 3u);
        EXPECT_EQ(tga.width, 320);
        EXPECT_EQ(tga.height, 240);
        EXPECT_EQ(tga.bits, 24);
        // At 320x240 the point (0.25, 0.25) is pixel (200, 150): 1.25 / 2 * 320 and 1.25 / 2 *
        // 240.
        for (const auto& [x, y] : c.red) EXPECT_PRED1(is_red, tga.at(x, y)) << "t " << c.time << " at " << x << ", " << y;
        for (const auto& [x, y] : c.black) EXPECT_PRED1(is_black, tga.at(x, y)) << "t " << c.time << " at " << x << ", " << y;
        for (const auto& [x, y] : corners) EXPECT_PRED1(is_black, tga.at(x, y)) << "corner " << x << ", " << y;
    }
}

// One command line that must be turned down. The name only labels failures; the message needs to
// be just a part of the error output, so a case can leave out wording it does not care about.
struct RefusedCase {
    const char* name;
    std::vector<std::string> words;
    const char* message;
    // The value 1 also stands for an output file that exists already.
    int exit_code = 2;  // a usage error; 1 for input that is not there
};

// The test creates only keep.tga, no a.3ds. The cases naming a.3ds therefore also fix the order of
// the checks: bad options and a taken output name must be reported before the missing scene is.
// The 17 frames from 0 to 16 are one more than the limit.
const RefusedCase refused_cases[] = {
    {"no_scene", {}, "no scene file given"},
    {"two_scenes", {"a.3ds", "b.3ds"}, "one scene file only, not also b.3ds"},
    {"size_not_by_eight", {"--size", "641x480", "a.3ds"}, "--size wants WxH with multiples of 8"},
    {"size_with_junk", {"--size", "640x480x32", "a.3ds"}, "--size wants WxH"},
    {"shot_without_out", {"--shot", "1", "a.3ds"}, "--shot and --out go together"},
    {"shot_not_a_time", {"--shot", "soon", "--out", "a.tga", "a.3ds"}, "--shot wants a number of at least 0, not soon"},
    {"negative_shot_time", {"--shot", "-1", "--out", "a.tga", "a.3ds"}, "--shot wants a number of at least 0"},
    {"option_without_value", {"a.3ds", "--length"}, "--length wants a number of at least 0.001, not nothing"},
    {"unknown_option", {"--fast", "1", "a.3ds"}, "unknown option --fast"},
    {"missing_file", {"missing.3ds"}, "no scene file missing.3ds here or in Data", 1},
    {"unknown_model", {"--model", "nobody.mdl"}, "no model file nobody.mdl here or in Data", 1},
    {"model_and_scene", {"--model", "messiah.mdl", "a.3ds"}, "a scene file or --model, not both: a.3ds"},
    {"sheet_without_out", {"--model", "messiah.mdl", "--sheet", "0,1"}, "--sheet and --out go together"},
    {"sheet_with_gap", {"--model", "messiah.mdl", "--sheet", "0,,3", "--out", "a.tga"}, "--sheet wants 1 to 16 frame"},
    {"sheet_trailing_comma", {"--model", "messiah.mdl", "--sheet", "0,3,", "--out", "a.tga"}, "--sheet wants"},
    {"sheet_negative", {"--model", "messiah.mdl", "--sheet", "-2", "--out", "a.tga"}, "--sheet wants"},
    {"sheet_of_17", {"--model", "m.mdl", "--sheet", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "--out", "a.tga"},
     "--sheet wants 1 to 16"},
    {"frames_backwards", {"--model", "messiah.mdl", "--frames", "45-40"}, "--frames wants FIRST-LAST"},
    {"frames_one_number", {"--model", "messiah.mdl", "--frames", "45"}, "--frames wants FIRST-LAST"},
    {"sheet_for_scene", {"--sheet", "0", "a.3ds"}, "--frames and --sheet go with --model"},
    {"shot_of_model", {"--model", "messiah.mdl", "--shot", "1", "--out", "a.tga"}, "--shot is for scene files"},
    {"shot_over_a_file", {"--shot", "1", "--out", "keep.tga", "a.3ds"}, "keep.tga exists already; it is never replaced",
     1},
    {"sheet_over_a_file", {"--model", "messiah.mdl", "--sheet", "0", "--out", "keep.tga"},
     "keep.tga exists already; it is never replaced", 1},
};

// Refused before any window opens: no display needed.
TEST(ViewerCommandLine, RefusesWhatDoesNotFit)
{
    TempDir dir;
    dir.write("keep.tga", "an earlier picture");
    for (const RefusedCase& c : refused_cases) {
        ProcessResult run = run_process(KARVEL_VIEW_BIN, c.words, {dir.path, {"DISPLAY="}, 30});
        // EXPECT rather than ASSERT here and below, so one wrong case does not hide the ones after
        // it.
        EXPECT_EQ(run.exit_code, c.exit_code) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        // Only usage errors are required to show the usage text; for exit code 1 nothing is
        // checked about it.
        if (c.exit_code == 2) {
            EXPECT_NE(run.err.find("usage: karvel-view"), std::string::npos) << c.name;
        }
    }
    // The message alone would not prove the file was left alone, so its contents are compared
    // after the whole table has run.
    EXPECT_EQ(dir.read("keep.tga"), "an earlier picture");
}

// Keys pressed in order on an animation playing at 5 seconds, and the state expected after the
// last one. For example two KEY_LEFT give 5 - 2 * 0.1 = 4.8 and two KEY_PAGE_UP give 5 - 2 * 1 =
// 3. The arrow keys pause; Home, End and the page keys leave the paused state as it was.
struct KeyCase {
    const char* name;
    std::vector<int> keys;
    float time;
    bool paused;
};

// 10 seconds at 10 key frames per second, starting 5 seconds in.
const KeyCase key_cases[] = {
    {"space_pauses", {KEY_SPACE}, 5.0f, true},
    {"space_twice_plays_on", {KEY_SPACE, KEY_SPACE}, 5.0f, false},
    {"right_steps_one_frame_and_pauses", {KEY_RIGHT}, 5.1f, true},
    {"left_steps_back", {KEY_LEFT, KEY_LEFT}, 4.8f, true},
    {"end", {KEY_END}, 10.0f, false},
    {"home", {KEY_HOME}, 0.0f, false},
    {"page_down_jumps_a_tenth", {KEY_PAGE_DOWN}, 6.0f, false},
    {"page_up_jumps_back", {KEY_PAGE_UP, KEY_PAGE_UP}, 3.0f, false},
    {"never_before_the_start", {KEY_HOME, KEY_LEFT, KEY_PAGE_UP}, 0.0f, true},
    {"never_past_the_end", {KEY_END, KEY_RIGHT, KEY_PAGE_DOWN}, 10.0f, true},
};

TEST(ViewerKeys, MoveThroughTheAnimation)
{
    for (const KeyCase& c : key_cases) {
        // A fresh playback per case, so no case inherits the time or the pause of the one before.
        Playback playback = start_playback(10.0f, 10.0f);
        playback.time = 5.0f;
        // Keys that only move or pause are handled inside the playback and must ask nothing of the
        // caller.
        for (int key : c.keys) EXPECT_EQ(playback_key(&playback, key), PLAYBACK_NONE) << c.name;
        // A tolerance is needed because steps of 0.1 are not exact in a float.
        EXPECT_NEAR(playback.time, c.time, 1e-5f) << c.name;
        EXPECT_EQ(playback.paused, c.paused) << c.name;
    }
    Playback playback = start_playback(10.0f, 10.0f);
    // These three keys change nothing checked here; they are requests handed back for the caller
    // to carry out.
    EXPECT_EQ(playback_key(&playback, KEY_ESCAPE), PLAYBACK_QUIT);
    EXPECT_EQ(playback_key(&playback, KEY_RETURN), PLAYBACK_SCREENSHOT);
    EXPECT_EQ(playback_key(&playback, 's'), PLAYBACK_STATISTICS);
}

TEST(ViewerKeys, PlayingLoopsAndPausedStandsStill)
{
    // A key frame rate of 0 cannot give a step of one frame, so a fixed 0.1 seconds is expected
    // instead.
    Playback playback = start_playback(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(playback.step, 0.1f) << "no key frame rate";
    playback_advance(&playback, 9.5f);
    // 9.5 + 1.0 is 10.5, past the end of the 10 seconds: the time must wrap to 0.5, keeping the
    // overshoot rather than restarting at 0.
    playback_advance(&playback, 1.0f);
    EXPECT_NEAR(playback.time, 0.5f, 1e-5f);
    playback_key(&playback, KEY_SPACE);
    // While paused these 3 seconds must be dropped; otherwise the time would be 3.5.
    playback_advance(&playback, 3.0f);
    EXPECT_NEAR(playback.time, 0.5f, 1e-5f);
}

}  // namespace
