/*
 * Renders small scenes with render_scene and reads colours, depths and global state back. The
 * tests share a fixture whose TestScene they fill, point at its arrays with finish(), and then
 * pass on. They cover how a frame starts, cameras that are refused, light glows, the statistics
 * text, and scenes that must end the process with a message. Texture bases, settings and viewport
 * size live outside the fixture, so tests that change them have to put them back or rely on
 * render_scene to do so.
 */
#include "render/faces.h"
#include "render/render_scene.h"

#include "../animation/named_case.h"
#include "gl_checks.h"
#include "platform/message_box.h"
#include "shell/frame.h"
#include "shell/preload.h"
#include "shell/settings.h"
#include "support/font_fixture.h"
#include "support/temp_dir.h"
#include "test_scene.h"
#include "textures/font.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// gtest builds a new fixture for each test, so changes to s never reach the next one. The render
// buffers are allocated here, before a test body can call render_scene.
struct RenderScene : testing::Test {
    TestScene s;
    void SetUp() override { alloc_render_buffers(); }
};

// With four equal texels the sampled colour does not depend on the texture coordinates.
void solid_texture(int name, unsigned char r, unsigned char g, unsigned char b)
{
    const unsigned char rgb[4][3] = {{r, g, b}, {r, g, b}, {r, g, b}, {r, g, b}};
    make_test_texture(name, rgb);
}

struct ClearCase {
    const char* name;
    bool keep_frame = false;
    // 0 clears the frame. Up to 1 it scales the old image, 0.4 * 0.5 = 0.2; above 1 it adds the
    // excess, 0.4 + 0.5 = 0.9, and 0.4 + 2 stops at white.
    float trail = 0.0f;
    bool fog = false;
    bool backdrop = false;
    Rgb colour;
    // Tells the ways to start a frame apart where colours cannot: 1 after a clear or a trail, 0.25
    // if untouched, and the depth of the backdrop itself if one was drawn.
    float depth;
};

std::ostream& operator<<(std::ostream& os, const ClearCase& c) { return os << c.name; }

// The frame starts grey 0.4 with depth 0.25; the scene has no faces.
const ClearCase clear_cases[] = {
    {.name = "cleared_to_black", .colour = {0, 0, 0}, .depth = 1.0f},
    {.name = "cleared_to_the_fog_colour", .fog = true, .colour = rgb_of(0.2f, 0.6f, 0.8f), .depth = 1.0f},
    {.name = "trail_one_keeps_the_image", .trail = 1.0f, .colour = rgb_of(0.4f, 0.4f, 0.4f), .depth = 1.0f},
    {.name = "trail_below_one_darkens", .trail = 0.5f, .colour = rgb_of(0.2f, 0.2f, 0.2f), .depth = 1.0f},
    {.name = "trail_above_one_brightens", .trail = 1.5f, .colour = rgb_of(0.9f, 0.9f, 0.9f), .depth = 1.0f},
    {.name = "trail_brightens_at_most_to_white", .trail = 3.0f, .colour = {255, 255, 255}, .depth = 1.0f},
    {.name = "fogged_trail_keeps_the_image", .trail = 1.0f, .fog = true, .colour = rgb_of(0.4f, 0.4f, 0.4f),
     .depth = 1.0f},
    {.name = "backdrop_wins_over_trail", .trail = 0.5f, .backdrop = true, .colour = {10, 200, 30},
     .depth = depth_of(-0.5f)},
    {.name = "keep_frame_touches_nothing", .keep_frame = true, .trail = 0.5f, .backdrop = true,
     .colour = rgb_of(0.4f, 0.4f, 0.4f), .depth = 0.25f},
};

struct FrameStart : RenderScene, testing::WithParamInterface<ClearCase> {};

TEST_P(FrameStart, ClearTrailOrBackdrop)
{
    REQUIRE_GL(640, 480);
    const ClearCase& c = GetParam();
    solid_texture(903, 10, 200, 30);
    s.scene.trail = c.trail;
    if (c.fog) {
        s.scene.face_flags = FACE_FOG;
        s.scene.fog_color[0] = 0.2f, s.scene.fog_color[1] = 0.6f, s.scene.fog_color[2] = 0.8f;
        s.scene.fog_density = 0.0f;  // the clear colour only, no fogged trail
    }
    if (c.backdrop) s.scene.background_texture = 903;
    fill_frame(0.4f, 0.25);
    render_scene(s.finish(), c.keep_frame, 0.0f, true);
    expect_default_gl_state();
    // Both ends of the diagonal and the centre, so a clear, trail or backdrop that stops short of
    // the edges is caught.
    for (float x : {-0.99f, 0.0f, 0.99f}) {
        EXPECT_PRED3(near_rgb, pixel_at(x, x), c.colour, 2) << "at " << x;
        EXPECT_NEAR(depth_at(x, x), c.depth, 1e-5f) << "at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameStart, testing::ValuesIn(clear_cases), case_name<ClearCase>);

TEST_F(RenderScene, BackdropFillsTheViewportAtAnyFieldOfView)
{
    REQUIRE_GL(640, 480);
    const unsigned char rgb[4][3] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {200, 200, 0}};
    make_test_texture(904, rgb);
    s.scene.background_texture = 904;
    // The four texels must land in the four corners whatever the angle; a backdrop sized for 90
    // degrees alone would fall short at 120.
    for (float fov : {90.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(testing::Message() << "fov " << fov);
        s.camera.fov = fov;
        fill_frame(0.4f, 1.0);
        render_scene(s.finish(), false, 0.0f, true);
        EXPECT_EQ(pixel_at(-0.999f, -0.999f), (Rgb{200, 0, 0}));
        EXPECT_EQ(pixel_at(0.999f, -0.999f), (Rgb{0, 200, 0}));
        EXPECT_EQ(pixel_at(-0.999f, 0.999f), (Rgb{0, 0, 200}));
        EXPECT_EQ(pixel_at(0.999f, 0.999f), (Rgb{200, 200, 0}));
    }
    // The camera's fade makes the backdrop translucent over the last image.
    s.camera.fade = 0.5f;
    fill_frame(0.4f, 1.0);
    render_scene(s.finish(), false, 0.0f, true);
    // Half of the lower left texel plus half of the grey 0.4, which is 102: 100 + 51 = 151 in red
    // and 0 + 51 in the others. A frame cleared to black first would lose the 51.
    EXPECT_PRED3(near_rgb, pixel_at(-0.5f, -0.5f), (Rgb{151, 51, 51}), 2);
    expect_default_gl_state();
}

TEST_F(RenderScene, ARefusedCameraDrawsAndClearsNothingAndEndsTheViewportOverride)
{
    REQUIRE_GL(640, 480);
    const struct {
        const char* name;
        // Must lie beyond the near plane: 6.104e-05 is refused and 6.2e-05 is drawn.
        float zmax;
        vec3 direction;
        bool drawn;
    } cases[] = {
        {"zmax 0", 0.0f, {0, 0, 1}, false},
        {"zmax on the near plane", 6.104e-05f, {0, 0, 1}, false},
        {"zmax just beyond the near plane", 6.2e-05f, {0, 0, 1}, true},
        {"looking straight up", 1.0f, {0, 5, 0}, false},
        {"looking straight down", 1.0f, {0, -5, 0}, false},
    };
    Face face = plain_face();
    add_quad(&s, -1, -1, 1, 1, -0.5f, face);
    const float before[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.1f, 0, 0, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_test_gl_state();
        s.camera.zmax = c.zmax;
        s.camera.direction = c.direction;
        fill_frame(0.4f, 0.25);
        // From here on, recognizable values go into the global state, so that each check below can
        // tell untouched from rewritten. The frame time is negative because a measured one never
        // is.
        draw_set_projection(before);
        draw_set_fog(true);
        set_viewport_size(128, 128);
        frame_time = -5.0f;
        face_counter = 77;
        render_scene(s.finish(), false, 0.0f, false);
        const float* after = draw_state()->projection;
        EXPECT_TRUE(std::equal(before, before + 16, after)) << "the projection is as it was";
        GLint depth = 0;
        // A matrix pushed and not popped on an early return would leave a depth of 2.
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);
        // The 128 x 128 override holds for one render_scene call, and a refused camera must use it
        // up too, or the next frame would come out small.
        EXPECT_EQ(viewport_width(), 640);
        EXPECT_EQ(viewport_height(), 480);
        EXPECT_EQ(frame_time, -5.0f) << "a small viewport never measures";
        EXPECT_EQ(draw_state()->fog, !c.drawn);
        // Both triangles of the quad are counted in the drawn case, although the sampled pixel
        // shows the cleared black and depth 1.
        EXPECT_EQ(face_counter, c.drawn ? 2 : 77);
        const Rgb expected = c.drawn ? Rgb{0, 0, 0} : rgb_of(0.4f, 0.4f, 0.4f);
        EXPECT_PRED3(near_rgb, pixel_at(-0.9f, -0.9f), expected, 2);
        EXPECT_NEAR(depth_at(-0.9f, -0.9f), c.drawn ? 1.0f : 0.25f, 1e-5f);
    }
    // The last case is a refused one and leaves the fog on, which would leak into later tests.
    draw_set_fog(false);
}

// The lights are copied, moved into view units and handed to the glows
// even when the scene has no faces.
TEST_F(RenderScene, LightsOfAFacelessSceneStillGlow)
{
    REQUIRE_GL(640, 480);
    const int saved_base = light_texture_base;
    light_texture_base = 910;
    solid_texture(light_texture_base + 6, 255, 255, 255);  // the white glow
    Light light;
    init_light(&light);
    light.position = device_point(0.0f, 0.0f, -0.5f);
    light.glow_size = 0.1f;
    light.flare_strength = 0.0f;
    s.lights.push_back(light);
    render_scene(s.finish(), false, 0.0f, false);
    EXPECT_EQ(pixel_at(0.0f, 0.0f), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixel_at(0.5f, 0.5f), (Rgb{0, 0, 0}));
    // device_point turned view depth -0.5 into scene z 0.5. Converting the light in place instead
    // of in a copy would change this value, and a second render would convert it again.
    EXPECT_EQ(s.lights[0].position.z, 0.5f) << "the scene's own light stays in scene space";
    expect_default_gl_state();
    // The checks above are non-fatal EXPECTs, so a failure still gets to this restore.
    light_texture_base = saved_base;
}

// The statistics rows in column 0 of the 80 x 32 grid: which show a glyph.
std::vector<int> rows_with_text()
{
    std::vector<int> rows;
    for (int row = 0; row < 10; ++row) {
        std::vector<unsigned char> p = read_back_buffer(4, 480 - 1 - (row * 15 + 7), 1, 1);
        if (p[0] > 200 && p[1] < 50) rows.push_back(row);
    }
    return rows;
}

TEST_F(RenderScene, StatisticsRowsAppearOnlyAtFullSize)
{
    REQUIRE_GL(640, 480);
    platform_console_boxes(true);
    TempDir dir;
    // load_font gets a bare file name below, so the directory has to change first.
    ChangeDir cd(dir.path);
    dir.write("font.raw", make_block_font());
    free_textures();
    load_font("font.raw");
    const int saved_base = font_texture_base;
    const RunSettings saved = settings;
    font_texture_base = 0;
    settings.statistics = true;

    render_scene(s.finish(), false, 0.0f, true);
    // Row 2 stays blank between the two groups of rows.
    EXPECT_EQ(rows_with_text(), (std::vector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_GE(frame_time, 0.0f);

    frame_time = -5.0f;
    set_viewport_size(320, 240);
    render_scene(s.finish(), false, 0.0f, true);
    EXPECT_EQ(rows_with_text(), std::vector<int>{});
    EXPECT_EQ(frame_time, -5.0f);

    // The 320 x 240 override ended with the call above, so this render is full size again and
    // measures the time, which replaces the -5.
    settings.statistics = false;
    render_scene(s.finish(), false, 0.0f, true);
    EXPECT_EQ(rows_with_text(), std::vector<int>{});
    EXPECT_GE(frame_time, 0.0f) << "the frame time is measured without statistics too";
    expect_default_gl_state();

    settings = saved;
    font_texture_base = saved_base;
}

struct FatalCase {
    const char* name;
    // Runs after the quad and two lights are in place but before finish(), so the changed sizes
    // and pointers reach the Scene.
    std::function<void(TestScene*)> spoil;
    // EXPECT_EXIT searches for this as a regular expression in the child's stderr, so special
    // characters would need escaping.
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const FatalCase& c) { return os << c.name; }

// The limits are passed by just one, 20001 and 1001. The quad has 6 vertices, so corner 6 is the
// first index past the end, and the list {1, 3} means one light with index 3.
const FatalCase fatal_cases[] = {
    {"too_many_vertices", [](TestScene* t) { t->vertices.resize(20001); },
     "The scene has 20001 vertices; the renderer draws at most 20000"},
    {"too_many_lights", [](TestScene* t) { t->lights.resize(1001); },
     "The scene has 1001 lights; the renderer draws at most 1000"},
    {"face_corner_outside_the_scene", [](TestScene* t) { t->faces[1].v[2] = 6; },
     "Face 1 of mesh Box uses vertex 6, but its scene has 6 vertices"},
    {"negative_face_corner", [](TestScene* t) { t->faces[0].v[0] = -1; },
     "Face 0 of mesh Box uses vertex -1, but its scene has 6 vertices"},
    {"light_list_outside_the_lights", [](TestScene* t) { t->light_list = {1, 3}; },
     "The light list names light 3, but its scene has 2 lights"},
};

struct RefusedScene : RenderScene, testing::WithParamInterface<FatalCase> {};

// Checked before anything is copied, so no buffer is ever overrun.
TEST_P(RefusedScene, IsFatalWithTheCounts)
{
    // This style runs the test binary again for the child process, which repeats the test from its
    // start up to the EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform_console_boxes(true);
    std::snprintf(s.mesh.name, sizeof s.mesh.name, "Box");
    add_quad(&s, -1, -1, 1, 1, -0.5f, plain_face());
    s.lights.resize(2);
    GetParam().spoil(&s);
    Scene* scene = s.finish();
    EXPECT_EXIT(render_scene(scene, false, 0.0f, true), testing::ExitedWithCode(1), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedScene, testing::ValuesIn(fatal_cases), case_name<FatalCase>);

// A mesh that shrank under its faces: the corners still lie in the scene,
// but the second triangle now draws vertices that are not the mesh's.
TEST_F(RenderScene, FaceCornerOutsideItsMeshIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform_console_boxes(true);
    std::snprintf(s.mesh.name, sizeof s.mesh.name, "Box");
    add_quad(&s, -1, -1, 1, 1, -0.5f, plain_face());
    Scene* scene = s.finish();
    // Has to follow finish(), which sets the count to 6. The scene points to this mesh, so it sees
    // the 3; the second triangle uses vertices 3 to 5, and its first corner is already outside 0
    // to 2.
    s.mesh.vertex_count = 3;
    EXPECT_EXIT(render_scene(scene, false, 0.0f, true), testing::ExitedWithCode(1),
                "Face 1 of mesh Box uses its vertex 3, but the mesh has 3 vertices");
}

}  // namespace
