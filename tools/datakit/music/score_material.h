// Shared material of the score: drum patterns, themes and the little
// gestures (hits, lifts, rolls) that mark the changes of the picture.
#pragma once

#include "datakit/music/score.h"

// Sixteen steps per bar for each drum; nullptr leaves a drum out.
struct BeatPattern {
    const char* kick;
    const char* snare;
    const char* clap;
    const char* hat;
    const char* open_hat;
};

extern const BeatPattern four_on_floor;
extern const BeatPattern rolling_floor;
extern const BeatPattern half_time;
extern const BeatPattern breakbeat;
extern const BeatPattern pulse_only;
extern const BeatPattern driving_floor;
extern const BeatPattern big_beat;
extern const BeatPattern techno_floor;
extern const BeatPattern double_time;
extern const BeatPattern creeping;

void add_beat(Score* score, double start, int bars, const BeatPattern& pattern, float level);

// A groove over a progression of one chord a bar: the beat, pad chords,
// the bass and an arpeggio; a null beat, rhythm or order leaves it out.
struct Groove {
    const char* chords;
    const BeatPattern* beat;
    float beat_level;
    float pad_colour;          // 0 dark to 1 bright
    const char* bass_rhythm;   // sixteen steps a bar, see add_bassline
    float bass_colour;
    const char* arpeggio;      // chord-note order in sixteenths, see add_arpeggio
    float arpeggio_colour;
};
void add_groove(Score* score, double start, const Groove& groove);
// A snare roll in sixteenths that turns into thirty-seconds for its last
// beat, growing from soft to loud.
void add_roll(Score* score, double start, double length, float from, float to);
// A noise sweep and a reversed cymbal that both arrive at `end`.
void add_lift(Score* score, double start, double end, float level);
// A crash with a kick, and for size above 0.5 an impact with a boom.
void add_hit(Score* score, double at, float size);
// Two soft kicks, like a heart.
void add_heartbeats(Score* score, double start, int beats, double every, float from, float to);

// The main theme: eight bars of eighths over "Am F C G Am F C G".
extern const char* const main_theme;
extern const char* const main_progression;
// The bright theme of the greetings over "F G Em Am F G C C".
extern const char* const greetings_theme;
