// Building blocks of the soundtrack's synthesiser: integer noise,
// band-limited oscillators, a state-variable filter and small helpers.
// Everything is deterministic: no library random numbers, no clocks.
#pragma once

#include "datakit/hash.h"

#include <cmath>
#include <cstdint>

constexpr int sample_rate = 44100;
constexpr double two_pi = 6.283185307179586;

// A value from 0 to 1 for (seed, index), for random choices in the score.
float random_unit(uint32_t seed, uint32_t index);

float midi_hz(float pitch);

// Trapezoidal state-variable filter: set the coefficients with
// set_filter, then run one sample at a time with run_filter.
struct FilterCoefficients {
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, k = 0.0f;
};
struct FilterState {
    float ic1 = 0.0f, ic2 = 0.0f;
};
struct FilterOutput {
    float low, band, high;
};
// resonance from 0 (none) to just below 1 (self-oscillation).
void set_filter(FilterCoefficients* c, float cutoff_hz, float resonance);

// Attack, decay, sustain, release; times in seconds. The release falls to
// zero in `release` seconds after the key (gate) is let go.
struct Adsr {
    float attack, decay, sustain, release;
};
float adsr_level(const Adsr& envelope, float gate, float t);

// A control value computed every 16 samples and ramped in between.
struct ControlRamp {
    float value = 0.0f;
    float step = 0.0f;
};
constexpr int control_period = 16;
// Aims the ramp at target over the next control period.
void ramp_to(ControlRamp* ramp, float target);
// The current value; moves one sample on.
float ramp_next(ControlRamp* ramp);

// The functions below run for every sample, so they live here to be inlined.
// Oscillators take a phase from 0 to 1 and step, the phase increment per
// sample (frequency / sample rate); saw and square are band-limited.

// White noise from -1 to 1: the same (seed, index) gives the same value.
inline float noise_at(uint32_t seed, uint32_t index)
{
    uint32_t bits = hash_u32(index * 0x9e3779b9u + hash_u32(seed));
    return static_cast<float>(static_cast<int32_t>(bits)) * (1.0f / 2147483648.0f);
}

// Turns values that would decay into denormals into zero.
inline float flush_tiny(float x)
{
    return std::fabs(x) < 1e-15f ? 0.0f : x;
}

// Polynomial correction around a discontinuity of the wave.
inline double band_limit_step(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline float saw_wave(double phase, double step)
{
    return static_cast<float>(2.0 * phase - 1.0 - band_limit_step(phase, step));
}

inline float square_wave(double phase, double step)
{
    double half = phase + 0.5;
    if (half >= 1.0) half -= 1.0;
    double value = phase < 0.5 ? 1.0 : -1.0;
    return static_cast<float>(value + band_limit_step(phase, step) - band_limit_step(half, step));
}

// sin(2 pi phase) by an odd polynomial on a quarter wave; the error stays
// below 4e-6, far under what 16 bits can show.
inline float sine_wave(double phase)
{
    float x = static_cast<float>(phase - std::floor(phase));
    if (x >= 0.5f) x -= 1.0f;
    if (x > 0.25f) x = 0.5f - x;
    if (x < -0.25f) x = -0.5f - x;
    float z = 6.2831853f * x, z2 = z * z;
    return z * (1.0f + z2 * (-1.0f / 6.0f + z2 * (1.0f / 120.0f + z2 * (-1.0f / 5040.0f + z2 * (1.0f / 362880.0f)))));
}

// Adds step and wraps to [0, 1).
inline void advance_phase(double* phase, double step)
{
    *phase += step;
    if (*phase >= 1.0) *phase -= std::floor(*phase);
}

inline FilterOutput run_filter(FilterState* s, const FilterCoefficients& c, float input)
{
    float v3 = input - s->ic2;
    float v1 = c.a1 * s->ic1 + c.a2 * v3;
    float v2 = s->ic2 + c.a2 * s->ic1 + c.a3 * v3;
    s->ic1 = flush_tiny(2.0f * v1 - s->ic1);
    s->ic2 = flush_tiny(2.0f * v2 - s->ic2);
    return {v2, v1, input - c.k * v1 - v2};
}

// A gentle saturation that stays between -1 and 1 for inputs up to 3.
inline float soft_saturate(float x)
{
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}
