/*
 * Checks how the timeline moves through its sections, what entering section 3 does to the stencil
 * and to wave_reach, and which start time each drawn part counts from. The fixture replaces the
 * global start table with round numbers, so expected values can be worked out by hand. Each
 * stepping case sets section_index itself before calling advance_sections, because that global
 * carries the position from one frame to the next.
 */
#include "draw/draw.h"
#include "support/gl_context.h"
#include "timeline/demo.h"
#include "timeline/sections.h"
#include "timeline/timing.h"
#include "timeline/wave_reach.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

namespace {

// Section k starts at 2k + 1 (1, 3, 5, ... 33), the end is 35; two more
// ascending times behind the end must be ignored.
struct SectionTable : ::testing::Test {
    float times[20];

    void SetUp() override
    {
        // Entries 0 to 16 are section starts and entry 17 is the end, 34 + 1 = 35.
        for (int k = 0; k < 18; ++k) times[k] = static_cast<float>(2 * k + 1);
        times[18] = 40.0f;
        times[19] = 50.0f;
        section_start = times;
        section_start_count = 20;
        section_index = -1;
    }
    void TearDown() override
    {
        // The table lives in the fixture, so the global pointer must not outlast it.
        section_start = nullptr;
        section_start_count = 0;
    }
};

TEST_F(SectionTable, AdvanceTakesEveryStartPassedSinceTheLastFrame)
{
    // A start counts as passed when t equals it, and steps is the distance moved: from 0 at 5.5
    // the starts 3 and 5 are passed, giving 2 steps to index 2. At 1000 the walk from 5 stops at
    // 17 after 12 steps, although 40 and 50 have passed too.
    struct {
        const char* what;
        int from;
        float t;
        int steps;
        int index;
    } cases[] = {
        {"before the first start", -1, 0.5f, 0, -1},
        {"exactly at a start", -1, 1.0f, 1, 0},
        {"one frame over two starts", 0, 5.5f, 2, 2},
        {"inside the same section", 2, 6.9f, 0, 2},
        {"the end time", 16, 35.0f, 1, 17},
        {"far behind the end", 5, 1000.0f, 12, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        section_index = c.from;
        EXPECT_EQ(advance_sections(c.t), c.steps);
        EXPECT_EQ(section_index, c.index);
    }
}

TEST_F(SectionTable, StencilTestIsOnInSectionThreeOnlyAndClearedOnEntry)
{
    REQUIRE_GL(640, 480);
    struct {
        const char* what;
        int from;
        float t;
        int index;
        bool stencil_on;
    } cases[] = {
        {"reaching 3", 2, 7.0f, 3, true},
        {"starting late inside 3", -1, 8.5f, 3, true},
        {"reaching 4", 3, 9.0f, 4, false},
        {"passing 3 and 4 in one frame", 2, 11.5f, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        section_index = c.from;
        // Puts the stencil test where the section being left would have it, so both switching on
        // and switching off are seen.
        draw_set_stencil_test(c.from == 3);
        draw_apply_state();
        // Filling with 1 makes a later clear to 0 visible; wave_reach starts at 0 for the same
        // reason.
        glClearStencil(1);
        glClear(GL_STENCIL_BUFFER_BIT);
        wave_reach = {0.0f, 0.0f};

        advance_sections(c.t);

        EXPECT_EQ(section_index, c.index);
        EXPECT_EQ(draw_state()->stencil_test, c.stencil_on);
        unsigned char stencil = 99;
        glReadPixels(320, 240, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
        // A start below 3 means section 3 is entered on the way, even when the same frame runs on
        // to 5; the clear must happen there too.
        EXPECT_EQ(stencil, c.from < 3 ? 0 : 1) << "cleared on entering section 3 only";
        // With the stencil cleared, nothing is marked: the parts' rows start
        // from the whole screen again.
        const bool reach_reset = wave_reach.low > 1.0f && wave_reach.high > 1.0f;
        EXPECT_EQ(reach_reset, c.from < 3);
    }
}

TEST_F(SectionTable, ContinuingPartsKeepTheirTimeBase)
{
    struct {
        int section, draw, part, base;
        float shift;
        bool camera;
    } cases[] = {
        {3, 0, 3, 2, 0.0f, false},   {3, 1, 4, 3, 0.0f, true},   {4, 0, 4, 3, 0.0f, true},
        {8, 0, 7, 7, 0.0f, true},    {8, 1, 8, 8, 0.0f, false},  {9, 0, 8, 8, 0.0f, false},
        {10, 0, 8, 8, 0.0f, false},  {10, 1, 9, 10, 0.0f, true}, {11, 0, 9, 10, 0.0f, true},
        {13, 0, 9, 13, 20.0f, true}, {15, 0, 11, 14, 0.0f, true}, {15, 1, 12, 15, 0.0f, true},
        {16, 0, 12, 15, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "section " << c.section << ", draw " << c.draw);
        const SectionPlan& plan = section_plans[c.section];
        ASSERT_LT(c.draw, plan.draw_count);
        const SectionDraw& draw = plan.draws[c.draw];
        EXPECT_EQ(draw.part, c.part);
        EXPECT_EQ(draw.camera, c.camera);
        // Sections here last 2 s, so 0.75 s in is still inside. Section 4 draws part 4 from the
        // base of section 3: 9.75 - 7 = 2.75. Section 13 restarts part 9 at its own start with a
        // shift: 0.75 + 20 = 20.75.
        float t = times[c.section] + 0.75f;
        EXPECT_FLOAT_EQ(draw_local_time(&draw, t), t - times[c.base] + c.shift);
    }
}

}  // namespace
