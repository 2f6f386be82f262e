// Synthesisers that give single parts of the show their colour: the
// wobbling bass, the acid line, the distorted power chord and the choir.
#include "datakit/music/dsp.h"
#include "datakit/music/instruments.h"

#include <cmath>

// A saw and a square an octave down through a low-pass that opens and
// closes `param` times four a beat (0.25: once a beat, 0.75: triplets).
void render_wobble(const Note& note, int count, float* left, float* right)
{
    const Adsr envelope = {0.01f, 0.4f, 0.9f, 0.1f};
    float hz = midi_hz(note.pitch);
    double step = hz / static_cast<double>(sample_rate), phase = 0.0, sub = 0.0;
    float rate = 8.0f * note.param;  // cycles a second at 120 beats a minute
    FilterCoefficients filter;
    FilterState state;
    ControlRamp amp;
    for (int i = 0; i < count; ++i) {
        if (i % control_period == 0) {
            float t = note_time(i);
            float lfo = 0.5f - 0.5f * std::cos(static_cast<float>(two_pi) * rate * t);
            set_filter(&filter, 90.0f + 1700.0f * lfo * lfo, 0.6f);
            ramp_to(&amp, adsr_level(envelope, note.length, note_time(i + control_period)));
        }
        advance_phase(&phase, step);
        advance_phase(&sub, step * 0.5);
        float source = saw_wave(phase, step) + 0.7f * square_wave(sub, step * 0.5);
        float value = soft_saturate(1.6f * run_filter(&state, filter, source).low) * ramp_next(&amp);
        left[i] = right[i] = value;
    }
}

// A saw through a resonant low-pass whose cutoff snaps shut after every
// note; param opens it, velocity above 0.8 accents it.
void render_acid(const Note& note, int count, float* left, float* right)
{
    const Adsr envelope = {0.003f, 0.2f, 0.6f, 0.04f};
    float hz = midi_hz(note.pitch);
    double step = hz / static_cast<double>(sample_rate), phase = 0.0;
    float accent = note.velocity > 0.8f ? 1.6f : 1.0f;
    float reach = (300.0f + 2200.0f * note.param) * accent;
    FilterCoefficients filter;
    FilterState state;
    ControlRamp amp;
    for (int i = 0; i < count; ++i) {
        if (i % control_period == 0) {
            float t = note_time(i);
            set_filter(&filter, 1.2f * hz + reach * std::exp(-t / 0.08f), 0.86f);
            ramp_to(&amp, adsr_level(envelope, note.length, note_time(i + control_period)));
        }
        advance_phase(&phase, step);
        float value = soft_saturate(2.0f * run_filter(&state, filter, saw_wave(phase, step)).low);
        left[i] = right[i] = 0.7f * value * ramp_next(&amp);
    }
}

// Root and fifth of two slightly detuned saws, overdriven and then
// darkened: a guitar's power chord, wide across both sides.
void render_grit(const Note& note, int count, float* left, float* right)
{
    const Adsr envelope = {0.004f, 0.6f, 0.7f, 0.12f};
    float hz = midi_hz(note.pitch);
    double steps[4] = {hz * 1.003 / sample_rate, hz * 0.997 / sample_rate, hz * 1.4983 * 1.002 / sample_rate,
                       hz * 1.4983 * 0.998 / sample_rate};
    double phases[4] = {0.0, 0.27, 0.5, 0.71};
    FilterCoefficients tone;
    set_filter(&tone, 2200.0f + 1800.0f * note.param, 0.2f);
    FilterState state_left, state_right;
    ControlRamp amp;
    for (int i = 0; i < count; ++i) {
        if (i % control_period == 0) ramp_to(&amp, adsr_level(envelope, note.length, note_time(i + control_period)));
        float voices[4];
        for (int k = 0; k < 4; ++k) {
            advance_phase(&phases[k], steps[k]);
            voices[k] = saw_wave(phases[k], steps[k]);
        }
        float level = ramp_next(&amp) * 0.45f;
        float a = soft_saturate(2.5f * (voices[0] + 0.8f * voices[2]));
        float b = soft_saturate(2.5f * (voices[1] + 0.8f * voices[3]));
        left[i] = level * run_filter(&state_left, tone, a).low;
        right[i] = level * run_filter(&state_right, tone, b).low;
    }
}

// Three detuned saws with a slow vibrato through two vowel formants ("ah"
// near 700 and 1150 Hz; param moves them towards "oh").
void render_choir(const Note& note, int count, float* left, float* right)
{
    const Adsr envelope = {0.6f, 1.0f, 0.9f, 1.5f};
    float hz = midi_hz(note.pitch);
    double phases[3] = {0.0, 0.31, 0.62};
    const float detune[3] = {1.0f, 1.004f, 0.996f};
    FilterCoefficients first, second;
    set_filter(&first, 720.0f - 250.0f * note.param, 0.8f);
    set_filter(&second, 1150.0f - 350.0f * note.param, 0.8f);
    FilterState first_left, second_left, first_right, second_right;
    ControlRamp amp, vibrato;
    float wobble_phase = 3.0f * static_cast<float>(note.start);
    for (int i = 0; i < count; ++i) {
        if (i % control_period == 0) {
            float t = note_time(i);
            ramp_to(&vibrato, 1.0f + 0.004f * std::sin(static_cast<float>(two_pi) * 5.0f * t + wobble_phase));
            ramp_to(&amp, adsr_level(envelope, note.length, note_time(i + control_period)));
        }
        float bend = ramp_next(&vibrato);
        float sum_left = 0.0f, sum_right = 0.0f;
        for (int k = 0; k < 3; ++k) {
            double step = hz * detune[k] * bend / static_cast<double>(sample_rate);
            advance_phase(&phases[k], step);
            float value = saw_wave(phases[k], step);
            if (k != 1) sum_left += value;
            if (k != 2) sum_right += value;
        }
        float level = ramp_next(&amp) * 0.5f;
        left[i] = level * (run_filter(&first_left, first, sum_left).band + 0.7f * run_filter(&second_left, second, sum_left).band);
        right[i] = level * (run_filter(&first_right, first, sum_right).band + 0.7f * run_filter(&second_right, second, sum_right).band);
    }
}
