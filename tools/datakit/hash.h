// The one integer hash behind the data kit's noise: sound and pictures are
// made from it, so every build gives the same bytes.
#pragma once

#include <cstdint>

// A well-mixed 32-bit hash of x.
inline uint32_t hash_u32(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
