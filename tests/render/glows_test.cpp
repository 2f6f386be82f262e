#include "render/glow_pass.h"
#include "render/glows.h"
#include "render/render_buffers.h"
#include "render/render_scene.h"

#include "../animation/named_case.h"
#include "gl_checks.h"
#include "platform/message_box.h"
#include "shell/preload.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The preloaded sets as start-up numbers them: glows 0-6, flares 7-16.
// Glow k shows as glow_rgb(k); the flares are white, the ghosts blue.
Rgb glow_rgb(int k) { return {30 * k, 250 - 30 * k, 10 * k}; }
const Rgb ghost_rgb = {0, 0, 200};

void solid_texture(int name, const Rgb& c)
{
    const auto r = static_cast<unsigned char>(c[0]), g = static_cast<unsigned char>(c[1]),
               b = static_cast<unsigned char>(c[2]);
    const unsigned char rgb[4][3] = {{r, g, b}, {r, g, b}, {r, g, b}, {r, g, b}};
    make_test_texture(name, rgb);
}

// black_glows: glows add nothing, so only flares and ghosts show.
void upload_glow_textures(bool black_glows)
{
    light_texture_base = 0;
    flare_texture_base = LIGHT_TEXTURE_COUNT;
    for (int k = 1; k <= LIGHT_TEXTURE_COUNT; ++k)
        solid_texture(light_texture_base + k - 1, black_glows ? Rgb{0, 0, 0} : glow_rgb(k));
    for (int i = 0; i < GLOW_FLARE_TEXTURES; ++i) solid_texture(flare_texture_base + i, {255, 255, 255});
    solid_texture(flare_texture_base + GLOW_GHOST_TEXTURE, ghost_rgb);
}

// A white light in view units at the device point (x, y), half a view unit
// deep, whose glow is 0.075 device units wide each way and whose flare (at
// strength 1) is 3.3 times that.
Light view_light(float x, float y)
{
    Light light;
    init_light(&light);
    light.position = {x * 0.5f / 0.75f, y * 0.5f, -0.5f};
    light.glow_size = 0.05f;
    return light;
}

// Draws the lights as the render's glow stage does, through the projection
// of a 90-degree camera on a 640 x 480 viewport.
void draw_glows(std::vector<Light> lights, float fov = 90.0f)
{
    Camera camera;
    init_camera(&camera);
    camera.fov = fov;
    float m[16];
    build_projection(m, fov, 640, 480);
    push_projection(m, 640, 480);
    draw_light_glows(nullptr, lights.data(), static_cast<int>(lights.size()), &camera, m);
    pop_projection();
    glMatrixMode(GL_MODELVIEW);
}

// Depth 0.5 over the whole frame, except depth 1 inside the pixel
// rectangle of the given device coordinates (none when x0 == x1).
void wall_with_hole(float x0, float y0, float x1, float y1)
{
    glClearDepth(0.5);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    if (x0 == x1) return;
    const int px = device_to_pixel(x0, 640), py = device_to_pixel(y0, 480);
    glEnable(GL_SCISSOR_TEST);
    glScissor(px, py, device_to_pixel(x1, 640) - px, device_to_pixel(y1, 480) - py);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Depth 0.5 only inside the rectangle: a small blocker.
void blocker(float x0, float y0, float x1, float y1)
{
    const int px = device_to_pixel(x0, 640), py = device_to_pixel(y0, 480);
    glEnable(GL_SCISSOR_TEST);
    glScissor(px, py, device_to_pixel(x1, 640) - px, device_to_pixel(y1, 480) - py);
    glClearDepth(0.5);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glDisable(GL_SCISSOR_TEST);
}

int brightest_channel()
{
    std::vector<unsigned char> p = read_back_buffer(0, 0, 640, 480);
    int most = 0;
    for (size_t i = 0; i < p.size(); ++i)
        if (i % 4 != 3) most = std::max(most, static_cast<int>(p[i]));
    return most;
}

struct ColourCase : NamedCase {
    float r, g, b;
    int index;
};

const ColourCase colour_cases[] = {
    {{"dark"}, 0.49f, 0.49f, 0.49f, 0}, {{"blue"}, 0.0f, 0.0f, 1.0f, 1},
    {{"green"}, 0.1f, 0.7f, 0.2f, 2},   {{"cyan"}, 0.0f, 0.5f, 0.5f, 3},
    {{"red"}, 1.0f, 0.0f, 0.0f, 4},     {{"magenta"}, 0.9f, 0.3f, 0.6f, 5},
    {{"yellow"}, 1.0f, 1.0f, 0.0f, 6},  {{"white_from_half"}, 0.5f, 0.5f, 0.5f, 7},
};

TEST(GlowColourIndex, HalfOfEachChannelCounts)
{
    for (const ColourCase& c : colour_cases) {
        const float colour[3] = {c.r, c.g, c.b};
        EXPECT_EQ(glow_colour_index(colour), c.index) << c.name;
    }
}

struct GlowDrawn : testing::TestWithParam<ColourCase> {};

// The glow shows the texture of its colour index, added to the frame; a
// dark light has none, and leaves neither colour nor depth behind.
TEST_P(GlowDrawn, PicksItsTextureByColour)
{
    REQUIRE_GL(640, 480);
    upload_glow_textures(false);
    const ColourCase& c = GetParam();
    Light light = view_light(0.0f, 0.0f);
    light.color[0] = c.r, light.color[1] = c.g, light.color[2] = c.b;
    light.flare_strength = 0.0f;
    draw_glows({light});
    expect_default_gl_state();
    const Rgb expected = c.index ? glow_rgb(c.index) : Rgb{0, 0, 0};
    EXPECT_PRED3(near_rgb, pixel_at(0.0f, 0.0f), expected, 2);
    EXPECT_EQ(pixel_at(0.1f, 0.0f), (Rgb{0, 0, 0})) << "outside the glow";
    EXPECT_NEAR(depth_at(0.0f, 0.0f), c.index ? depth_of(-0.5f) : 1.0f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Colours, GlowDrawn, testing::ValuesIn(colour_cases), case_name<ColourCase>);

TEST(GlowDrawn, WithoutIntensityThereIsNone)
{
    REQUIRE_GL(640, 480);
    upload_glow_textures(false);
    Light light = view_light(0.0f, 0.0f);
    light.intensity = 0.0f;
    light.flare_strength = 0.0f;
    draw_glows({light});
    EXPECT_EQ(brightest_channel(), 0);
    EXPECT_EQ(depth_at(0.0f, 0.0f), 1.0f);
}

// Darkening glows and flares multiply the frame by one minus their colour.
TEST(GlowDrawn, NegativeIntensityAndStrengthDarken)
{
    REQUIRE_GL(640, 480);
    upload_glow_textures(false);
    Light light = view_light(0.0f, 0.0f);
    light.intensity = -1.0f;
    light.flare_strength = -0.5f;
    light.color[1] = light.color[2] = 0.0f;  // red: glow 4
    fill_frame(0.8f, 1.0);
    draw_glows({light});
    expect_default_gl_state();
    // The flare covers the glow: 1 - red x v with v = 0.5, then the glow.
    const Rgb g = glow_rgb(4);
    auto kept = [&g](int c) { return 1.0f - static_cast<float>(g[c]) / 255.0f; };
    EXPECT_PRED3(near_rgb, pixel_at(0.0f, 0.0f), rgb_of(0.8f * 0.5f * kept(0), 0.8f * kept(1), 0.8f * kept(2)), 3);
    EXPECT_PRED3(near_rgb, pixel_at(0.2f, 0.0f), rgb_of(0.4f, 0.8f, 0.8f), 3) << "the flare alone";
}

struct OcclusionCase {
    const char* name;
    void (*depth)();       // what the scene has drawn before the glows
    float x = 0.0f;        // the light, in device coordinates
    float r = 1.0f;        // its colour, all three channels
    float intensity = 1.0f;
    float glow_size = 0.05f;
    int flare;             // the flare's brightness at device (x - 0.15, 0): 255 x visibility
    bool depth_kept;       // the depth under the light is as it was
};

std::ostream& operator<<(std::ostream& os, const OcclusionCase& c) { return os << c.name; }

void nothing_in_front() {}
void wall() { wall_with_hole(0, 0, 0, 0); }
// The hole shows the centre probe only (the outer ones lie about 20
// pixels out, the glow reaches 24).
void hole() { wall_with_hole(-0.02f, -0.02f, 0.02f, 0.02f); }
void centre_blocked() { blocker(-0.02f, -0.02f, 0.02f, 0.02f); }
void left_blocked() { blocker(-0.09f, -0.02f, -0.05f, 0.02f); }

const OcclusionCase occlusion_cases[] = {
    {.name = "in_the_open", .depth = nothing_in_front, .flare = 255, .depth_kept = false},
    {.name = "behind_a_wall_no_flare", .depth = wall, .flare = 0, .depth_kept = true},
    {.name = "centre_only_two_sixths", .depth = hole, .flare = 85, .depth_kept = false},
    {.name = "all_but_centre_four_sixths", .depth = centre_blocked, .flare = 170, .depth_kept = false},
    {.name = "all_but_one_side_five_sixths", .depth = left_blocked, .flare = 213, .depth_kept = false},
    {.name = "off_screen_no_flare", .depth = nothing_in_front, .x = 1.1f, .flare = 0, .depth_kept = true},
    {.name = "dark_light_full_flare", .depth = nothing_in_front, .r = 0.4f, .flare = 102, .depth_kept = true},
    {.name = "no_intensity_full_flare", .depth = nothing_in_front, .intensity = 0.0f, .flare = 255,
     .depth_kept = true},
    {.name = "dark_light_behind_a_wall_is_depth_tested", .depth = wall, .r = 0.4f, .flare = 0, .depth_kept = true},
    {.name = "no_glow_size_nothing", .depth = nothing_in_front, .glow_size = 0.0f, .flare = 0, .depth_kept = true},
};

struct Occlusion : testing::TestWithParam<OcclusionCase> {};

// Black glows, white flares and blue ghosts on a black frame: the flare's
// brightness is its visibility. Hidden flares draw no ghosts either.
TEST_P(Occlusion, FlareFollowsTheVisibleProbes)
{
    REQUIRE_GL(640, 480);
    upload_glow_textures(true);
    const OcclusionCase& c = GetParam();
    c.depth();
    const float under_light = std::min(c.x, 0.99f);
    const float depth_before = depth_at(under_light, 0.0f);
    Light light = view_light(c.x, 0.0f);
    light.color[0] = light.color[1] = light.color[2] = c.r;
    light.intensity = c.intensity;
    light.glow_size = c.glow_size;
    light.glare = 1;
    draw_glows({light});
    expect_default_gl_state();
    const int v = c.flare;
    EXPECT_PRED3(near_rgb, pixel_at(c.x - 0.15f, 0.0f), (Rgb{v, v, v}), 2);
    EXPECT_EQ(depth_at(under_light, 0.0f) == depth_before, c.depth_kept);
    if (v == 0) {
        EXPECT_EQ(brightest_channel(), 0) << "nothing at all, not even ghosts";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Occlusion, testing::ValuesIn(occlusion_cases), case_name<OcclusionCase>);

// Ghosts sit on the line from the light through the centre: half size
// 0.6 G at -P and G at -2P, G = cot(fov / 2) / 14.
TEST(Ghosts, MirroredThroughTheCentre)
{
    REQUIRE_GL(640, 480);
    upload_glow_textures(true);
    Light light = view_light(0.3f, 0.2f);
    light.glare = 1;
    draw_glows({light});
    // G = 1/14 view units at depth 0.5 is 0.107 device units across.
    EXPECT_EQ(pixel_at(-0.3f + 0.05f, -0.2f), ghost_rgb) << "first ghost, inside";
    EXPECT_EQ(pixel_at(-0.3f + 0.08f, -0.2f), (Rgb{0, 0, 0})) << "first ghost, outside";
    EXPECT_EQ(pixel_at(-0.6f + 0.09f, -0.4f), ghost_rgb) << "second ghost, inside";
    EXPECT_EQ(pixel_at(-0.6f + 0.125f, -0.4f), (Rgb{0, 0, 0})) << "second ghost, outside";
    expect_default_gl_state();
}

// Flares 4 and up are twice as high; 3.3 x strength is kept in 3..7.
TEST(Flares, SizeFollowsStrengthAndTexture)
{
    REQUIRE_GL(640, 480);
    upload_glow_textures(true);
    struct {
        float strength;
        int texture;
        float half_width, half_height;  // device units
    } const rows[] = {
        {0.5f, 0, 0.075f * 3.0f, 0.075f * 3.0f},
        {1.0f, 0, 0.075f * 3.3f, 0.075f * 3.3f},
        {1.5f, 5, 0.075f * 4.95f, 0.075f * 9.9f},
        {3.0f, 3, 0.075f * 7.0f, 0.075f * 7.0f},
    };
    for (const auto& row : rows) {
        reset_test_gl_state();
        Light light = view_light(0.0f, 0.0f);
        light.intensity = 0.0f;
        light.flare_strength = row.strength;
        light.flare_texture = row.texture;
        draw_glows({light});
        for (float inside : {0.97f, 1.03f}) {
            const bool in = inside < 1.0f;
            EXPECT_EQ(pixel_at(row.half_width * inside, 0.0f)[0] > 0, in) << row.strength << " across " << inside;
            EXPECT_EQ(pixel_at(0.0f, row.half_height * inside)[0] > 0, in) << row.strength << " up " << inside;
        }
    }
}

// Later lights' probes see the depth that earlier glows wrote.
TEST(Flares, EarlierGlowsHideLaterOnes)
{
    REQUIRE_GL(640, 480);
    upload_glow_textures(true);
    Light front = view_light(0.0f, 0.0f);
    front.flare_strength = 0.0f;
    front.position.z = -0.3f;
    Light back = view_light(0.0f, 0.0f);
    draw_glows({front, back});
    EXPECT_EQ(brightest_channel(), 0);
}

TEST(ReadDepthAt, OffTheViewportIsZero)
{
    REQUIRE_GL(640, 480);
    fill_frame(0.0f, 0.25);
    uint32_t quarter;
    const float q = depth_at(0.0f, 0.0f);
    std::memcpy(&quarter, &q, sizeof quarter);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(read_depth_at(0.5f, 0.5f), quarter);
    EXPECT_EQ(read_depth_at(1.0f, 1.0f), quarter) << "1 is the last pixel, not one past it";
    EXPECT_EQ(read_depth_at(0.0f, 0.0f), quarter);
    for (const auto& [x, y] : {std::pair{1.001f, 0.5f}, {0.5f, -0.001f}, {nan, 0.5f}, {0.5f, nan}})
        EXPECT_EQ(read_depth_at(x, y), 0u) << x << ", " << y;
}

// The glows read their five probes with one read-back of the rectangle that
// holds them; every probe must see exactly the bits a read of its own pixel
// gives, or the visibilities would change.
TEST(ReadDepthAt, OneReadOfAllProbesGivesEachProbesOwnBits)
{
    REQUIRE_GL(640, 480);
    glDepthFunc(GL_ALWAYS);
    glClear(GL_DEPTH_BUFFER_BIT);
    glBegin(GL_TRIANGLES);  // depth varies over the whole screen, pixel by pixel
    glVertex3f(-1.0f, -1.0f, -0.9f), glVertex3f(1.0f, -1.0f, 0.3f), glVertex3f(1.0f, 1.0f, 0.8f);
    glVertex3f(-1.0f, -1.0f, -0.9f), glVertex3f(1.0f, 1.0f, 0.8f), glVertex3f(-1.0f, 1.0f, -0.2f);
    glEnd();
    glDepthFunc(GL_LEQUAL);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    uint32_t state = 7;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f * 1.2f - 0.1f;  // a little off the viewport too
    };
    for (int round = 0; round < 200; ++round) {
        float x[GLOW_PROBE_COUNT], y[GLOW_PROBE_COUNT];
        const float cx = next(), cy = next(), d = std::fabs(next()) / 4.0f;
        const float xs[] = {cx, cx - d, cx + d, cx, cx}, ys[] = {cy, cy, cy, cy - d, cy + d};
        for (int i = 0; i < GLOW_PROBE_COUNT; ++i) x[i] = xs[i], y[i] = ys[i];
        if (round == 0) x[2] = 1.0f, y[4] = 1.0f;
        if (round == 1) x[1] = nan;
        uint32_t together[GLOW_PROBE_COUNT];
        read_depths_at(x, y, GLOW_PROBE_COUNT, together);
        for (int i = 0; i < GLOW_PROBE_COUNT; ++i)
            ASSERT_EQ(together[i], read_depth_at(x[i], y[i])) << "round " << round << ", probe " << i;
    }
}

TEST(Flares, TextureOutsideTheSetIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform_console_boxes(true);
    Light light = view_light(0.0f, 0.0f);
    light.flare_texture = GLOW_FLARE_TEXTURES;
    Camera camera;
    init_camera(&camera);
    float m[16] = {};
    EXPECT_EXIT(draw_light_glows(nullptr, &light, 1, &camera, m), testing::ExitedWithCode(1),
                "Light 0 asks for flare texture 9; there are 9 \\(0 to 8\\)");
}

// Through the whole render: a wall between the eye and a glowing light
// hides its flare; the same wall behind the light does not.
TEST(GlowsInARender, WallInFrontHidesTheFlare)
{
    REQUIRE_GL(640, 480);
    alloc_render_buffers();
    upload_glow_textures(true);
    for (float wall_z : {-0.3f, -0.7f}) {
        reset_test_gl_state();
        TestScene s;
        Face dark = plain_face();
        dark.color[0] = dark.color[1] = dark.color[2] = 0.0f;
        add_quad(&s, -1, -1, 1, 1, wall_z, dark);
        Light light;
        init_light(&light);
        light.position = device_point(0.0f, 0.0f, -0.5f);
        light.glow_size = 0.05f;
        s.lights.push_back(light);
        render_scene(s.finish(), false, 0.0f, false);
        EXPECT_EQ(brightest_channel() > 0, wall_z < -0.5f) << "wall at " << wall_z;
    }
    expect_default_gl_state();
}

}  // namespace
