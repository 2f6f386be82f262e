#include "shell/random.h"

#include <cstdint>

static uint32_t state = 1;

int demo_rand()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 32767u);
}
