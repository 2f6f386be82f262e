/*
 * Turns drum patterns, chord strings and a few numbers into notes appended to the caller's score.
 * Patterns and themes are constant text; the gestures are built on add_note and add_hits.
 * add_groove is the widest: it takes its length from the chord string and layers add_beat, fills,
 * pad, bass and arpeggio over it. Nothing here sorts the notes or keeps state between calls.
 */
#include "datakit/music/score_material.h"

// The extern declarations in the header give these const objects external linkage; without them
// each would be local to this file. Each string holds exactly sixteen characters, one bar, because
// add_beat repeats it once per bar.
const BeatPattern four_on_floor = {
    "x...x...x...x...", nullptr, "....x.......x...", "..x...x...x...x.", nullptr};
const BeatPattern rolling_floor = {
    "x...x...x...x...", "....x.......x...", "....x.......x...", "xoxoxoxoxoxoxoxo", "..x...x...x...x."};
const BeatPattern half_time = {
    "x.........x.....", "........x.......", nullptr, "x.o.x.o.x.o.x.o.", nullptr};
const BeatPattern breakbeat = {
    "x.....x...x.....", "....x..o.o..x...", nullptr, "x.x.x.x.x.x.x.xo", "..............x."};
const BeatPattern pulse_only = {"x...x...x...x...", nullptr, nullptr, "..x...x...x...x.", nullptr};
const BeatPattern driving_floor = {
    "x...x...x...x...", nullptr, "....x.......x...", "o.x.o.xoo.x.o.xo", "..x...x...x...x."};
const BeatPattern big_beat = {
    "x.....x.x.....x.", "....x.......x..o", nullptr, "x.o.x.o.x.o.x.ox", "......x........."};
const BeatPattern techno_floor = {
    "x...x...x...x...", nullptr, "....x.......x...", "ooxoooxoooxoooxo", "..x...x...x...x."};
const BeatPattern double_time = {
    "x...x...x.x.x...", "..x...x...x...x.", nullptr, "x.o.x.o.x.o.x.o.", nullptr};
const BeatPattern creeping = {"x.....x.........", nullptr, "........x.......", nullptr, nullptr};

void add_beat(Score* score, double start, int bars, const BeatPattern& p, float level)
{
    if (p.kick) add_hits(score, inst_kick, start, sixteenth, p.kick, bars, level);
    if (p.snare) add_hits(score, inst_snare, start, sixteenth, p.snare, bars, level * 0.9f);
    if (p.clap) add_hits(score, inst_clap, start, sixteenth, p.clap, bars, level * 0.8f, 60.0f, 0.0f, 0.1f);
    if (p.hat) add_hits(score, inst_hat, start, sixteenth, p.hat, bars, level, 60.0f, 0.0f, 0.25f);
    if (p.open_hat) add_hits(score, inst_open_hat, start, sixteenth, p.open_hat, bars, level * 0.8f, 60.0f, 0.0f, -0.2f);
}

// The chords are parsed here only for their count, which sets the number of bars; the helpers read
// the text again. With eight chords the first fill falls in bar index 3, at 3 * 2.0 + 1.5 = 7.5 s,
// and the long one at 15.5 s.
void add_groove(Score* score, double start, const Groove& g)
{
    Chord chords[64];
    int bars = parse_progression(g.chords, chords, 64);
    if (g.beat) add_beat(score, start, bars, *g.beat, g.beat_level);
    // A fill on the last beat of every fourth bar, a longer one every eighth.
    for (int b = 3; g.beat && b < bars; b += 4)
        add_hits(score, inst_snare, start + b * bar + 3.0 * beat, sixteenth, b % 8 == 7 ? "xxxx" : "..ox", 1,
                 0.7f * g.beat_level);
    add_chords(score, inst_pad, start, bar, g.chords, 57, 0.55f, g.pad_colour);
    if (g.bass_rhythm) add_bassline(score, start, bar, g.chords, g.bass_rhythm, 33, 0.8f, g.bass_colour);
    if (g.arpeggio) add_arpeggio(score, inst_pluck, start, bar, g.chords, sixteenth, g.arpeggio, 69, 0.3f, g.arpeggio_colour);
}

void add_roll(Score* score, double start, double length, float from, float to)
{
    double end = start + length;
    // The small margin keeps rounding in t from adding a hit at the end itself.
    for (double t = start; t < end - 1e-6;) {
        float x = static_cast<float>((t - start) / length);
        add_note(score, inst_snare, t, 0.0f, 60.0f, from + (to - from) * x, 0.0f, 0.0f);
        // A roll of 2.0 s has twelve sixteenths up to 1.5 s, then eight thirty-seconds. The last
        // hit is at 1.9375 s, so its velocity stops just short of `to`.
        t += (end - t > beat + 1e-6) ? sixteenth : sixteenth / 2.0;
    }
}

void add_lift(Score* score, double start, double end, float level)
{
    add_note(score, inst_riser, start, static_cast<float>(end - start), 60.0f, level);
    // The cymbal swells for at most two seconds: a lift from 0 to 4 s starts it at 2 s, a shorter
    // lift from its beginning.
    double swell = end - start < 2.0 ? start : end - 2.0;
    add_note(score, inst_reverse, swell, static_cast<float>(end - swell), 60.0f, level);
}

void add_hit(Score* score, double at, float size)
{
    add_note(score, inst_crash, at, 0.0f, 60.0f, 0.6f + 0.4f * size, 0.0f, size);
    add_note(score, inst_kick, at, 0.0f, 60.0f, 1.0f, 0.0f, size);
    if (size > 0.5f) add_note(score, inst_impact, at, 0.0f, 60.0f, size, 0.0f, size);
}

void add_heartbeats(Score* score, double start, int beats, double every, float from, float to)
{
    for (int i = 0; i < beats; ++i) {
        // A single beat takes `from`, which avoids dividing by zero.
        float level = beats > 1 ? from + (to - from) * static_cast<float>(i) / static_cast<float>(beats - 1) : from;
        add_note(score, inst_kick, start + i * every, 0.0f, 60.0f, level, 0.0f, 0.3f);
        add_note(score, inst_kick, start + i * every + 0.28, 0.0f, 60.0f, level * 0.6f, 0.0f, 0.3f);
    }
}

const char* const main_progression = "Am F C G Am F C G";
// Eight steps make a bar when the step is 0.25 s, which keeps the tune in line with one chord a
// bar.
const char* const main_theme =
    "e5 - - a5 - - g5 - | f5 - - e5 - - c5 - | d5 - - e5 - - g5 - | d5 - - - - - b4 - | "
    "e5 - - a5 - - b5 - | c6 - - a5 - - f5 - | g5 - - e5 - - c5 - | b4 - - d5 - - g5 - ";
const char* const greetings_theme =
    "f5 - e5 - c5 - a4 c5 | d5 - - - g4 - b4 d5 | e5 - d5 - b4 - g4 b4 | c5 - - - a4 - - - | "
    "f5 - e5 - c5 - a4 c5 | d5 - - - g5 - f5 d5 | e5 - - - g5 - - - | c6 - - - - - . . ";
