#include "shell/random.h"

#include <gtest/gtest.h>

namespace {

// state := state * 214013 + 2531011 (mod 2^32), value := (state >> 16) & 32767,
// from state 1:
//   1 * 214013 + 2531011 = 2745024 = 0x0029E2C0      -> 0x0029 = 41
//   2745024 * 214013 + 2531011 mod 2^32 = 0xC823F683  -> 0xC823 & 0x7FFF = 18467
//   ... mod 2^32 = 0x18BE873A                         -> 0x18BE = 6334
// Every run draws exactly this sequence.
TEST(DemoRand, FirstValuesOfTheSequence)
{
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(demo_rand(), value);
    for (int i = 0; i < 1000; ++i) {
        int value = demo_rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, DEMO_RAND_MAX);
    }
}

}  // namespace
