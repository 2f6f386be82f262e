/*
 * Renders small scenes and reads colour and depth back to check how faces are culled, blended,
 * highlighted and counted. The first two tests call a single function with numbers; the rest share
 * a fixture that holds a scene and a render step which also checks the GL state left behind. A
 * test fills the scene, renders, and then reads the frame and the global face_counter, which the
 * next render overwrites. The blend and count tests take their rows from tables, one gtest case
 * per row.
 */
#include "render/faces.h"
#include "render/render_scene.h"

#include "../animation/named_case.h"
#include "gl_checks.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(BackFaceTest, OnlyFacesClockwiseFromTheEyePass)
{
    // The eye is at the origin, looking along -z. The rows follow the sign of p0 . (p1 x p2): 8
    // for the first, which passes, -8 for the next two, and 0 for the last four. Zero must not
    // pass, which covers faces without area and faces seen edge-on.
    const struct {
        const char* name;
        vec3 p0, p1, p2;
        bool passes;
    } cases[] = {
        {"clockwise in front", {-1, -1, -2}, {-1, 1, -2}, {1, 1, -2}, true},
        {"counter-clockwise in front", {-1, -1, -2}, {1, 1, -2}, {-1, 1, -2}, false},
        {"clockwise seen from behind the eye", {-1, -1, 2}, {-1, 1, 2}, {1, 1, 2}, false},
        {"two equal corners", {-1, -1, -2}, {-1, -1, -2}, {1, 1, -2}, false},
        {"corners in a line", {-1, -1, -2}, {0, 0, -2}, {1, 1, -2}, false},
        {"first corner in the eye", {0, 0, 0}, {-1, 1, -2}, {1, 1, -2}, false},
        {"edge-on through the eye", {0, -1, -1}, {0, 1, -1}, {0, 1, -3}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(faces_camera(c.p0, c.p1, c.p2), c.passes) << c.name;
}

// The sum is divided by three before the cap: (3, 0, 0) gives 1, where capping each channel first
// would give a third. Negative channels count as 0, so (0.6, 0.3, -0.2) gives 0.9 / 3 = 0.3.
TEST(HighlightLevel, MeanOfThePositivePartsAtMostOne)
{
    EXPECT_FLOAT_EQ(highlight_level(0.6f, 0.3f, -0.2f), 0.3f);
    EXPECT_FLOAT_EQ(highlight_level(1.5f, 1.5f, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(highlight_level(3.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(highlight_level(-1.0f, -2.0f, 0.0f), 0.0f);
}

// gtest makes a new fixture for each test, so the scene starts empty; a test that loops over
// several scenes has to reset it itself.
struct Faces : testing::Test {
    TestScene s;
    void SetUp() override { alloc_render_buffers(); }
    void render(bool use_camera = false)
    {
        render_scene(s.finish(), false, 0.0f, use_camera);
        expect_default_gl_state();
    }
};

// Red of the expected colours, with 0.25 * 0.5 = 0.125 coming from the front quad: normal 0.125 +
// 0.5 * 0.5 = 0.375, additive 0.5 + 0.125 = 0.625, subtractive 0.5 * (1 - 0.125) = 0.4375.
struct BlendCase {
    const char* name;
    int flags;
    Rgb inside;         // at device (0.25, -0.25), inside the front quad
    bool writes_depth;
    bool wire;          // the quad's bottom edge shows the face colour, its inside stays
};

std::ostream& operator<<(std::ostream& os, const BlendCase& c) { return os << c.name; }

// Colour (0.25, 0.5, 1) at alpha 0.5 over grey 0.5.
const BlendCase blend_cases[] = {
    {"normal", 0, rgb_of(0.375f, 0.5f, 0.75f), true, false},
    {"additive", 1, rgb_of(0.625f, 0.75f, 1.0f), false, false},
    {"subtractive", 2, rgb_of(0.4375f, 0.375f, 0.25f), false, false},
    {"three_is_normal", 3, rgb_of(0.375f, 0.5f, 0.75f), true, false},
    {"wire_frame", 4, rgb_of(0.5f, 0.5f, 0.5f), false, true},
};

// Faces is already a testing::Test, so the parameter comes in through the interface alone;
// TestWithParam would bring a second Test base.
struct BlendModes : Faces, testing::WithParamInterface<BlendCase> {};

TEST_P(BlendModes, ColourAndDepthOverAGreyFace)
{
    REQUIRE_GL(640, 480);
    const BlendCase& c = GetParam();
    Face grey = plain_face();
    grey.color[0] = grey.color[1] = grey.color[2] = 0.5f;
    add_quad(&s, -1, -1, 1, 1, -0.8f, grey);
    Face front = plain_face();
    front.color[0] = 0.25f, front.color[1] = 0.5f, front.color[2] = 1.0f;
    front.alpha = 0.5f;
    front.flags = static_cast<flag>(c.flags);
    add_quad(&s, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, front);
    render();
    EXPECT_PRED3(near_rgb, pixel_at(0.25f, -0.25f), c.inside, 3);
    // Only a face that writes depth replaces the -0.8 of the grey quad with its own -0.5.
    EXPECT_NEAR(depth_at(0.25f, -0.25f), depth_of(c.writes_depth ? -0.5f : -0.8f), 1e-5f);
    if (c.wire) {
        // The edge at -0.5 falls on pixel row 120. Rows 116 to 123 are searched, so the line may
        // be rasterized a little to either side.
        std::vector<unsigned char> column = read_back_buffer(device_to_pixel(0.25f, 640), 116, 1, 8);
        bool edge = false;
        for (size_t i = 0; i < column.size(); i += 4)
            edge = edge || near_rgb({column[i], column[i + 1], column[i + 2]}, rgb_of(0.375f, 0.5f, 0.75f), 3);
        EXPECT_TRUE(edge) << "the bottom edge shows the wire";
    }
    // Two quads are four triangles; the wire quad is drawn but not counted, which leaves the two
    // of the grey one.
    EXPECT_EQ(face_counter, c.wire ? 2 : 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendModes, testing::ValuesIn(blend_cases), case_name<BlendCase>);

// One triangle and what the render should make of it. The rows name their members, which must stay
// in the order declared here; count and drawn have no useful default, so the rows give both.
struct CountCase {
    const char* name;
    int flags = 0;
    float alpha = 1.0f;
    flag two_sided = 0;
    flag lit = 0;
    flag overlay = 0;
    int overlay_texture = -1;
    bool back = false;         // corners counter-clockwise on the screen
    bool degenerate = false;   // two equal corners
    int scene_flags = 0;
    float fade = 1.0f;
    int count;
    bool drawn;                // anything shows on the black frame
};

std::ostream& operator<<(std::ostream& os, const CountCase& c) { return os << c.name; }

// Counting and showing are separate: a two-sided face without area counts 1 and shows nothing, and
// a wire back face shows but counts 0. Flag 16 asks for the light pass from the face or from the
// scene, but adds a pass only to a lit face. Flags 5 are additive and wire together, and such a
// back face is culled.
const CountCase count_cases[] = {
    {.name = "front_face", .count = 1, .drawn = true},
    {.name = "back_face_culled", .back = true, .count = 0, .drawn = false},
    {.name = "two_sided_back_face", .two_sided = 1, .back = true, .count = 1, .drawn = true},
    {.name = "translucent_back_face_still_culled", .alpha = 0.999f, .back = true, .count = 0, .drawn = false},
    {.name = "wire_back_face_drawn_uncounted", .flags = 4, .back = true, .count = 0, .drawn = true},
    {.name = "additive_wire_back_face_culled", .flags = 5, .back = true, .count = 0, .drawn = false},
    {.name = "degenerate_face_culled", .degenerate = true, .count = 0, .drawn = false},
    {.name = "degenerate_two_sided_counted", .two_sided = 1, .degenerate = true, .count = 1, .drawn = false},
    {.name = "overlay_pass", .overlay = 1, .overlay_texture = 901, .count = 2, .drawn = true},
    {.name = "overlay_without_texture", .overlay = 1, .count = 1, .drawn = true},
    {.name = "light_pass_by_face_flag", .flags = 16, .lit = 1, .count = 2, .drawn = true},
    {.name = "light_pass_by_scene_flag", .lit = 1, .scene_flags = 16, .count = 2, .drawn = true},
    {.name = "light_pass_flag_on_unlit_face", .flags = 16, .count = 1, .drawn = true},
    {.name = "texture_blend_highlight_adds_no_pass", .lit = 1, .count = 1, .drawn = true},
    {.name = "camera_fade_zero", .fade = 0.0f, .count = 0, .drawn = false},
    {.name = "alpha_zero", .alpha = 0.0f, .count = 0, .drawn = false},
};

struct FaceCounter : Faces, testing::WithParamInterface<CountCase> {};

// Relies on a black background; alpha is ignored, since it may be set where nothing was drawn.
bool anything_drawn()
{
    std::vector<unsigned char> frame = read_back_buffer(0, 0, 640, 480);
    for (size_t i = 0; i < frame.size(); i += 4)
        if (frame[i] || frame[i + 1] || frame[i + 2]) return true;
    return false;
}

TEST_P(FaceCounter, CountsTrianglePassesOfTheRender)
{
    REQUIRE_GL(640, 480);
    const CountCase& c = GetParam();
    const unsigned char white[4][3] = {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}};
    make_test_texture(901, white);
    Face face = plain_face();
    face.flags = static_cast<flag>(c.flags);
    face.alpha = c.alpha;
    face.two_sided = c.two_sided;
    face.lit = c.lit;
    face.overlay = c.overlay;
    face.overlay_texture = c.overlay_texture;
    // Clockwise from the eye, so it passes culling as it stands. Swapping the last two corners
    // turns it round, and moving the second onto the first leaves it no area.
    float corners[3][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    if (c.back) std::swap(corners[1], corners[2]);
    if (c.degenerate) corners[1][0] = corners[0][0], corners[1][1] = corners[0][1];
    add_triangle(&s, corners, -0.5f, face);
    s.scene.face_flags = static_cast<flag>(c.scene_flags);
    s.camera.fade = c.fade;
    // No row expects 99, so a render that failed to set the counter would be noticed even where
    // the count is 0.
    face_counter = 99;
    render();
    EXPECT_EQ(face_counter, c.count);
    EXPECT_EQ(anything_drawn(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, FaceCounter, testing::ValuesIn(count_cases), case_name<CountCase>);

TEST_F(Faces, LitTexturedFacesGetExactlyOneOfTheTwoHighlights)
{
    REQUIRE_GL(640, 480);
    const unsigned char grey[4][3] = {{128, 128, 128}, {128, 128, 128}, {128, 128, 128}, {128, 128, 128}};
    make_test_texture(902, grey);
    const float red_highlight[3] = {0.6f, 0.0f, 0.0f};
    // A texel of 128 is 0.502. The texture blend gives red 0.498 + 0.6 * 0.502 = 0.799, which is
    // 204, and 127 elsewhere. The light pass adds 0.6 * 255 = 153 to 128, which is cut off at 255.
    const struct {
        const char* name;
        flag lit;
        int scene_flags;
        Rgb inside;
    } cases[] = {
        {"no highlight", 0, 0, {128, 128, 128}},
        // Texture blend: (1 - texel) + highlight * texel, highlight (0.6, 0, 0).
        {"texture blend", 1, 0, {204, 127, 127}},
        // The light pass adds the raw values over the modulated texel.
        {"light pass", 1, 16, {255, 128, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_test_gl_state();
        // Without a new scene the quads of the earlier rows would still be in it.
        s = TestScene();
        Face face = plain_face();
        face.texture = 902;
        face.lit = c.lit;
        face.color[1] = face.color[2] = 0.0f;  // a textured face shows no material colour
        add_quad(&s, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, face, red_highlight);
        s.scene.face_flags = static_cast<flag>(c.scene_flags);
        render();
        EXPECT_PRED3(near_rgb, pixel_at(0.25f, -0.25f), c.inside, 3);
    }
}

TEST_F(Faces, TheCameraViewShowsWhatTheScaleOnlyViewShows)
{
    REQUIRE_GL(640, 480);
    Face face = plain_face();
    face.color[0] = 0.0f;
    // The quad fills part of one quadrant, so a view mirrored along either axis would leave the
    // first point black. Its missing red tells it from plain white.
    add_quad(&s, -0.5f, -0.5f, 0.0f, 0.0f, -0.5f, face);
    for (bool use_camera : {false, true}) {
        SCOPED_TRACE(use_camera ? "camera view" : "scale-only view");
        render(use_camera);
        // Still 2 after the second render: the counter starts again with each one.
        EXPECT_EQ(face_counter, 2);
        EXPECT_EQ(pixel_at(-0.25f, -0.25f), (Rgb{0, 255, 255}));
        EXPECT_EQ(pixel_at(0.25f, 0.25f), (Rgb{0, 0, 0}));
    }
}

}  // namespace
