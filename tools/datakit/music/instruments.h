// The instruments of the soundtrack. Each renders one note from its start,
// on its own, so that any stretch of the track can be rendered alone.
#pragma once

#include "datakit/music/score.h"

// Renders the first count samples of the note (from its start) into left
// and right, which are zeroed by the caller.
using RenderNote = void (*)(const Note& note, int count, float* left, float* right);

struct InstrumentInfo {
    RenderNote render;
    float tail;          // seconds the sound goes on after the key is released,
    float tail_stretch;  // times (1 + tail_stretch * param)
    float gain;          // level in the mix
    float reverb_send;
    float delay_send;
    bool ducked;         // gives way to the kick drum
};

extern const InstrumentInfo instruments[instrument_count];

// Drums and effects (drums.cpp, effects_sounds.cpp).
void render_kick(const Note& note, int count, float* left, float* right);
void render_snare(const Note& note, int count, float* left, float* right);
void render_clap(const Note& note, int count, float* left, float* right);
void render_hat(const Note& note, int count, float* left, float* right);
void render_crash(const Note& note, int count, float* left, float* right);
void render_tom(const Note& note, int count, float* left, float* right);
void render_impact(const Note& note, int count, float* left, float* right);
void render_glass(const Note& note, int count, float* left, float* right);
void render_riser(const Note& note, int count, float* left, float* right);
void render_reverse(const Note& note, int count, float* left, float* right);
void render_static(const Note& note, int count, float* left, float* right);
void render_tv_off(const Note& note, int count, float* left, float* right);
// Pitched instruments (synths.cpp, keys.cpp).
void render_bass(const Note& note, int count, float* left, float* right);
void render_pad(const Note& note, int count, float* left, float* right);
void render_lead(const Note& note, int count, float* left, float* right);
void render_pluck(const Note& note, int count, float* left, float* right);
void render_bell(const Note& note, int count, float* left, float* right);
void render_drone(const Note& note, int count, float* left, float* right);
void render_epiano(const Note& note, int count, float* left, float* right);
void render_drip(const Note& note, int count, float* left, float* right);
void render_marimba(const Note& note, int count, float* left, float* right);
// The colours of single parts (part_synths.cpp).
void render_wobble(const Note& note, int count, float* left, float* right);
void render_acid(const Note& note, int count, float* left, float* right);
void render_grit(const Note& note, int count, float* left, float* right);
void render_choir(const Note& note, int count, float* left, float* right);

// Seconds since the note's start of sample i.
inline float note_time(int i)
{
    return static_cast<float>(i) * (1.0f / 44100.0f);
}
// Seconds the note sounds, from its start to the end of its tail.
float note_duration(const Note& note);
// A per-note seed for noise, so that two notes never sound the same.
uint32_t note_seed(const Note& note);
