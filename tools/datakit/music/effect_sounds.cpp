// Impacts, shattering glass, noise sweeps and the television.
#include "datakit/music/dsp.h"
#include "datakit/music/instruments.h"

#include <cmath>

void render_impact(const Note& note, int count, float* left, float* right)
{
    // A param of 1 doubles the boom's decay to 2.8 seconds; the noise burst keeps its own 0.3.
    float boom_length = 1.4f * (1.0f + note.param);
    FilterCoefficients low;
    set_filter(&low, 1800.0f, 0.1f);
    FilterState state_left, state_right;
    double phase = 0.0;
    uint32_t seed = note_seed(note);
    for (int i = 0; i < count; ++i) {
        float t = note_time(i);
        // The pitch falls from 138 Hz towards 28 Hz, most of the way within the first half second.
        advance_phase(&phase, (28.0 + 110.0 * std::exp(-t / 0.22f)) / sample_rate);
        // The gain of 2.2 drives the start into saturation; as the envelope falls, the wave
        // returns to a plain sine.
        float boom = soft_saturate(2.2f * sine_wave(phase) * std::exp(-t / boom_length));
        float burst = std::exp(-t / 0.3f) * (i < 60 ? static_cast<float>(i) / 60.0f : 1.0f);
        auto index = static_cast<uint32_t>(i);
        left[i] = 0.8f * boom + burst * run_filter(&state_left, low, noise_at(seed, index)).low;
        right[i] = 0.8f * boom + burst * run_filter(&state_right, low, noise_at(seed + 3, index)).low;
    }
}

// Adds one decaying sine ping to a stereo buffer.
static void add_ping(float* left, float* right, int count, int at, float hz, float decay, float gain, float pan)
{
    // Six decay times bring the ping down to e^-6, about 0.0025 of its start, so cutting it there
    // is hardly audible. A ping starting past the end of the buffer adds nothing.
    int length = static_cast<int>(decay * 6.0f * static_cast<float>(sample_rate));
    double phase = 0.0;
    float amp = gain, step = std::exp(-1.0f / (decay * static_cast<float>(sample_rate)));
    for (int i = at; i < at + length && i < count; ++i) {
        advance_phase(&phase, hz / static_cast<double>(sample_rate));
        float value = amp * sine_wave(phase);
        // A pan of 0.8 gives gains of 0.2 left and 1.8 right; the two add up to 2 at any position.
        left[i] += value * (1.0f - pan);
        right[i] += value * (1.0f + pan);
        amp *= step;
    }
}

void render_glass(const Note& note, int count, float* left, float* right)
{
    uint32_t seed = note_seed(note);
    // The crack: a burst of bright noise.
    FilterCoefficients high;
    set_filter(&high, 3000.0f, 0.2f);
    FilterState state;
    // The crack assigns its samples, so it must come before the pings, which add to them. Samples
    // after the first 8000 are not assigned here, so the buffers must arrive zeroed.
    for (int i = 0; i < count && i < 8000; ++i) {
        float amp = std::exp(-note_time(i) / 0.04f);
        left[i] = right[i] = 0.8f * amp * run_filter(&state, high, noise_at(seed, static_cast<uint32_t>(i))).high;
    }
    // Shards: pings thinning out over two seconds.
    for (uint32_t k = 0; k < 70; ++k) {
        // Four consecutive indices per shard give it separate values for time, pitch, decay and
        // pan.
        float u = random_unit(seed, k * 4);
        // Squaring crowds the shards towards the start: u = 0.5 gives 0.55 seconds, so about half
        // of them fall in the first quarter of the span.
        float when = 2.2f * u * u;
        float hz = 1800.0f + 6500.0f * random_unit(seed, k * 4 + 1);
        float decay = 0.03f + 0.2f * random_unit(seed, k * 4 + 2);
        float pan = 1.6f * random_unit(seed, k * 4 + 3) - 0.8f;
        int at = static_cast<int>(when * static_cast<float>(sample_rate));
        add_ping(left, right, count, at, hz, decay, 0.35f * (1.0f - 0.35f * when), pan);
    }
}

// Noise through a band-pass that sweeps up (param 0) or down (param 1)
// over the held length, growing (or fading) with it.
void render_riser(const Note& note, int count, float* left, float* right)
{
    bool falling = note.param > 0.5f;
    FilterCoefficients band;
    FilterState state_left, state_right;
    uint32_t seed = note_seed(note);
    // The floor keeps the division by length defined for a note with no held time.
    float length = note.length > 0.01f ? note.length : 0.01f;
    float amp = 0.0f;
    for (int i = 0; i < count; ++i) {
        // The costly pow and tan run once per 32 samples. The band and level hold between updates,
        // and the filter states carry on across them.
        if (i % 32 == 0) {
            float x = note_time(i) / length;
            if (x > 1.0f) x = 1.0f;
            float sweep = falling ? 1.0f - x : x;
            // A geometric sweep from 150 to 9000 Hz, covering equal musical intervals in equal
            // times: halfway it is at about 1160 Hz, not 4575.
            set_filter(&band, 150.0f * std::pow(60.0f, sweep), 0.55f);
            float after = note_time(i) - length;
            // Past the held length a rising sweep dies away over about 0.06 seconds; a falling one
            // has already reached zero.
            amp = (falling ? (1.0f - x) * (1.0f - x) : x * x) * (after > 0.0f ? std::exp(-after / 0.06f) : 1.0f);
        }
        auto index = static_cast<uint32_t>(i);
        left[i] = 2.0f * amp * run_filter(&state_left, band, noise_at(seed, index)).band;
        right[i] = 2.0f * amp * run_filter(&state_right, band, noise_at(seed + 5, index)).band;
    }
}

// A cymbal played backwards: it swells up to the end of the held length.
void render_reverse(const Note& note, int count, float* left, float* right)
{
    FilterCoefficients high, dark;
    set_filter(&high, 3000.0f, 0.1f);
    set_filter(&dark, 7500.0f, 0.0f);
    FilterState state_left, state_right, dark_left, dark_right;
    uint32_t seed = note_seed(note);
    float length = note.length > 0.01f ? note.length : 0.01f;
    for (int i = 0; i < count; ++i) {
        float t = note_time(i);
        float x = t < length ? t / length : 1.0f;
        // The cube keeps the swell quiet until late: halfway through, the level is 0.125. After
        // the held length it drops in a straight line to zero within 40 milliseconds.
        float amp = x * x * x * (t > length ? std::fmax(0.0f, 1.0f - (t - length) / 0.04f) : 1.0f);
        auto index = static_cast<uint32_t>(i);
        float wash_left = run_filter(&state_left, high, noise_at(seed, index)).high;
        float wash_right = run_filter(&state_right, high, noise_at(seed + 9, index)).high;
        left[i] = amp * run_filter(&dark_left, dark, wash_left).low;
        right[i] = amp * run_filter(&dark_right, dark, wash_right).low;
    }
}

void render_static(const Note& note, int count, float* left, float* right)
{
    FilterCoefficients band;
    set_filter(&band, 3500.0f, 0.1f);
    FilterState state;
    uint32_t seed = note_seed(note);
    for (int i = 0; i < count; ++i) {
        float t = note_time(i);
        // Fades in over 50 milliseconds and starts fading out when the held length ends, reaching
        // zero 50 milliseconds later.
        float fade = std::fmin(1.0f, std::fmin(t / 0.05f, std::fmax(0.0f, (note.length - t) / 0.05f + 1.0f)));
        float noise = noise_at(seed, static_cast<uint32_t>(i));
        // About 6 samples in 10000 pass, some 26 pops a second. The pops skip the filter, so they
        // stay sharp.
        float crackle = random_unit(seed + 1, static_cast<uint32_t>(i)) > 0.9994f ? 3.0f : 0.0f;
        left[i] = right[i] = fade * (run_filter(&state, band, noise).band + crackle * noise);
    }
}

// Uses nothing from the note, so each rendering is the same: a whine falling from 2440 Hz towards
// 40 Hz over a short 55 Hz thump.
void render_tv_off(const Note& note, int count, float* left, float* right)
{
    double whine = 0.0, thump = 0.0;
    (void)note;
    for (int i = 0; i < count; ++i) {
        float t = note_time(i);
        advance_phase(&whine, (40.0 + 2400.0 * std::exp(-t / 0.09f)) / sample_rate);
        advance_phase(&thump, 55.0 / sample_rate);
        float value = 0.5f * sine_wave(whine) * std::exp(-t / 0.3f) + sine_wave(thump) * std::exp(-t / 0.08f);
        left[i] = right[i] = value;
    }
}
