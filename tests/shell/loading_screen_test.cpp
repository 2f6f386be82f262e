#include "platform/screen_text.h"
#include "shell/loading_screen.h"
#include "support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const int width = 640, height = 480;

struct Counts {
    int white;
    int not_black;
};

// Pixels of the front buffer (the visible picture, where the loading screen
// draws) in rows top .. top + rows - 1 counted from the top, columns
// left .. right - 1.
Counts front_pixels(int top, int rows, int left = 0, int right = width)
{
    glReadBuffer(GL_FRONT);
    std::vector<unsigned char> rgba = read_back_buffer(left, height - top - rows, right - left, rows);
    glReadBuffer(GL_BACK);
    Counts counts = {0, 0};
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255) ++counts.white;
        if (rgba[i] || rgba[i + 1] || rgba[i + 2]) ++counts.not_black;
    }
    return counts;
}

struct LoadingScreen : ::testing::Test {
    void SetUp() override
    {
        REQUIRE_GL(width, height);
        if (!platform_open_screen_font(LOADING_LINE_HEIGHT)) GTEST_SKIP() << "Liberation Sans is not installed";
        glDrawBuffer(GL_FRONT);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawBuffer(GL_BACK);
    }
};

TEST_F(LoadingScreen, PermanentLineIsWhiteInItsSixteenRows)
{
    int y = loading_line_y();
    loading_text("Loading textures...", false);
    EXPECT_GT(front_pixels(y, LOADING_LINE_HEIGHT).white, 50);
    EXPECT_EQ(front_pixels(y + LOADING_LINE_HEIGHT, height - y - LOADING_LINE_HEIGHT).not_black, 0);
    EXPECT_EQ(loading_line_y(), y + LOADING_LINE_HEIGHT);
}

// Each transient line is erased by the next line, which takes its place;
// a permanent line then stays and the column moves on.
TEST_F(LoadingScreen, TransientLinesAreErasedByTheNextLine)
{
    int y = loading_line_y();
    for (const char* file : {"       flare_particle.bmp", "       light7.bmp", "       a.bmp"}) {
        loading_text(file, true);
        EXPECT_EQ(loading_line_y(), y);
        EXPECT_GT(front_pixels(y, LOADING_LINE_HEIGHT).white, 10) << file;
    }
    loading_text("ok", false);
    EXPECT_GT(front_pixels(y, LOADING_LINE_HEIGHT, 0, 30).white, 10);
    EXPECT_EQ(front_pixels(y, LOADING_LINE_HEIGHT, 30).not_black, 0);
    EXPECT_EQ(loading_line_y(), y + LOADING_LINE_HEIGHT);
}

// At height 480 the 30th line is the last that fits (y = 464); every later
// line is drawn there too, over the previous one.
TEST_F(LoadingScreen, LinesStopAtTheBottomOfTheWindow)
{
    const int last = height - LOADING_LINE_HEIGHT;
    int start = loading_line_y();
    for (int line = 0; line < 35; ++line) {
        EXPECT_EQ(loading_line_y(), std::min(start + line * LOADING_LINE_HEIGHT, last)) << "line " << line + 1;
        loading_text(("Loading part " + std::to_string(line + 1)).c_str(), false);
    }
    EXPECT_EQ(loading_line_y(), last);
    EXPECT_GT(front_pixels(last, LOADING_LINE_HEIGHT).white, 50);
}

}  // namespace
