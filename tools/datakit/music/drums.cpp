// Drums from sine sweeps, noise and detuned square waves.
#include "datakit/music/dsp.h"
#include "datakit/music/instruments.h"

#include <cmath>

// The factor that shrinks a value by e every `seconds`.
static float decay_factor(float seconds)
{
    // Multiplying by this once per sample saves an exp call in the loop. For 0.1 seconds it is
    // exp(-1 / 4410), which after 4410 samples has reduced the value to about 0.37. The time must
    // be above zero.
    return std::exp(-1.0f / (seconds * static_cast<float>(sample_rate)));
}

void render_kick(const Note& note, int count, float* left, float* right)
{
    // A param of 1 lengthens the decay from 0.28 to 0.98 seconds. The kick's row in the instrument
    // table carries the same 2.5; if the two drift apart, the note may be cut off early or run on
    // in silence.
    float amp_step = decay_factor(0.28f * (1.0f + 2.5f * note.param));
    float sweep_step = decay_factor(0.03f);
    float click_step = decay_factor(0.003f);
    float amp = 1.0f, sweep = 1.0f, click = 1.0f;
    double phase = 0.0;
    uint32_t seed = note_seed(note);
    for (int i = 0; i < count; ++i) {
        // The pitch drops from 195 Hz towards 45 Hz and is near 100 Hz after 0.03 seconds.
        // Accumulating phase, rather than multiplying frequency by time, keeps the wave continuous
        // while the pitch moves.
        float hz = 45.0f + 150.0f * sweep;
        advance_phase(&phase, hz / static_cast<double>(sample_rate));
        float value = sine_wave(phase) * amp + 0.3f * click * noise_at(seed, static_cast<uint32_t>(i));
        left[i] = right[i] = soft_saturate(1.5f * value);
        amp *= amp_step;
        sweep *= sweep_step;
        click *= click_step;
    }
}

// A falling sine from 215 to 175 Hz gives the body, and two filtered copies of one noise give the
// rattle. The body dies with its own shorter decay, which param does not change.
void render_snare(const Note& note, int count, float* left, float* right)
{
    float body_step = decay_factor(0.07f), noise_step = decay_factor(0.15f * (1.0f + 2.0f * note.param));
    float body = 1.0f, rattle = 1.0f;
    double phase = 0.0;
    FilterCoefficients high, band, dark;
    set_filter(&high, 1800.0f, 0.0f);
    set_filter(&band, 4200.0f, 0.2f);
    set_filter(&dark, 7000.0f, 0.0f);
    // Each filter needs its own state because run_filter stores the signal's history there; the
    // coefficients are just read.
    FilterState high_state, band_state, dark_state;
    uint32_t seed = note_seed(note);
    for (int i = 0; i < count; ++i) {
        advance_phase(&phase, (175.0 + 40.0 * body) / sample_rate);
        float noise = noise_at(seed, static_cast<uint32_t>(i));
        // High-pass first, then low-pass, leaving a band of hiss between about 1800 and 7000 Hz.
        float hissed = run_filter(&dark_state, dark, run_filter(&high_state, high, noise).high).low;
        float snap = run_filter(&band_state, band, noise).band;
        float value = 0.6f * body * sine_wave(phase) + rattle * (0.55f * hissed + 0.6f * snap);
        left[i] = right[i] = value;
        body *= body_step;
        rattle *= noise_step;
    }
}

void render_clap(const Note& note, int count, float* left, float* right)
{
    FilterCoefficients band;
    set_filter(&band, 1300.0f, 0.45f);
    FilterState state_left, state_right;
    uint32_t seed = note_seed(note);
    float tail_length = 0.12f * (1.0f + 2.0f * note.param);
    for (int i = 0; i < count; ++i) {
        float t = note_time(i);
        // Three quick slaps, then the ring of the room.
        float slap = std::fmod(t, 0.011f);
        // The envelope restarts at 1 every 11 milliseconds: at t = 0.012 the slap is 0.001 seconds
        // old and the level is about 0.78. The tail also starts from 1, at 0.033 seconds.
        float amp = t < 0.033f ? std::exp(-slap / 0.004f) : std::exp(-(t - 0.033f) / tail_length);
        auto index = static_cast<uint32_t>(i);
        left[i] = 1.6f * amp * run_filter(&state_left, band, noise_at(seed, index)).band;
        // A different seed gives this side its own noise, which makes the clap wide.
        right[i] = 1.6f * amp * run_filter(&state_right, band, noise_at(seed + 1, index)).band;
    }
}

// Six square waves at unrelated frequencies: the metal of hats and cymbals.
static float metal(double* phases, const float* ratios, float base)
{
    // The caller owns the six phases and must keep them between calls, as each call moves them on
    // one sample. The mean of six signs stays within -1 to 1: four high and two low give 0.33.
    float sum = 0.0f;
    for (int k = 0; k < 6; ++k) {
        advance_phase(&phases[k], base * ratios[k] / sample_rate);
        sum += phases[k] < 0.5 ? 1.0f : -1.0f;
    }
    return sum / 6.0f;
}

static const float metal_ratios[6] = {1.0f, 1.4828f, 1.8003f, 2.546f, 2.6303f, 3.8968f};

void render_hat(const Note& note, int count, float* left, float* right)
{
    bool open = note.instrument == inst_open_hat;
    // The closed hat follows param, while the open one has a fixed decay.
    float amp_step = decay_factor(open ? 0.28f : 0.035f * (1.0f + note.param));
    float amp = 1.0f;
    // Staggered starting phases put three squares high and three low at first, so they cancel
    // instead of jumping together.
    double phases[6] = {0.1, 0.3, 0.5, 0.7, 0.2, 0.6};
    FilterCoefficients high, dark;
    set_filter(&high, 6000.0f, 0.15f);
    set_filter(&dark, 9000.0f, 0.1f);
    FilterState state, dark_state;
    uint32_t seed = note_seed(note);
    for (int i = 0; i < count; ++i) {
        float source = 0.6f * metal(phases, metal_ratios, 360.0f) + 0.7f * noise_at(seed, static_cast<uint32_t>(i));
        // A fade-in of 40 samples, under a millisecond, avoids a click.
        float attack = i < 40 ? static_cast<float>(i) / 40.0f : 1.0f;
        float sizzle = run_filter(&state, high, source).high;
        left[i] = right[i] = attack * amp * run_filter(&dark_state, dark, sizzle).low;
        amp *= amp_step;
    }
}

void render_crash(const Note& note, int count, float* left, float* right)
{
    float amp_step = decay_factor(0.9f * (1.0f + 1.5f * note.param));
    float amp = 1.0f;
    double phases[6] = {0.0, 0.25, 0.5, 0.75, 0.125, 0.375};
    FilterCoefficients high, dark;
    set_filter(&high, 3500.0f, 0.1f);
    set_filter(&dark, 8000.0f, 0.0f);
    FilterState state_left, state_right, dark_left, dark_right;
    uint32_t seed = note_seed(note);
    for (int i = 0; i < count; ++i) {
        // Computed once per sample and shared by both sides, since a second call would advance the
        // phases twice. The metal therefore sits in the middle while the separate noises spread
        // the wash.
        float ring = 0.35f * metal(phases, metal_ratios, 520.0f);
        auto index = static_cast<uint32_t>(i);
        float attack = i < 90 ? static_cast<float>(i) / 90.0f : 1.0f;
        float gain = attack * amp;
        float wash_left = run_filter(&state_left, high, ring + noise_at(seed, index)).high;
        float wash_right = run_filter(&state_right, high, ring + noise_at(seed + 7, index)).high;
        left[i] = gain * run_filter(&dark_left, dark, wash_left).low;
        right[i] = gain * run_filter(&dark_right, dark, wash_right).low;
        amp *= amp_step;
    }
}

void render_tom(const Note& note, int count, float* left, float* right)
{
    float hz = midi_hz(note.pitch);
    float amp_step = decay_factor(0.25f * (1.0f + note.param)), sweep_step = decay_factor(0.06f);
    float amp = 1.0f, sweep = 1.0f;
    double phase = 0.0;
    uint32_t seed = note_seed(note);
    for (int i = 0; i < count; ++i) {
        // The pitch starts 1.7 times too high and settles on the note: pitch 57 slides from about
        // 374 Hz to 220 Hz.
        advance_phase(&phase, hz * (1.0f + 0.7f * sweep) / sample_rate);
        // The stroke noise fades in a straight line to zero over 400 samples, about 9
        // milliseconds.
        float skin = i < 400 ? 0.25f * noise_at(seed, static_cast<uint32_t>(i)) * (1.0f - static_cast<float>(i) / 400.0f) : 0.0f;
        // The decay is applied before the saturation, so the tone gets cleaner as it fades.
        left[i] = right[i] = soft_saturate(1.3f * amp * (sine_wave(phase) + skin));
        amp *= amp_step;
        sweep *= sweep_step;
    }
}
