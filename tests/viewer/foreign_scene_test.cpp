// karvel-view on scenes made elsewhere: no lights, no camera, maps in other
// formats or missing, and files that are no scene at all.
#include "datakit/bmp_writer.h"
#include "datakit/scene3ds/scene3ds.h"
#include "datakit/scene3ds/shapes.h"
#include "support/display.h"
#include "support/preload_files.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "render/camera_view.h"
#include "tga_image.h"
#include "viewer/orbit_camera.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

ProcessResult shot(const TempDir& dir, const std::string& scene, std::vector<std::string> words = {})
{
    for (const char* word : {"--shot", "1", "--size", "160x120", "--out", "shot.tga"}) words.push_back(word);
    words.push_back(scene);
    std::filesystem::remove(dir.file("shot.tga"));  // the viewer replaces no file
    return run_process(KARVEL_VIEW_BIN, words, {dir.path, {"KARVEL_UNATTENDED=yes"}, 120});
}

// The share of pixels that are not black.
double lit_share(const Tga& tga)
{
    int lit = 0;
    for (int y = 0; y < tga.height; ++y)
        for (int x = 0; x < tga.width; ++x) lit += !is_black(tga.pixel(x, y));
    return tga.width > 0 ? static_cast<double>(lit) / (tga.width * tga.height) : 0.0;
}

// A grey box 20 units wide; the camera (when there is one) 60 units in
// front of it, a light (when there is one) beside the camera.
Scene3ds grey_box(bool with_light, bool with_camera, const std::string& map = "")
{
    Scene3ds scene;
    scene.last_frame = 100;
    scene.materials = {material("Grey", 0.8f, 0.8f, 0.8f, map)};
    Mesh3ds box = box_mesh("Box", {20, 20, 20});
    paint(&box, "Grey");
    add_mesh(&scene, box, {0, 0, 0});
    if (with_light) add_light(&scene, "Lamp", {0, -70, 0}, 1, 1, 1);
    if (with_camera) add_camera(&scene, "Camera", {0, -60, 0}, {0, 0, 0}, 60.0f);
    return scene;
}

struct FitCase {
    const char* name;
    bool light;
    bool camera;
    std::vector<std::string> words;
};

// Without a light the headlight lights the box; without a camera, or with
// --orbit, the orbit camera puts it in the middle of the picture.
TEST(ViewerForeignScene, LightsAndFramesWhatTheFileLeavesOut)
{
    if (!have_display()) GTEST_SKIP() << "no X display";
    TempDir dir;
    write_preload_files(dir);
    const FitCase cases[] = {
        {"no light", false, true, {}},
        {"no camera", true, false, {}},
        {"neither", false, false, {}},
        {"orbit asked for", true, true, {"--orbit"}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(save_3ds(dir.file("box.3ds"), grey_box(c.light, c.camera), &error)) << error;
        const ProcessResult run = shot(dir, "box.3ds", c.words);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const Tga tga = read_tga(dir.read("shot.tga"));
        EXPECT_FALSE(is_black(tga.at(0.0f, 0.0f)));
        for (float corner : {-0.97f, 0.97f}) EXPECT_TRUE(is_black(tga.at(corner, corner)));
        EXPECT_GT(lit_share(tga), 0.05);
    }
}

// A map that cannot be read leaves its faces untextured, with a warning.
TEST(ViewerForeignScene, MapsThatCannotBeReadAreLeftOut)
{
    if (!have_display()) GTEST_SKIP() << "no X display";
    TempDir dir;
    write_preload_files(dir);
    dir.write("BROKEN.JPG", "no picture at all");
    struct Case {
        const char* map;
        const char* message;
    };
    const Case cases[] = {
        {"missing.png", "map missing.png: it is neither beside the scene nor in the data; drawn untextured"},
        {"broken.jpg", "map broken.jpg: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        std::string error;
        ASSERT_TRUE(save_3ds(dir.file("box.3ds"), grey_box(true, true, c.map), &error)) << error;
        const ProcessResult run = shot(dir, "box.3ds");
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(is_black(read_tga(dir.read("shot.tga")).at(0.0f, 0.0f)));
    }
}

// A map is found beside the scene whatever the case of its name and
// whatever folder the modeller's system kept in it.
TEST(ViewerForeignScene, MapsAreFoundBesideTheSceneInAnyCase)
{
    if (!have_display()) GTEST_SKIP() << "no X display";
    TempDir dir;
    write_preload_files(dir);
    std::filesystem::create_directory(dir.file("scenes"));
    RgbImage green = make_rgb_image(8, 8);
    for (size_t i = 0; i < green.rgb.size(); i += 3) green.rgb[i + 1] = 255;
    dir.write("scenes/Green.Bmp", encode_bmp_24(green));
    for (const char* map : {"GREEN.BMP", "C:\\MAPS\\GREEN.BMP"}) {
        SCOPED_TRACE(map);
        std::string error;
        ASSERT_TRUE(save_3ds(dir.file("scenes/box.3ds"), grey_box(true, true, map), &error)) << error;
        const ProcessResult run = shot(dir, "scenes/box.3ds");
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
        // Untextured, the grey box would have equal red and green.
        const std::array<int, 3> centre = read_tga(dir.read("shot.tga")).at(0.0f, 0.0f);
        EXPECT_GT(std::abs(centre[0] - centre[1]), 100) << centre[0] << " " << centre[1] << " " << centre[2];
    }
}

// A 2 x 2 red PNG.
const std::string red_png(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08"
    "\x02\x00\x00\x00\xfd\xd4\x9a\x73\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x44\x0c"
    "\x10\x0a\x00\x1f\xee\x03\xfd\x8b\x5f\x14\xd4\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    73);

// A PNG map made elsewhere shows its own colour on a white material, lit,
// not turned into its complement by the demo's highlight blend.
TEST(ViewerForeignScene, PngMapsShowTheirOwnColours)
{
    if (!have_display()) GTEST_SKIP() << "no X display";
    TempDir dir;
    write_preload_files(dir);
    dir.write("red.png", red_png);
    Scene3ds scene = grey_box(true, true, "RED.PNG");
    for (float& channel : scene.materials[0].diffuse) channel = 1.0f;
    std::string error;
    ASSERT_TRUE(save_3ds(dir.file("box.3ds"), scene, &error)) << error;
    const ProcessResult run = shot(dir, "box.3ds");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    const std::array<int, 3> centre = read_tga(dir.read("shot.tga")).at(0.0f, 0.0f);
    EXPECT_GT(centre[0], 100) << centre[0] << " " << centre[1] << " " << centre[2];
    EXPECT_LT(centre[1] + centre[2], 30) << centre[0] << " " << centre[1] << " " << centre[2];
}

// Refused before a window opens: no display needed.
TEST(ViewerForeignScene, RefusesFilesThatAreNoScene)
{
    TempDir dir;
    dir.write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20));
    std::string random;
    unsigned state = 99;
    for (int i = 0; i < 2000; ++i) random += static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    dir.write("random.3ds", random);
    dir.write("cut.3ds", std::string("\x4d\x4d\x00\x10\x00\x00\x02\x00", 8));
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"picture.png", "picture.png: it is no 3DS file: it starts with 89 50, not 4D 4D"},
        {"random.3ds", "random.3ds: it is no 3DS file"},
        {"cut.3ds", "cut.3ds: it is no whole 3DS file: its main chunk says 4096 bytes, the file has 8"},
    };
    for (const Case& c : cases) {
        const ProcessResult run =
            run_process(KARVEL_VIEW_BIN, {c.file}, {dir.path, {"DISPLAY=", "KARVEL_UNATTENDED=yes"}, 30});
        EXPECT_EQ(run.exit_code, 1) << c.file;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.file << ": " << run.err;
    }
}

// Every 3DS sample of Debian's assimp-testmodels comes out as a picture
// with something in it, its JPEG and PNG maps read.
TEST(ViewerForeignScene, SamplesOfOtherModellersShowSomething)
{
    if (!have_display()) GTEST_SKIP() << "no X display";
    const std::filesystem::path samples = "/usr/share/assimp/models/3DS";
    if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "assimp-testmodels is not installed";
    TempDir dir;
    write_preload_files(dir);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(samples)) {
        std::string extension = entry.path().extension().string();
        if (extension != ".3ds" && extension != ".3DS") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        const ProcessResult run = shot(dir, entry.path().string());
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_GT(lit_share(read_tga(dir.read("shot.tga"))), 0.01);
        // The samples' own maps are there, except one the package leaves out.
        if (run.err.find("warning: map") != std::string::npos) {
            EXPECT_NE(run.err.find("map BERETTA_.JPG: it is neither"), std::string::npos) << run.err;
        }
    }
    EXPECT_GE(count, 9);
}

}  // namespace

namespace {

// However the mouse turned it, the orbit camera looks straight at the
// centre (the middle of the picture, in front of the eye) from its distance.
TEST(OrbitCamera, LooksAtTheCentreFromEveryAngle)
{
    const Orbit start = {{3.0f, -5.0f, 80.0f}, 40.0f, 0.6f, -0.35f, 130.0f};
    const struct {
        int dx, dy, wheel;
    } moves[] = {{0, 0, 0}, {300, 0, 0}, {-450, 120, 2}, {0, -10000, -3}, {75, 10000, 0}};
    for (const auto& m : moves) {
        Orbit orbit = start;
        orbit_drag(&orbit, m.dx, m.dy);
        orbit_zoom(&orbit, m.wheel);
        Camera camera = {};
        place_orbit_camera(&orbit, &camera);
        ASSERT_TRUE(camera_drawable(&camera)) << m.dx << " " << m.dy;
        const ViewTransform view = camera_view(&camera, 640, 480);
        const vec3 centre = view_point(&view, orbit.center);
        EXPECT_NEAR(centre.x, 0.0f, 1e-4f) << m.dx << " " << m.dy;
        EXPECT_NEAR(centre.y, 0.0f, 1e-4f) << m.dx << " " << m.dy;
        EXPECT_NEAR(centre.z * view.zmax, -orbit.distance, 1e-2f * orbit.distance) << m.dx << " " << m.dy;
    }
}

}  // namespace
