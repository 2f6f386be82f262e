/*
 * Compares the program's part table with a second copy written out here, row by row, and then
 * calls the lookup functions with numbers that belong to no part. Parts are numbered from 1 while
 * the rows are indexed from 0, and both tests depend on that offset.
 */
#include "parts/endscreen.h"
#include "parts/gang.h"
#include "parts/greez.h"
#include "parts/intro.h"
#include "parts/mirror.h"
#include "parts/night.h"
#include "parts/oil.h"
#include "parts/sofa.h"
#include "parts/spider.h"
#include "parts/tunnel.h"
#include "parts/water.h"
#include "parts/wobbel.h"
#include "timeline/parts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The load order: the sections, part memory and random streams all know a
// part by this number, so a row out of place shows one part's scene in
// another's sections.
const DemoPart expected_parts[PART_COUNT] = {
    {"intro", intro_init, intro_scene, intro_update},
    {"mirror", mirror_init, mirror_scene, mirror_update},
    {"wobbel", wobbel_init, wobbel_scene, wobbel_update},
    {"gang", gang_init, gang_scene, gang_update},
    {"oil", oil_init, oil_scene, oil_update},
    {"greez", greez_init, greez_scene, greez_update},
    {"tunnel", tunnel_init, tunnel_scene, tunnel_update},
    {"water", water_init, water_scene, water_update},
    {"night", night_init, night_scene, night_update},
    {"spider", spider_init, spider_scene, spider_update},
    {"sofa", sofa_init, sofa_scene, sofa_update},
    {"endscreen", endscreen_init, endscreen_scene, endscreen_update},
};

TEST(PartTable, EveryRowHoldsItsOwnPartsFunctionsInLoadOrder)
{
    for (int part = 1; part <= PART_COUNT; ++part) {
        // Part 1 sits in row 0, so part 3, wobbel, is read from row 2.
        const DemoPart& row = demo_parts[part - 1];
        const DemoPart& expected = expected_parts[part - 1];
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(row.name, expected.name);
        // Comparing the function addresses catches a row that has the right name but another
        // part's functions.
        EXPECT_EQ(row.init, expected.init);
        EXPECT_EQ(row.scene, expected.scene);
        EXPECT_EQ(row.update, expected.update);
    }
}

TEST(PartTable, NumbersOutsideTheTableHaveNoPart)
{
    // With the offset of one, 0 would reach the row before the table and PART_COUNT + 1 the row
    // just past its end.
    for (int part : {-1, 0, PART_COUNT + 1}) {
        SCOPED_TRACE(part);
        // These two calls return nothing to check; the test only needs them to come back without
        // crashing.
        part_init(part);
        part_update(part, 1.0f);
        EXPECT_EQ(part_scene(part), nullptr);
    }
}

} // namespace
