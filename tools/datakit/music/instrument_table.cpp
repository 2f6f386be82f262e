/*
 * Ties each instrument to its render function and settings, and derives two figures from a note:
 * how long it sounds and the seed of its noise. The rows must keep the order of the Instrument
 * values, because the lookup is by plain index and nothing checks it. Swapping two rows would
 * compile and play the wrong sounds.
 */
#include "datakit/music/instruments.h"

#include "datakit/music/dsp.h"

#include <cmath>

// Indexed by Instrument.
const InstrumentInfo instruments[instrument_count] = {
    {render_kick, 0.6f, 2.5f, 0.7f, 0.02f, 0.0f, false},      // kick
    {render_snare, 0.55f, 2.0f, 0.7f, 0.18f, 0.0f, false},     // snare
    {render_clap, 0.6f, 2.0f, 0.8f, 0.22f, 0.0f, false},      // clap
    {render_hat, 0.15f, 1.0f, 0.45f, 0.05f, 0.0f, false},      // hat
    {render_hat, 1.0f, 0.0f, 0.28f, 0.08f, 0.0f, false},       // open hat
    {render_crash, 2.2f, 1.5f, 0.22f, 0.25f, 0.0f, false},     // crash
    {render_tom, 0.6f, 1.0f, 0.35f, 0.2f, 0.0f, false},         // tom
    {render_impact, 3.0f, 1.0f, 0.9f, 0.35f, 0.0f, false},     // impact
    {render_glass, 3.5f, 0.0f, 0.3f, 0.4f, 0.15f, false},      // glass
    {render_riser, 0.3f, 0.0f, 0.22f, 0.3f, 0.0f, false},      // riser
    {render_reverse, 0.05f, 0.0f, 0.26f, 0.2f, 0.0f, false},   // reverse cymbal
    {render_bass, 0.2f, 0.0f, 0.5f, 0.0f, 0.0f, true},        // bass
    {render_pad, 2.5f, 0.0f, 0.32f, 0.35f, 0.0f, true},        // pad
    {render_lead, 0.35f, 0.0f, 0.55f, 0.22f, 0.28f, true},     // lead
    {render_pluck, 0.6f, 0.0f, 0.8f, 0.2f, 0.3f, true},       // pluck
    {render_bell, 1.5f, 3.0f, 0.18f, 0.35f, 0.25f, false},     // bell
    {render_drone, 4.0f, 0.0f, 1.5f, 0.3f, 0.0f, false},       // drone
    {render_epiano, 1.2f, 0.0f, 0.2f, 0.25f, 0.12f, false},    // electric piano
    {render_drip, 0.6f, 0.0f, 0.25f, 0.4f, 0.3f, false},       // water drip
    {render_static, 0.05f, 0.0f, 0.22f, 0.05f, 0.0f, false},   // television static
    {render_tv_off, 1.0f, 0.0f, 0.3f, 0.3f, 0.0f, false},      // television switching off
    {render_wobble, 0.15f, 0.0f, 0.55f, 0.05f, 0.0f, true},    // wobbling bass
    {render_acid, 0.1f, 0.0f, 0.5f, 0.08f, 0.2f, true},        // acid line
    {render_grit, 0.3f, 0.0f, 0.4f, 0.12f, 0.0f, true},        // power chord
    {render_choir, 1.5f, 0.0f, 0.35f, 0.45f, 0.0f, true},      // choir
    {render_marimba, 1.0f, 1.5f, 0.4f, 0.25f, 0.15f, false},   // marimba
};

// Adds the ring-out to the held length, stretched by param: length 0.5, tail 0.6, stretch 2.5 and
// param 1 give 0.5 + 0.6 * 3.5 = 2.6 seconds. The instrument must be a valid index.
float note_duration(const Note& note)
{
    const InstrumentInfo& info = instruments[note.instrument];
    return note.length + info.tail * (1.0f + info.tail_stretch * note.param);
}

// Equal start, pitch and instrument give the same seed, so a note renders the same on each run,
// while different instruments struck together draw on different noise.
uint32_t note_seed(const Note& note)
{
    // Start counts in whole samples and pitch in eighths of a semitone, so 60.25 becomes 482;
    // finer differences leave the seed unchanged. Renumbering the instruments changes their noise.
    return hash_u32(static_cast<uint32_t>(std::lround(note.start * 44100.0)) * 31u +
                    static_cast<uint32_t>(note.pitch * 8.0f) + note.instrument * 7919u);
}
