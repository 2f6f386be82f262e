/*
 * Follows a font from its file to the screen. load_font makes one texture for each code from 32 to
 * 127, and draw_text places them in a grid laid over the window. The tests read the textures back,
 * provoke the fatal errors, and compare a drawn 640 x 480 picture pixel by pixel with the cells
 * expected to be red.
 */
#include "draw/draw.h"
#include "support/font_fixture.h"
#include "support/gl_context.h"
#include "textures/font.h"
#include "textures/texture_fixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Font = EmptyTextureTable;

// Codes below 32 are full so that reading them as glyphs would show.
bool uneven_glyph(int code, int row, int column) { return code < 32 || (3 * row + column + code) % 7 == 0; }

TEST_F(Font, GlyphsAreRedOnTransparentWithTheTopRowLast)
{
    REQUIRE_GL(640, 480);
    dir.write("font.raw", make_font_file(uneven_glyph));
    load_font("font.raw");
    ASSERT_EQ(texture_count, 96);
    for (int code = 32; code < 128; ++code) {
        SCOPED_TRACE(code);
        std::vector<unsigned char> expected(8 * 8 * 4, 0);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (uneven_glyph(code, r, c)) {
                    // Font rows run from the top, texture rows from the bottom: row 0, column 2
                    // lands at (7 * 8 + 2) * 4 = 232, with its alpha at 235.
                    expected[((7 - r) * 8 + c) * 4] = 255;
                    expected[((7 - r) * 8 + c) * 4 + 3] = 255;
                }
        EXPECT_EQ(texture_image(code - 32, 64), expected);
    }
}

TEST_F(Font, MissingOrShortFileIsFatal)
{
    // This style starts the test program afresh for the child instead of only forking, so the
    // child sets up its own GL context.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    REQUIRE_GL(640, 480);
    EXPECT_EXIT(load_font("font.raw"), ::testing::ExitedWithCode(1), "Error: Font font\\.raw not found");
    std::vector<unsigned char> bytes = make_block_font();
    // One byte less cuts into the last glyph, the one for code 127.
    bytes.pop_back();
    dir.write("font.raw", bytes);
    EXPECT_EXIT(load_font("font.raw"), ::testing::ExitedWithCode(1),
                "Error: Font font\\.raw is too short: it ends before the glyph of code 127");
}

struct DrawCase {
    const char* text;
    int column, row, columns, rows;
    std::set<std::pair<int, int>> cells;  // (column, row) that show red
};

// Every pixel of the expected cells shows red; every other stays black.
void expect_cells(const DrawCase& c, const std::vector<unsigned char>& pixels, int width, int height)
{
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Rows of the grid count from the top but y from the bottom. With 80 x 32 cells of 8 x
            // 15 pixels, pixel (17, 470) is in cell (2, 0). The divisions are exact only for grids
            // that divide the window evenly.
            std::pair<int, int> cell = {x / (width / c.columns), (height - 1 - y) / (height / c.rows)};
            bool lit = p[0] > 0 && p[1] == 0 && p[2] == 0;
            bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
            if (c.cells.count(cell) ? lit : black) continue;
            // Describes the first three wrong pixels and merely counts the rest, which keeps a
            // failure readable.
            if (++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y << " in cell " << cell.first << ","
                                            << cell.second << ": " << int(p[0]) << " " << int(p[1]) << " "
                                            << int(p[2]);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Font, DrawTextCoversItsGridCells)
{
    REQUIRE_GL(640, 480);
    dir.write("font.raw", make_block_font());
    load_font("font.raw");
    // Nothing after a line break is expected to show: "ab\ncd" lights just the cells of a and b. A
    // space leaves its cell black but still takes up a column.
    const DrawCase cases[] = {
        // 4 cells of 8 x 15 pixels: the left 1/20 of the top 1/32.
        {"fps:", 0, 0, 80, 32, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"fps:", 0, 0, 40, 16, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"ab\ncd", 2, 3, 80, 32, {{2, 3}, {3, 3}}},
        {"a b", 10, 31, 80, 32, {{10, 31}, {12, 31}}},
        {"x\rx", 79, 5, 80, 32, {{79, 5}}},
        {" ", 0, 0, 80, 32, {}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in a grid of " + std::to_string(c.columns));
        reset_test_gl_state();
        // Text goes over everything, whatever the depth buffer holds.
        glClearDepth(0.0);
        // Depth 0.0 is the nearest there is, so text drawn with an ordinary less-or-equal test
        // would vanish.
        glClear(GL_DEPTH_BUFFER_BIT);
        // Puts back GL's initial value, which would otherwise stay at 0.0 for later clears.
        glClearDepth(1.0);
        draw_text(0, c.text, c.column, c.row, c.columns, c.rows);
        expect_cells(c, read_back_buffer(0, 0, 640, 480), 640, 480);
        EXPECT_EQ(draw_state()->depth_function, DRAW_LEQUAL);
    }
}

}  // namespace
