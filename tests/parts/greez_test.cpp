// The greetings part: when the slides slide and switch, how often the
// lightning flashes, and the fade at the end, played on the real scene.
#include "archive/archive.h"
#include "parts/greez.h"
#include "platform/message_box.h"
#include "scene/scene.h"
#include "shell/frame.h"
#include "support/bmp_fixture.h"
#include "support/demo_assets.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GreezRules, SlideShiftsAtTheTurnOfEachPeriod)
{
    const struct {
        float t, shift;
    } cases[] = {
        {0.0f, -1.5f}, {0.25f, -0.75f}, {3.0f, 0.0f}, {5.5f, 0.0f}, {5.75f, -0.75f},
        {6.25f, -0.75f}, {11.8f, -0.9f}, {27.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(greez_slide_shift(c.t), c.shift, 1e-4f) << "t = " << c.t;
}

// One frame in n flashes; long frames flash every frame and never take a
// remainder by 0, however long or odd the frame time.
TEST(GreezRules, LightningDivisorFollowsTheFrameTime)
{
    const struct {
        float frame_seconds;
        int n;
    } cases[] = {
        {0.02f, 25}, {0.1f, 5}, {0.5f, 1}, {0.7f, 1}, {30.0f, 1}, {1e30f, 1}, {1e-12f, 1000000},
    };
    for (const auto& c : cases) EXPECT_EQ(greez_lightning_divisor(c.frame_seconds), c.n) << c.frame_seconds;
}

std::vector<unsigned char> stand_in_picture()
{
    BmpFixture bmp;
    bmp.width = bmp.height = 4;
    for (int p = 0; p < 16; ++p) bmp.pixels.insert(bmp.pixels.end(), {200, 100, 50});
    return encode_bmp_fixture(bmp);
}

// The part loaded from the demo's own data. The closing picture belongs to
// another part's data; where this build has none yet, a stand-in serves.
struct GreezPart : ::testing::Test {
    TempDir dir;
    ChangeDir cd{dir.path};
    Scene* scene = nullptr;

    void SetUp() override
    {
        platform_console_boxes(true);
        REQUIRE_GL(640, 480);
        std::string error;
        ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
        data_mount("Data");
        int handle = data_open(GREEZ_AFTER_SLIDES, "rb");
        if (handle >= 0) data_close(handle);
        else dir.write(GREEZ_AFTER_SLIDES, stand_in_picture());
        texture_count = 0;
        frame_time = 0.02f;
        greez_init();
        scene = greez_scene();
    }
    void TearDown() override { data_unmount(); }

    const Mesh& mesh(const char* name) { return scene->meshes[find_mesh(scene, name)]; }
};

TEST_F(GreezPart, PicturesFollowTheSixSecondPeriods)
{
    const struct {
        float t;
        const char* picture;
    } frames[] = {
        {3.0f, "greez1.bmp"}, {6.25f, "greez2.bmp"}, {11.8f, "greez2.bmp"}, {12.1f, "greez3.bmp"},
        {29.9f, "greez5.bmp"}, {31.0f, GREEZ_AFTER_SLIDES},
    };
    for (const auto& frame : frames) {
        greez_update(frame.t);
        const int picture = find_texture(frame.picture, false);
        EXPECT_EQ(scene->meshes[0].faces[0].overlay_texture, picture) << "blob at " << frame.t;
        EXPECT_EQ(mesh("wall").faces[1].overlay_texture, picture) << "wall at " << frame.t;
        EXPECT_EQ(mesh("beam").faces[0].texture, picture) << "beam at " << frame.t;
        EXPECT_EQ(scene->meshes[0].faces[0].overlay, 1);
    }
}

// Started in the middle of the section, the first frame already shows its
// period's slide.
TEST_F(GreezPart, FirstFrameLateInTheSectionShowsItsSlide)
{
    greez_update(19.0f);
    EXPECT_EQ(scene->meshes[0].faces[0].overlay_texture, find_texture("greez4.bmp", false));
}

// The slide slides along x on the wall as it comes in: half-way in, the
// same wall corner reads the picture 0.75 further along.
TEST_F(GreezPart, SlideShiftMovesTheProjection)
{
    const Vertex& corner = scene->vertices[mesh("wall").first_vertex];
    greez_update(3.0f);
    const float settled = corner.uv2[0];
    greez_update(6.25f);
    EXPECT_NEAR(corner.uv2[0] - settled, 0.75f, 1e-3f);
}

TEST_F(GreezPart, FadesToBlackFromSecond28)
{
    greez_update(27.0f);
    EXPECT_EQ(scene->camera->flash, 0.0f);
    greez_update(29.0f);
    EXPECT_FLOAT_EQ(scene->camera->flash, -0.5f);
    greez_update(31.0f);
    EXPECT_FLOAT_EQ(scene->camera->flash, -1.5f);
}

// About two flashes a second at 50 frames a second; every frame once
// frames take half a second or longer.
TEST_F(GreezPart, LightningFlashesTwiceASecond)
{
    int flashes = 0;
    for (int frame = 0; frame < 50 * 60; ++frame) {
        greez_update(1.0f);
        flashes += scene->lights[1].intensity == 20.0f;
    }
    EXPECT_GT(flashes, 90);
    EXPECT_LT(flashes, 150);
    for (float slow : {0.5f, 3.0f}) {
        frame_time = slow;
        greez_update(1.0f);
        EXPECT_EQ(scene->lights[1].intensity, 20.0f) << slow;
    }
}

}  // namespace
