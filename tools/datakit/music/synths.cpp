// Subtractive synthesisers: bass, pads, lead and plucked arpeggios.
#include "datakit/music/dsp.h"
#include "datakit/music/instruments.h"

#include <cmath>

static float seconds_at(int i)
{
    return note_time(i);
}

// Writes one note as a mono signal, the same value on both sides, over the first count samples of
// the buffers. The tone runs from oscillators through a low-pass filter to the amplitude ramp.
// Whatever part of the release lies beyond count is not rendered.
void render_bass(const Note& note, int count, float* left, float* right)
{
    const Adsr envelope = {0.004f, 0.25f, 0.75f, 0.08f};
    double step = midi_hz(note.pitch) / static_cast<double>(sample_rate);
    double phase = 0.0;
    // The cutoff starts at base + sweep and falls towards base. With param 0.5 the sweep is 250 +
    // 1750 = 2000 Hz.
    float base = midi_hz(note.pitch) * 1.5f, sweep = 250.0f + 3500.0f * note.param;
    FilterCoefficients filter;
    FilterState state;
    ControlRamp amp;
    for (int i = 0; i < count; ++i) {
        // The test also holds at i = 0, so the filter and the ramp are set before the first sample
        // uses them.
        if (i % control_period == 0) {
            float t = seconds_at(i);
            // After 0.12 s about 37 percent of the sweep is left, which gives the note its bright
            // start.
            set_filter(&filter, base + sweep * std::exp(-t / 0.12f), 0.35f);
            // The envelope is read one control period ahead because the ramp needs the level to
            // reach by the next control point, not the present one.
            ramp_to(&amp, adsr_level(envelope, note.length, seconds_at(i + control_period)));
        }
        advance_phase(&phase, step);
        float source = saw_wave(phase, step) + 0.8f * sine_wave(phase);
        // Saturation comes before the amplitude ramp, so the amount of distortion does not change
        // as the note fades.
        float value = soft_saturate(1.2f * run_filter(&state, filter, source).low) * ramp_next(&amp);
        left[i] = right[i] = value;
    }
}

// Five detuned saws, spread over both sides, through two low-pass filters.
void render_pad(const Note& note, int count, float* left, float* right)
{
    // Detuning in hundredths of a semitone, 1200 to the octave: 14 cents multiplies the frequency
    // by about 1.0081.
    static const float cents[5] = {-14.0f, 7.0f, 0.0f, -7.0f, 14.0f};
    // A quarter of the note plus 10 ms, at most 0.9 s: a 2 s note swells for 0.51 s.
    float attack = std::fmin(0.9f, 0.25f * note.length + 0.01f);
    const Adsr envelope = {attack, 1.5f, 0.8f, 2.4f};
    double steps[5], phases[5];
    uint32_t seed = note_seed(note);
    for (int k = 0; k < 5; ++k) {
        steps[k] = midi_hz(note.pitch) * std::exp2(cents[k] / 1200.0f) / static_cast<double>(sample_rate);
        // Each saw gets its own start phase from the note's seed and its index. Started together,
        // the five would begin in step and sound like one loud saw.
        phases[k] = random_unit(seed, static_cast<uint32_t>(k));
    }
    FilterCoefficients filter;
    FilterState state_left, state_right;
    ControlRamp amp;
    float brightness = 250.0f + 4500.0f * note.param * note.param;
    for (int i = 0; i < count; ++i) {
        if (i % control_period == 0) {
            // Moves slowly between 0.7 and 1.0, one cycle in about 7 s. The note's start shifts
            // the cycle, so notes begun at different times do not all open the filter alike.
            float wobble = 0.85f + 0.15f * std::sin(0.6f * static_cast<float>(note.start) + 0.9f * seconds_at(i));
            set_filter(&filter, midi_hz(note.pitch) + brightness * wobble, 0.15f);
            ramp_to(&amp, adsr_level(envelope, note.length, seconds_at(i + control_period)));
        }
        float sum_left = 0.0f, sum_right = 0.0f;
        for (int k = 0; k < 5; ++k) {
            advance_phase(&phases[k], steps[k]);
            float value = saw_wave(phases[k], steps[k]);
            // Saws 0, 2 and 4 go left, 1, 2 and 3 go right. The undetuned saw 2 is in both, so
            // each side sums three.
            if (k % 2 == 0) sum_left += value;
            if (k % 2 == 1 || k == 2) sum_right += value;
        }
        // Taken once per sample and shared by both sides, since a second ramp_next would advance
        // the ramp twice as fast.
        float level = ramp_next(&amp) * 0.4f;
        // The sides share coefficients but need a state each, because the state carries the
        // history of one signal.
        left[i] = level * run_filter(&state_left, filter, sum_left).low;
        right[i] = level * run_filter(&state_right, filter, sum_right).low;
    }
}

// Two detuned saws and a square one octave below, mixed differently for each side, with a vibrato
// that sets in late. The bend ramp changes the pitch, so the steps are worked out again for every
// sample.
void render_lead(const Note& note, int count, float* left, float* right)
{
    const Adsr envelope = {0.006f, 0.3f, 0.75f, 0.3f};
    double phases[3] = {0.0, 0.33, 0.66};
    float hz = midi_hz(note.pitch);
    float sweep = 1200.0f + 5000.0f * note.param;
    FilterCoefficients filter;
    FilterState state_left, state_right;
    ControlRamp amp, bend;
    for (int i = 0; i < count; ++i) {
        if (i % control_period == 0) {
            float t = seconds_at(i);
            // No vibrato for the first 0.25 s, then a rise over 0.3 s to 1.2 percent of the pitch.
            // At 0.4 s the depth is half of that, 0.006.
            float depth = std::fmin(1.0f, std::fmax(0.0f, (t - 0.25f) / 0.3f)) * 0.012f;
            ramp_to(&bend, 1.0f + depth * std::sin(static_cast<float>(two_pi) * 5.5f * t));
            // Starts at twice the pitch plus the full sweep and settles at twice the pitch plus 35
            // percent of it.
            set_filter(&filter, 2.0f * hz + sweep * (0.35f + 0.65f * std::exp(-t / 0.25f)), 0.25f);
            ramp_to(&amp, adsr_level(envelope, note.length, seconds_at(i + control_period)));
        }
        double step = hz * ramp_next(&bend) / static_cast<double>(sample_rate);
        // About 8 cents up, and the next saw about 8 cents down. The wave calls below must get the
        // same step as the phase they read.
        advance_phase(&phases[0], step * 1.0046);
        advance_phase(&phases[1], step * 0.9954);
        advance_phase(&phases[2], step * 0.5);
        float sub = 0.5f * square_wave(phases[2], step * 0.5);
        float a = saw_wave(phases[0], step * 1.0046), b = saw_wave(phases[1], step * 0.9954);
        float level = ramp_next(&amp) * 0.5f;
        // Each side favours one saw and takes the other at 0.6, which widens the sound; the square
        // is equal on both and stays in the middle.
        left[i] = level * run_filter(&state_left, filter, a + 0.6f * b + sub).low;
        right[i] = level * run_filter(&state_right, filter, b + 0.6f * a + sub).low;
    }
}

void render_pluck(const Note& note, int count, float* left, float* right)
{
    double step = midi_hz(note.pitch) / static_cast<double>(sample_rate);
    double phase = 0.0;
    float base = midi_hz(note.pitch), sweep = 700.0f + 6000.0f * note.param;
    FilterCoefficients filter;
    FilterState state;
    ControlRamp amp;
    // The zero sustain level lets the sound die away even while the note is held.
    const Adsr envelope = {0.002f, 0.25f, 0.0f, 0.15f};
    for (int i = 0; i < count; ++i) {
        if (i % control_period == 0) {
            set_filter(&filter, base + sweep * std::exp(-seconds_at(i) / 0.09f), 0.3f);
            ramp_to(&amp, adsr_level(envelope, note.length, seconds_at(i + control_period)));
        }
        advance_phase(&phase, step);
        float source = saw_wave(phase, step) + 0.5f * square_wave(phase, step);
        left[i] = right[i] = ramp_next(&amp) * 0.7f * run_filter(&state, filter, source).low;
    }
}

void render_drone(const Note& note, int count, float* left, float* right)
{
    const Adsr envelope = {3.0f, 1.0f, 1.0f, 4.0f};
    float hz = midi_hz(note.pitch);
    // At 100 Hz the saws run at 100.3 and 99.7, one on each side, and drift past each other 0.6
    // times a second. The sine keeps the true pitch.
    double step_left = hz * 1.003 / sample_rate, step_right = hz * 0.997 / sample_rate, step_sine = hz / static_cast<double>(sample_rate);
    double phase_left = 0.0, phase_right = 0.5, phase_sine = 0.0;
    FilterCoefficients filter;
    FilterState state_left, state_right;
    ControlRamp amp;
    for (int i = 0; i < count; ++i) {
        if (i % control_period == 0) {
            float t = seconds_at(i);
            // The cutoff swings between 2.5 times the pitch and that plus 300 to 1300 Hz for param
            // 0 to 1, one swing in about 9 s.
            set_filter(&filter, 2.5f * hz + (150.0f + 500.0f * note.param) * (1.0f + std::sin(0.7f * t)), 0.4f);
            ramp_to(&amp, adsr_level(envelope, note.length, seconds_at(i + control_period)));
        }
        advance_phase(&phase_left, step_left);
        advance_phase(&phase_right, step_right);
        advance_phase(&phase_sine, step_sine);
        float level = ramp_next(&amp) * 0.5f, sub = 0.8f * sine_wave(phase_sine);
        // The sine is added after the filter, so the bottom of the sound stays steady while the
        // cutoff moves.
        left[i] = level * (run_filter(&state_left, filter, saw_wave(phase_left, step_left)).low + sub);
        right[i] = level * (run_filter(&state_right, filter, saw_wave(phase_right, step_right)).low + sub);
    }
}
