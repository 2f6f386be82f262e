/*
 * Runs one linear congruential generator per stream; demo_rand advances only the selected one, and
 * stream numbers out of range are ignored.
 */
#include "shell/random.h"

#include <cstdint>

static uint32_t states[RANDOM_STREAMS] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
static int current = 0;

int demo_rand()
{
    uint32_t& state = states[current];
    state = state * 214013u + 2531011u;
    // From state 1 the first step gives 2745024, and so the value 41.
    return static_cast<int>((state >> 16) & 32767u);
}

void use_random_stream(int stream)
{
    if (stream >= 0 && stream < RANDOM_STREAMS) current = stream;
}

void seed_random_stream(int stream)
{
    if (stream >= 0 && stream < RANDOM_STREAMS) states[stream] = stream == 0 ? 1u : static_cast<uint32_t>(stream);
}
