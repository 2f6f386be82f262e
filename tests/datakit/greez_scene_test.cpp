// The projector room as the data kit writes it: the demo's reader loads it
// into the greez part's own records with the shapes the part relies on,
// the kit refuses rooms the part could not play, the slides carry their
// text inside a black edge, and an independent reader opens the file.
#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/greez_scene.h"
#include "datakit/scenes/room_walls.h"
#include "datakit/scenes/scene_fit_check.h"
#include "parts/greez.h"
#include "support/process.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const SceneCapacity greez_room = {GREEZ_MESHES, GREEZ_FACES, GREEZ_VERTICES, GREEZ_LIGHTS,
                                  GREEZ_CAMERA_KEYS, GREEZ_OBJECT_KEYS, 0};

struct GreezScene : ::testing::Test {
    TempDir dir;
    std::unique_ptr<SceneStorage> load(const Scene3ds& scene)
    {
        std::string error;
        EXPECT_TRUE(save_3ds(dir.file("greez.3ds"), scene, &error)) << error;
        return load_scene_file(dir.file("greez.3ds"), 30.0f, greez_room);
    }
};

float distance(vec3 a, vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

const Mesh& mesh_named(const Scene& scene, const char* name) { return scene.meshes[find_mesh(&scene, name)]; }

TEST_F(GreezScene, LoadsIntoThePartsRecordsInTheShapesThePartUses)
{
    const Scene3ds authored = make_greez_scene();
    EXPECT_EQ(greez_scene_problem(authored), "");
    auto loaded = load(authored);
    const Scene& scene = loaded->scene;
    ASSERT_EQ(scene.light_count, 2);

    // The blob: its rest directions (p - (0, 0, 200)) / 100 are unit vectors.
    const Mesh& blob = scene.meshes[0];
    EXPECT_EQ(blob.first_vertex, 0);
    for (int i = 0; i < blob.vertex_count; ++i)
        ASSERT_NEAR(distance(scene.vertices[i].position, {0, 0, 200}), 100.0f, 0.01f) << "blob vertex " << i;

    // The wall's first four vertices span all of it, in the plane z = 0
    // behind the blob.
    const Mesh& wall = mesh_named(scene, "wall");
    const Vertex* w = scene.vertices + wall.first_vertex;
    float low_x = w[0].position.x, high_x = low_x, low_y = w[0].position.y, high_y = low_y;
    for (int i = 0; i < 4; ++i) {
        low_x = std::min(low_x, w[i].position.x), high_x = std::max(high_x, w[i].position.x);
        low_y = std::min(low_y, w[i].position.y), high_y = std::max(high_y, w[i].position.y);
    }
    for (int i = 0; i < wall.vertex_count; ++i) {
        EXPECT_NEAR(w[i].position.z, 0.0f, 0.01f);
        EXPECT_TRUE(w[i].position.x >= low_x && w[i].position.x <= high_x && w[i].position.y >= low_y &&
                    w[i].position.y <= high_y);
    }
    EXPECT_GT(high_x - low_x, 400.0f);

    // The beam: its first half rings the projector (light 0), its second
    // half lies at the wall.
    const Mesh& beam = mesh_named(scene, "beam");
    ASSERT_EQ(beam.vertex_count % 2, 0);
    const int h = beam.vertex_count / 2;
    for (int j = 0; j < h; ++j) {
        EXPECT_LT(distance(scene.vertices[beam.first_vertex + j].position, scene.lights[0].position), 40.0f);
        EXPECT_NEAR(scene.vertices[beam.first_vertex + h + j].position.z, 0.0f, 5.0f);
    }
    EXPECT_GE(mesh_named(scene, "shadow").vertex_count, blob.vertex_count);
}

TEST_F(GreezScene, RefusesRoomsThePartCannotPlay)
{
    struct Case {
        const char* what;
        std::function<void(Scene3ds*)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"more vertices than the part holds",
         [](Scene3ds* s) {
             Mesh3ds extra;
             extra.name = "extra";
             extra.vertices.assign(800, {0, 0, 0});
             extra.vertices[1] = {1, 0, 0}, extra.vertices[2] = {0, 1, 0};
             extra.faces = {{0, 1, 2}};
             add_mesh(s, extra, {0, 0, 0});
         },
         "greez.3ds needs 1580 vertices; its part holds 1296"},
        {"no lightning", [](Scene3ds* s) { s->lights.pop_back(); }, "two lights"},
        {"a shadow smaller than the blob",
         [](Scene3ds* s) { s->meshes[authored_mesh(*s, "shadow")] = seamless_sphere_mesh("shadow", 100, 8, 8); },
         "fewer than the blob's 200"},
        {"the wall first", [](Scene3ds* s) { std::swap(s->meshes[0], s->meshes[1]); }, "the first mesh must be the blob"},
        {"beam rings of different sizes",
         [](Scene3ds* s) { s->meshes[authored_mesh(*s, "beam")].vertices.push_back({0, 0, 0}); }, "two rings"},
    };
    for (const Case& c : cases) {
        Scene3ds scene = make_greez_scene();
        c.spoil(&scene);
        EXPECT_NE(greez_scene_problem(scene).find(c.message), std::string::npos)
            << c.what << ": " << greez_scene_problem(scene);
    }
}

// The projection clamps outside the picture: its edge must be black, or
// the edge colour would smear across the room. The lettering is there.
TEST_F(GreezScene, SlidesHaveTheirTextInsideABlackEdge)
{
    for (const SlideText& text : greez_slide_texts) {
        const RgbImage slide = draw_greez_slide(text);
        ASSERT_EQ(slide.width, 256);
        ASSERT_EQ(slide.height, 256);
        int bright = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const unsigned char* p = &slide.rgb[(static_cast<size_t>(y) * 256 + x) * 3];
                const bool edge = std::min({x, y, 255 - x, 255 - y}) == 0;
                if (edge) {
                    ASSERT_EQ(p[0] + p[1] + p[2], 0) << text.names << " at " << x << ", " << y;
                }
                if (p[0] > 230 && p[1] > 220) ++bright;
            }
        EXPECT_GT(bright, 300) << text.names;
    }
}

// Where a slide's names are inked: the rows and the columns that differ
// from the same slide without them.
struct InkBox {
    int top = 256, bottom = -1, left = 256, right = -1;
};

InkBox names_ink(const SlideText& text)
{
    const RgbImage with = draw_greez_slide(text), without = draw_greez_slide({text.above, " ", text.below, text.above_right});
    InkBox box;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const size_t at = (static_cast<size_t>(y) * 256 + x) * 3;
            if (std::equal(&with.rgb[at], &with.rgb[at + 3], &without.rgb[at])) continue;
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        }
    return box;
}

// The blob and its shadow sweep over the middle of the projected slide;
// the names stand in the band below their reach, inside the frame, and
// short names fill the band's height.
TEST_F(GreezScene, NamesStandLargeBelowTheBlobsReach)
{
    for (const SlideText& text : greez_slide_texts) {
        const InkBox box = names_ink(text);
        EXPECT_GE(box.top, GREEZ_SLIDE_CLEAR_TOP) << text.names;
        EXPECT_LT(box.bottom, 256 - GREEZ_SLIDE_FRAME) << text.names;
        EXPECT_GT(box.left, GREEZ_SLIDE_FRAME + 1) << text.names;
        EXPECT_LT(box.right, 256 - GREEZ_SLIDE_FRAME - 2) << text.names;
        EXPECT_GE(box.bottom - box.top, 22) << text.names;
    }
    for (int slide : {0, 1, 3}) {
        const InkBox box = names_ink(greez_slide_texts[slide]);
        EXPECT_GE(box.bottom - box.top, 44) << greez_slide_texts[slide].names;
    }
}

TEST_F(GreezScene, TwoBuildsWriteTheSameBytes)
{
    EXPECT_EQ(write_3ds(make_greez_scene()), write_3ds(make_greez_scene()));
    EXPECT_EQ(encode_bmp_24(draw_rubble_wall()), encode_bmp_24(draw_rubble_wall()));
    EXPECT_EQ(encode_bmp_24(draw_greez_slide(greez_slide_texts[0])),
              encode_bmp_24(draw_greez_slide(greez_slide_texts[0])));
}

TEST_F(GreezScene, IndependentReaderFindsOurCounts)
{
    ProcessResult found = run_process("/bin/sh", {"-c", "command -v assimp"});
    if (found.exit_code != 0) GTEST_SKIP() << "assimp is not installed (Debian package assimp-utils)";
    const Scene3ds authored = make_greez_scene();
    auto loaded = load(authored);
    ProcessResult result =
        run_process(found.out.substr(0, found.out.find('\n')), {"info", dir.file("greez.3ds"), "-r"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Meshes:             " + std::to_string(loaded->scene.mesh_count)), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Faces:              " + std::to_string(loaded->counts.face_count)), std::string::npos)
        << result.out;
}

}  // namespace
