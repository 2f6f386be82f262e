/*
 * Produces repeatable noise: lattice points are hashed to values, value_noise blends them, and
 * fractal_noise sums finer layers. Separately, a NoiseStream yields a sequence, advancing its
 * state on each draw.
 */
#include "datakit/textures/noise.h"

#include "datakit/hash.h"

#include <cmath>

uint32_t hash_u32(uint32_t value, uint32_t seed)
{
    // Calls the one-argument overload, not itself; the unsigned arithmetic wraps by design.
    return hash_u32(value * 0x9e3779b1u + seed * 0x85ebca77u + 0x165667b1u);
}

float hash_unit(int x, int y, uint32_t seed)
{
    uint32_t h = hash_u32(static_cast<uint32_t>(x), hash_u32(static_cast<uint32_t>(y), seed));
    // 24 bits fit a float exactly, so the result stays below 1; all 32 could round up to it.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

static float smooth(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

static float mix(float a, float b, float t)
{
    return a + (b - a) * t;
}

float value_noise(float x, float y, uint32_t seed)
{
    // floor, unlike a plain cast, also works below zero: -0.25 lies in cell -1 at 0.75.
    float cell_x = std::floor(x), cell_y = std::floor(y);
    int ix = static_cast<int>(cell_x), iy = static_cast<int>(cell_y);
    float tx = smooth(x - cell_x), ty = smooth(y - cell_y);
    float bottom = mix(hash_unit(ix, iy, seed), hash_unit(ix + 1, iy, seed), tx);
    float top = mix(hash_unit(ix, iy + 1, seed), hash_unit(ix + 1, iy + 1, seed), tx);
    return mix(bottom, top, ty);
}

float fractal_noise(float x, float y, uint32_t seed, int octaves)
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * value_noise(x, y, seed + static_cast<uint32_t>(octave) * 101u);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        weight *= 0.5f;
    }
    // Dividing by the weights (1.75 for three octaves) restores the range; octaves must be at
    // least 1.
    return sum / total;
}

float next_unit(NoiseStream* stream)
{
    stream->state = stream->state * 1664525u + 1013904223u;
    return static_cast<float>(stream->state >> 8) / 16777216.0f;
}

float next_between(NoiseStream* stream, float low, float high)
{
    return low + (high - low) * next_unit(stream);
}
