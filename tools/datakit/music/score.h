// The soundtrack as a list of notes, and the helpers that write it.
#pragma once

#include <cstdint>
#include <vector>

enum Instrument : uint8_t {
    inst_kick,
    inst_snare,
    inst_clap,
    inst_hat,
    inst_open_hat,
    inst_crash,
    inst_tom,
    inst_impact,
    inst_glass,
    inst_riser,
    inst_reverse,
    inst_bass,
    inst_pad,
    inst_lead,
    inst_pluck,
    inst_bell,
    inst_drone,
    inst_epiano,
    inst_drip,
    inst_static,
    inst_tv_off,
    inst_wobble,
    inst_acid,
    inst_grit,
    inst_choir,
    inst_marimba,
    instrument_count
};

struct Note {
    double start;      // seconds from the start of the track
    float length;      // seconds the key is held; the sound rings on after it
    float pitch;       // MIDI note number (69 = 440 Hz)
    float velocity;    // 0 to 1
    float pan;         // -1 left to 1 right
    float param;       // the instrument's colour control, 0 to 1 mostly
    Instrument instrument;
};

struct Score {
    std::vector<Note> notes;
};

// 120 beats a minute: a beat, a bar and a sixteenth in seconds.
constexpr double beat = 0.5;
constexpr double bar = 2.0;
constexpr double sixteenth = 0.125;

void add_note(Score* score, Instrument instrument, double start, float length, float pitch, float velocity,
              float pan = 0.0f, float param = 0.0f);

// "a4", "c#5", "bb2" as a MIDI note number; -1 when it is not a pitch.
int parse_pitch(const char* text, int* used);

// One token per step: a pitch starts a note, "-" holds it, "." rests;
// "|" is only for the eye.
void add_melody(Score* score, Instrument instrument, double start, double step, const char* tokens,
                float velocity, float param = 0.0f, int transpose = 0);

// One character per step, repeated: "x" hits, "o" hits softly, "." rests.
void add_hits(Score* score, Instrument instrument, double start, double step, const char* pattern, int repeats,
              float velocity, float pitch = 60.0f, float param = 0.0f, float pan = 0.0f);

// Chord symbols separated by spaces ("Am F C G7 Dm9 Esus4 Fmaj7 Cadd9");
// each lasts chord_length. The notes lie from low up to an octave above.
struct Chord {
    int root;          // pitch class 0 (c) to 11
    int intervals[5];
    int count;
};
int parse_progression(const char* text, Chord* chords, int capacity);
// The chord's notes between low and low + 11, in rising order.
int chord_pitches(const Chord& chord, int low, int* pitches);

void add_chords(Score* score, Instrument instrument, double start, double chord_length, const char* progression,
                int low, float velocity, float param);
// rhythm: per step "x" root, "o" root an octave up, "5" the fifth, "." rests;
// it runs over every chord once.
void add_bassline(Score* score, double start, double chord_length, const char* progression, const char* rhythm,
                  int low, float velocity, float param);
// order: chord-note indices per step ("0121" ...), wrapping upward past the
// chord's top; it runs over every chord once.
void add_arpeggio(Score* score, Instrument instrument, double start, double chord_length, const char* progression,
                  double step, const char* order, int low, float velocity, float param);

// The whole soundtrack, sorted by start; built once.
const Score& music_score();
