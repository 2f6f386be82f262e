#include "draw/draw.h"
#include "support/gl_context.h"
#include "timeline/transitions.h"
#include "timeline/wave_reach.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

namespace {

TEST(WaveRows, HoldEveryPixelCentreBetweenTheTwoYWithAMargin)
{
    // 480 rows: row r's centre is at y = (r + 0.5) / 240 - 1.
    struct {
        const char* what;
        float low, high;
        int first, count;
    } cases[] = {
        {"the whole screen", -1.0f, 1.0f, 0, 480},
        {"far beyond both edges", -4.0f, 4.0f, 0, 480},
        {"the lower half", -1.0f, 0.0f, 0, 241},
        {"the upper half", 0.0f, 1.0f, 239, 241},
        {"a band inside row 120", -0.4985f, -0.4975f, 119, 3},
        {"ends exactly on row centres", (10.5f / 240.0f) - 1.0f, (20.5f / 240.0f) - 1.0f, 9, 13},
        {"above the screen", 1.1f, 4.0f, 480, 0},
        {"below the screen", -4.0f, -1.1f, 0, 0},
        {"low above high", 0.5f, 0.2f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RowBand rows = rows_between(c.low, c.high, 480);
        EXPECT_EQ(rows.count, c.count);
        if (c.count > 0) {
            EXPECT_EQ(rows.first, c.first);
        }
        EXPECT_GE(rows.first, 0);
        EXPECT_LE(rows.first + rows.count, 480);
    }
}

// The section's frames as the demo draws them: the mask, clipped to the
// rows it can still change, in stencil bit 1; the same wave unclipped in
// bit 2 as the reference.
struct WaveFrames : ::testing::Test {
    static constexpr int W = 640, H = 480;
    static constexpr float START = 82.0f;

    void SetUp() override
    {
        REQUIRE_GL(W, H);
        draw_set_stencil_test(true);
        reset_wave_reach();
    }
    void TearDown() override
    {
        draw_set_scissor_test(false);
        draw_set_stencil_test(false);
        draw_set_colour_writes(true);
        draw_apply_state();
        glStencilMask(~0u);
    }

    static void reference_mask(float t)
    {
        draw_set_scissor_test(false);
        glStencilMask(2);
        draw_set_stencil_function(DRAW_ALWAYS, 2, 2);
        draw_set_stencil_action(DRAW_STENCIL_REPLACE);
        draw_set_colour_writes(false);
        float y[WAVE_POINTS];
        wave_points(t, START, y);
        draw_wave_fan(y);
        draw_set_colour_writes(true);
    }

    static std::vector<unsigned char> stencil()
    {
        std::vector<unsigned char> s(static_cast<size_t>(W) * H);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, W, H, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, s.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        return s;
    }

    static bool in_rows(RowBand rows, int row) { return row >= rows.first && row < rows.first + rows.count; }
};

// Over the whole section at the recorded runs' 30 and a jumpy 7 frames a
// second: the clipped mask marks exactly what the unclipped one does, and
// every pixel lies in the rows of the part that shows it.
TEST_F(WaveFrames, ClippedMaskMatchesTheWholeOneAndEachPartReachesItsPixels)
{
    for (float fps : {30.0f, 7.0f}) {
        SCOPED_TRACE(::testing::Message() << fps << " frames a second");
        glStencilMask(~0u);
        draw_set_scissor_test(false);
        draw_clear(DRAW_STENCIL_BUFFER, 0.0f, 0.0f, 0.0f);
        reset_wave_reach();
        for (int frame = 0; frame < static_cast<int>(6.6f * fps); ++frame) {
            const float t = START + static_cast<float>(frame) / fps;
            glStencilMask(1);
            draw_wave_mask(t, START);
            reference_mask(t);
            const RowBand part0 = part_rows(0, H), part1 = part_rows(1, H);
            const std::vector<unsigned char> s = stencil();
            int wrong = 0, first_wrong = -1;
            for (int row = 0; row < H; ++row)
                for (int x = 0; x < W; ++x) {
                    const unsigned char v = s[static_cast<size_t>(row) * W + x];
                    const bool marked = v & 1;
                    const bool ok = marked == ((v & 2) != 0) && in_rows(marked ? part1 : part0, row);
                    if (!ok && wrong++ == 0) first_wrong = row;
                }
            ASSERT_EQ(wrong, 0) << "at " << t << " s, first in row " << first_wrong << "; part 0 rows "
                                << part0.first << "+" << part0.count << ", part 1 rows " << part1.first << "+"
                                << part1.count;
        }
        // By the end the wave has passed the bottom: part 0 has nothing left.
        EXPECT_EQ(part_rows(0, H).count, 0);
        EXPECT_EQ(part_rows(1, H).count, H);
    }
}

}  // namespace
