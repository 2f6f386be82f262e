// Small deterministic noise for the procedural textures: integer hashing
// only, so every build on every machine draws the same pattern.
#pragma once

#include <cstdint>

// A well-mixed 32-bit hash of a value and a seed.
uint32_t hash_u32(uint32_t value, uint32_t seed);
// A hashed value from 0 up to (not including) 1 for a lattice point.
float hash_unit(int x, int y, uint32_t seed);
// Smooth value noise from 0 to 1 over the plane, one lattice cell per unit.
float value_noise(float x, float y, uint32_t seed);
// Value noise summed over octaves (each twice as fine and half as strong),
// still from 0 to 1.
float fractal_noise(float x, float y, uint32_t seed, int octaves);

// A sequence of numbers from a seed: a linear congruential generator.
struct NoiseStream {
    uint32_t state;
};
// The next number from 0 up to (not including) 1.
float next_unit(NoiseStream* stream);
// The next number from low to high.
float next_between(NoiseStream* stream, float low, float high);
