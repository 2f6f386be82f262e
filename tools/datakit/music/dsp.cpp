/*
 * Holds the synthesiser helpers that need not be inlined: seeded random values, pitch conversion,
 * filter setup, the envelope and control ramps.
 */
#include "datakit/music/dsp.h"

#include <cmath>

float random_unit(uint32_t seed, uint32_t index)
{
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(hash_u32(index * 0x85ebca6bu + hash_u32(seed ^ 0x5bd1e995u)) >> 8) *
           (1.0f / 16777216.0f);
}

float midi_hz(float pitch)
{
    return 440.0f * std::exp2((pitch - 69.0f) / 12.0f);
}

void set_filter(FilterCoefficients* c, float cutoff_hz, float resonance)
{
    // The tangent below grows without bound towards half the sample rate, hence the ceiling.
    float limit = 0.45f * static_cast<float>(sample_rate);
    if (cutoff_hz > limit) cutoff_hz = limit;
    if (cutoff_hz < 10.0f) cutoff_hz = 10.0f;
    float g = std::tan(3.14159265f * cutoff_hz / static_cast<float>(sample_rate));
    c->k = 2.0f - 2.0f * resonance;
    c->a1 = 1.0f / (1.0f + g * (g + c->k));
    c->a2 = g * c->a1;
    c->a3 = g * c->a2;
}

static float held_level(const Adsr& e, float t)
{
    if (t < e.attack) return t / e.attack;
    return e.sustain + (1.0f - e.sustain) * std::exp(-(t - e.attack) / e.decay);
}

float adsr_level(const Adsr& e, float gate, float t)
{
    if (t < gate) return held_level(e, t);
    float x = (t - gate) / e.release;
    if (x >= 1.0f) return 0.0f;
    // Starting from the level held at the gate avoids a jump when the key is let go during the
    // attack.
    return held_level(e, gate) * (1.0f - x) * (1.0f - x);
}

void ramp_to(ControlRamp* ramp, float target)
{
    // Aim again after 16 calls of ramp_next; further calls would overshoot the target.
    ramp->step = (target - ramp->value) / static_cast<float>(control_period);
}

float ramp_next(ControlRamp* ramp)
{
    float value = ramp->value;
    ramp->value += ramp->step;
    return value;
}
