// The picture shown scaled up: where it goes on screens of every shape, and
// the real swap on a 16:9 screen of its own, grabbed as a person sees it.
#include "draw/draw.h"
#include "platform/gl_window.h"
#include "platform/picture_scale.h"
#include "support/display.h"
#include "support/gl_context.h"
#include "support/private_display.h"
#include "support/screen_grab.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(FitPicture, LargestScaleThatFitsCentred)
{
    struct Case {
        int width, height, screen_width, screen_height;
        PictureRect shown;
    };
    const Case cases[] = {
        {640, 480, 1280, 720, {160, 0, 960, 720}},      // bars left and right
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}},
        {640, 480, 1280, 1024, {0, 32, 1280, 960}},     // bars above and below
        {960, 720, 1280, 720, {160, 0, 960, 720}},      // one to one
        {640, 480, 640, 480, {0, 0, 640, 480}},         // the whole screen
        {640, 480, 1366, 768, {171, 0, 1024, 768}},     // the spare pixel goes right
        {640, 480, 1281, 719, {161, 0, 959, 719}},      // 958.67 rounds to 959
        {1280, 1024, 1920, 1080, {285, 0, 1350, 1080}}, // its own shape, not 4:3
        {0, 480, 1280, 720, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                     std::to_string(c.screen_width) + "x" + std::to_string(c.screen_height));
        const PictureRect shown = fit_picture(c.width, c.height, c.screen_width, c.screen_height);
        EXPECT_EQ(shown.x, c.shown.x);
        EXPECT_EQ(shown.y, c.shown.y);
        EXPECT_EQ(shown.width, c.shown.width);
        EXPECT_EQ(shown.height, c.shown.height);
    }
}

// A picture of four colours, one to a quarter, in the lower-left 640 x 480
// of the drawable; the rest grey, as a demo's glClear of the whole drawable
// leaves it.
struct Quarter {
    int x, y;  // its lower-left pixel in the picture
    unsigned char rgb[3];
};
const Quarter quarters[] = {
    {0, 0, {255, 0, 0}}, {320, 0, {0, 255, 0}}, {0, 240, {0, 0, 255}}, {320, 240, {255, 255, 255}}};

const Quarter& quarter_at(int x, int y) { return quarters[(x >= 320 ? 1 : 0) + (y >= 240 ? 2 : 0)]; }

void draw_quarters()
{
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (const Quarter& q : quarters) {
        glScissor(q.x, q.y, 320, 240);
        glClearColor(q.rgb[0] / 255.0f, q.rgb[1] / 255.0f, q.rgb[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

// One desktop window on a private 1280x720 X server for the whole suite.
struct DesktopScreen : ::testing::Test {
    static inline PrivateDisplay display;
    static inline std::string skipped, failed;

    static void SetUpTestSuite()
    {
        if (!have_display()) skipped = "no display";
        else if (!start_private_display(&display, "1280x720x24")) skipped = "Xvfb could not be started";
        if (!skipped.empty()) return;
        setenv("DISPLAY", display.name.c_str(), 1);
        char error[256];
        GLRequest request = {24, 24, 8, true, false, false};
        if (!platform_video_init(error, sizeof error)) failed = error;
        else if (platform_open_window("karvel desktop test", 640, 480, WINDOW_DESKTOP, &request) != WINDOW_OK ||
                 !platform_create_context())
            failed = platform_error();
        if (failed.empty()) platform_show_window();
    }
    static void TearDownTestSuite()
    {
        platform_close_window();
        stop_private_display(&display);
    }
    void SetUp() override
    {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        ASSERT_EQ(failed, "");
        platform_scale_picture(640, 480);
    }
    // The screen once the swap has reached the X server.
    ScreenGrab shown_screen() const
    {
        ScreenGrab grab;
        std::string error;
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (!grab_screen(display.name, &grab, &error)) ADD_FAILURE() << error;
            if (grab.rgb.empty() || lit_box(grab).right > 0) break;
        }
        return grab;
    }
};

void expect_colour(const unsigned char* got, const unsigned char* wanted, const std::string& where)
{
    EXPECT_EQ(int(got[0]), int(wanted[0])) << where;
    EXPECT_EQ(int(got[1]), int(wanted[1])) << where;
    EXPECT_EQ(int(got[2]), int(wanted[2])) << where;
}

TEST_F(DesktopScreen, PictureShowsFourToThreeCentredBetweenBlackBars)
{
    draw_quarters();
    platform_swap_buffers();
    const ScreenGrab grab = shown_screen();
    ASSERT_EQ(grab.width, 1280);
    ASSERT_EQ(grab.height, 720);
    EXPECT_EQ(box_text(lit_box(grab)), "x 160-1120, y 0-720");
    // Upright, and every corner its own quarter's colour: nothing from
    // beside the picture bleeds into its edges.
    struct Corner {
        int screen_x, screen_y, picture_x, picture_y;
    };
    const Corner corners[] = {
        {160, 0, 0, 479}, {1119, 0, 639, 479}, {160, 719, 0, 0}, {1119, 719, 639, 0}, {400, 180, 160, 360},
    };
    for (const Corner& c : corners)
        expect_colour(grab_pixel(grab, c.screen_x, c.screen_y), quarter_at(c.picture_x, c.picture_y).rgb,
                      "screen " + std::to_string(c.screen_x) + "," + std::to_string(c.screen_y));
}

// The next frame finds the picture and the OpenGL state as it left them,
// as in a window: trails fade the last frame, screenshots read it after
// the swap.
TEST_F(DesktopScreen, SwapLeavesThePictureAndTheStateAsDrawn)
{
    draw_quarters();
    draw_set_viewport(0, 0, 640, 480);
    draw_set_depth_test(true);
    draw_set_blend(true);
    draw_bind_texture(7);
    float moved[16];
    draw_identity(moved);
    moved[12] = 1.0f, moved[13] = 2.0f, moved[14] = 3.0f;
    draw_set_modelview(moved);
    draw_apply_state();
    platform_swap_buffers();
    draw_apply_state();

    const std::vector<unsigned char> back = read_back_buffer(0, 0, 640, 480);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const unsigned char* got = &back[(static_cast<size_t>(y) * 640 + x) * 4];
            const unsigned char* wanted = quarter_at(x, y).rgb;
            if (got[0] != wanted[0] || got[1] != wanted[1] || got[2] != wanted[2]) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "pixels of the picture not put back";

    GLint viewport[4], texture = 0, mode = 0;
    GLfloat modelview[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(texture, 7);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(modelview[12], 1.0f);
    EXPECT_EQ(modelview[14], 3.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The loading screen's lines go where the picture shows, as large.
TEST_F(DesktopScreen, PicturePointsMapOntoTheShownPicture)
{
    const ShownPoint corner = platform_shown_point(0, 0), line = platform_shown_point(100, 32);
    EXPECT_EQ(corner.x, 160.0f);
    EXPECT_EQ(corner.y, 0.0f);
    EXPECT_EQ(corner.zoom, 1.5f);
    EXPECT_EQ(line.x, 310.0f);
    EXPECT_EQ(line.y, 48.0f);
    platform_scale_picture(0, 0);
    const ShownPoint unscaled = platform_shown_point(100, 32);
    EXPECT_EQ(unscaled.x, 100.0f);
    EXPECT_EQ(unscaled.y, 32.0f);
    EXPECT_EQ(unscaled.zoom, 1.0f);
}

}  // namespace
