// Frequency-modulated sounds: bells, an electric piano and water drops.
#include "datakit/music/dsp.h"
#include "datakit/music/instruments.h"

#include <cmath>

// A modulator at 3.5 times the pitch bends the phase of the carrier sine; as the ratio is not
// whole, the partials are inharmonic, as in a struck bell. The bending fades over 0.5 s whatever
// param is, the level over 0.5 + param seconds, so a long note ends as nearly a pure sine.
void render_bell(const Note& note, int count, float* left, float* right)
{
    float hz = midi_hz(note.pitch);
    double carrier = 0.0, modulator = 0.0;
    float ring = 0.5f + note.param;
    // Multiplying by this factor once a sample follows exp(-t / ring) without calling exp in the
    // loop.
    float amp = 1.0f, amp_step = std::exp(-1.0f / (ring * static_cast<float>(sample_rate)));
    float index = 2.2f, index_step = std::exp(-1.0f / (0.5f * static_cast<float>(sample_rate)));
    for (int i = 0; i < count; ++i) {
        advance_phase(&modulator, hz * 3.5 / sample_rate);
        // Phases count in cycles, the index in radians, hence the division: 2.2 bends the carrier
        // by at most 0.35 of a cycle.
        double bent = index * sine_wave(modulator) / two_pi;
        advance_phase(&carrier, hz / static_cast<double>(sample_rate));
        // The level rises from zero over 80 samples, about 1.8 ms, so the note doesn't start with
        // a click.
        float level = amp * (i < 80 ? static_cast<float>(i) / 80.0f : 1.0f);
        left[i] = right[i] = level * sine_wave(carrier + bent);
        amp *= amp_step;
        index *= index_step;
    }
}

void render_epiano(const Note& note, int count, float* left, float* right)
{
    float hz = midi_hz(note.pitch);
    const Adsr envelope = {0.003f, 1.6f, 0.0f, 0.3f};
    double carrier = 0.0, modulator = 0.0, tine = 0.0;
    ControlRamp amp;
    for (int i = 0; i < count; ++i) {
        float t = note_time(i);
        // The envelope is worked out once per control period, for the time one period ahead, and
        // the ramp glides there sample by sample.
        if (i % control_period == 0) ramp_to(&amp, adsr_level(envelope, note.length, note_time(i + control_period)));
        advance_phase(&modulator, hz / static_cast<double>(sample_rate));
        advance_phase(&tine, hz * 14.0 / sample_rate);
        double bent = (0.25f + 1.6f * std::exp(-t / 0.4f)) * sine_wave(modulator) / two_pi;
        advance_phase(&carrier, hz / static_cast<double>(sample_rate));
        float value = ramp_next(&amp) * (sine_wave(carrier + bent) + 0.25f * std::exp(-t / 0.02f) * sine_wave(tine));
        // The sway between the sides runs on track time, not note time, so notes of a chord struck
        // at different moments still move together.
        float wobble = 0.2f * std::sin(static_cast<float>(two_pi) * 3.5f * (static_cast<float>(note.start) + t));
        left[i] = value * (1.0f + wobble);
        right[i] = value * (1.0f - wobble);
    }
}

void render_drip(const Note& note, int count, float* left, float* right)
{
    float hz = midi_hz(note.pitch);
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        float t = note_time(i);
        // The frequency climbs from hz at the start towards 2 * hz, an octave up, and has covered
        // 63% of the way after 25 ms.
        advance_phase(&phase, hz * (2.0f - std::exp(-t / 0.025f)) / sample_rate);
        float amp = std::exp(-t / 0.09f) * (i < 40 ? static_cast<float>(i) / 40.0f : 1.0f);
        left[i] = right[i] = amp * sine_wave(phase);
    }
}

// A struck bar: the fundamental and its fourth harmonic, which dies first.
void render_marimba(const Note& note, int count, float* left, float* right)
{
    float hz = midi_hz(note.pitch);
    double fundamental = 0.0, overtone = 0.0;
    float ring = 0.35f + 0.5f * note.param;
    for (int i = 0; i < count; ++i) {
        float t = note_time(i);
        advance_phase(&fundamental, hz / static_cast<double>(sample_rate));
        advance_phase(&overtone, hz * 3.98 / sample_rate);
        float attack = i < 60 ? static_cast<float>(i) / 60.0f : 1.0f;
        float value = std::exp(-t / ring) * sine_wave(fundamental) + 0.35f * std::exp(-t / 0.05f) * sine_wave(overtone);
        left[i] = right[i] = attack * value;
    }
}
