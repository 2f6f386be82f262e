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

// A part's numbers do not move when another part draws, and seeding its
// stream again gives the same numbers again: stream 1 is the sequence above
// from state 1, whatever the other streams did in between.
TEST(DemoRand, StreamsKeepTheirOwnPlaceAndStartAgainWhenSeeded)
{
    const int sequence[] = {41, 18467, 6334, 26500};
    seed_random_stream(1);
    seed_random_stream(2);
    use_random_stream(1);
    EXPECT_EQ(demo_rand(), sequence[0]);
    use_random_stream(2);
    const int first_of_two = demo_rand();
    EXPECT_NE(first_of_two, sequence[1]);
    use_random_stream(1);
    EXPECT_EQ(demo_rand(), sequence[1]);
    EXPECT_EQ(demo_rand(), sequence[2]);
    seed_random_stream(1);
    for (int i = 0; i < 50; ++i) demo_rand();  // stream 1 again, then drawn on
    seed_random_stream(2);
    use_random_stream(2);
    EXPECT_EQ(demo_rand(), first_of_two);
    seed_random_stream(1);
    use_random_stream(1);
    for (int value : sequence) EXPECT_EQ(demo_rand(), value);
    use_random_stream(0);
}

}  // namespace
