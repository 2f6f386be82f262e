// The first drive: wobbel, the wave into the corridor, the gang and the oil room.
#include "datakit/music/score_material.h"
#include "datakit/music/score_sections.h"

#include <cstddef>

// One wobbling bass note a bar: its pitch and how fast its filter moves
// (see render_wobble: 0.25 a beat, 0.5 eighths, 0.75 triplets).
struct Wobble {
    float pitch, rate;
};

// The chrome torus: a heavy half-time beat in D minor, a bass that bends
// with the morphing shape and a cold metal hook on bells.
void compose_wobbel(Score* s, double t0)
{
    static const Wobble wobbles[8] = {{38, 0.25f}, {38, 0.5f}, {34, 0.75f}, {36, 0.5f},
                                      {38, 0.25f}, {38, 0.75f}, {34, 0.5f}, {33, 1.0f}};
    add_hit(s, t0, 0.8f);
    for (int b = 0; b < 8; ++b)
        add_note(s, inst_wobble, t0 + b * bar, static_cast<float>(bar), wobbles[b].pitch, 0.9f, 0.0f, wobbles[b].rate);
    add_beat(s, t0, 8, half_time, 1.0f);
    add_hits(s, inst_clap, t0 + 1.0, bar, "x", 8, 0.5f, 60.0f, 0.0f, -0.1f);
    add_chords(s, inst_pad, t0, bar, "Dm Dm Bb C Dm Dm Bb A", 50, 0.45f, 0.2f);
    const char* hook = "d5 . a5 . . . g5 f5 | e5 . c5 . . . d5 . | f5 . d5 . bb4 . . . | a4 . c5 . e5 . . . ";
    add_melody(s, inst_bell, t0, 0.25, hook, 0.8f, 0.4f);
    add_melody(s, inst_bell, t0 + 8.0, 0.25, hook, 0.7f, 0.5f, 12);
    add_note(s, inst_wobble, t0 + 16.0, 2.0f, 33.0f, 0.9f, 0.0f, 1.5f);
    add_hits(s, inst_kick, t0 + 16.0, beat, "xxxx", 1, 0.9f);
    add_roll(s, t0 + 16.0, 2.0, 0.3f, 0.9f);
}

// The wave mask: the beat falls away under a sweep, a roll brings the corridor.
void compose_wave(Score* s, double t0)
{
    add_hit(s, t0, 0.6f);
    add_note(s, inst_riser, t0, 2.5f, 60.0f, 0.5f, 0.0f, 1.0f);
    add_chords(s, inst_pad, t0, 3.25, "Bb C", 57, 0.55f, 0.3f);
    add_bassline(s, t0, 6.5, "Bb", "x---------------", 33, 0.6f, 0.05f);
    add_hits(s, inst_hat, t0, sixteenth, "..x.", 12, 0.4f);
    add_lift(s, t0 + 2.5, t0 + 6.5, 0.45f);
    add_roll(s, t0 + 4.5, 2.0, 0.2f, 0.9f);
}

static const char* const gang_riff =
    "a4 . . a4 . . c5 . . a4 . . e5 . d5 . | bb4 . . bb4 . . d5 . . bb4 . . f5 . e5 . | "
    "a4 . . a4 . . c5 . . a4 . . e5 . g5 . | g4 . . g4 . . b4 . . d5 . . g5 . f5 . ";

// The riff as an acid line an octave down: the cutoff opens bar by bar
// and every third step is accented.
static void add_acid_riff(Score* s, double t0, float from, float to)
{
    size_t first = s->notes.size();
    add_melody(s, inst_acid, t0, sixteenth, gang_riff, 0.7f, 0.0f, -12);
    for (size_t i = first; i < s->notes.size(); ++i) {
        Note& note = s->notes[i];
        float x = static_cast<float>((note.start - t0) / (8.0 * bar));
        note.param = from + (to - from) * x;
        if ((i - first) % 3 == 0) note.velocity = 0.95f;
    }
}

// The corridor: a dark pulse; the warp opens at 5 s and the figure has
// arrived at 10 s, when the techno floor and the acid riff begin.
void compose_gang(Score* s, double t0)
{
    add_hit(s, t0, 0.6f);
    add_beat(s, t0, 5, pulse_only, 0.9f);
    add_bassline(s, t0, 2.0, "Am Bb Am G Am", "x.xxx.xxx.xxx.xo", 33, 0.75f, 0.1f);
    add_note(s, inst_drone, t0, 10.0f, 33.0f, 0.2f, 0.0f, 0.1f);
    add_lift(s, t0 + 5.0, t0 + 10.0, 0.5f);
    add_hit(s, t0 + 10.0, 0.6f);
    add_beat(s, t0 + 10.0, 8, techno_floor, 1.0f);
    add_chords(s, inst_pad, t0 + 10.0, bar, "Am Bb Am G Am Bb Am G", 45, 0.5f, 0.12f);
    add_acid_riff(s, t0 + 10.0, 0.1f, 0.9f);
    add_bassline(s, t0 + 10.0, bar, "Am Bb Am G Am Bb Am G", "x...x...x...x...", 33, 0.8f, 0.1f);
    add_hit(s, t0 + 26.0, 0.3f);
    add_melody(s, inst_tom, t0 + 27.0, sixteenth, "e3 e3 d3 d3 c3 c3 a2 a2", 0.8f);
}

static void compose_oil_walk(Score* s, double t0)
{
    add_note(s, inst_drone, t0, 10.7f, 38.0f, 0.2f, 0.0f, 0.3f);
    add_chords(s, inst_pad, t0, 4.0, "Dm Bb", 50, 0.5f, 0.15f);
    add_chords(s, inst_pad, t0 + 8.0, 2.7, "A", 49, 0.5f, 0.15f);
    add_bassline(s, t0, 2.0, "Dm Dm Bb Bb A", "x.x.x.x.x.x.x.x.", 33, 0.4f, 0.1f);
    add_beat(s, t0, 5, half_time, 0.45f);
    for (int b = 0; b < 5; ++b)
        add_melody(s, inst_tom, t0 + b * 2.0, sixteenth, "d3 . . d3 . . a2 . . . . . . . . .", 0.45f);
    add_lift(s, t0 + 8.7, t0 + 10.7, 0.6f);
}

// The oil's own song: slow and low, a voice that wades through the room.
static const char* const oil_theme =
    "d4 - - - f4 - a4 - | bb4 - - - a4 - g4 - | f4 - - - g4 - a4 - | e4 - - - - - c#4 - | "
    "d4 - - - f4 - a4 - | d5 - - - c5 - bb4 - | a4 - - - g4 - f4 - | e4 - - - a3 - - - ";

// The oil room: the figure walks in; a flash at 10.7 s; the fragments fall
// from 12 s; at 20 s the head flies and the motes rise with the song; from
// 36 s they fade, and at 44 s the ball rises.
void compose_oil(Score* s, double t0)
{
    add_note(s, inst_impact, t0, 0.0f, 60.0f, 0.5f, 0.0f, 0.2f);
    add_note(s, inst_tom, t0, 0.0f, 38.0f, 0.9f);
    compose_oil_walk(s, t0);
    add_hit(s, t0 + 10.7, 1.0f);
    add_groove(s, t0 + 12.0, {"Dm Bb Gm A", &big_beat, 1.0f, 0.3f, "x..x..x.x..x..x.", 0.2f, nullptr, 0.0f});
    for (double splash : {13.0, 14.6, 16.1, 17.7, 19.2}) add_note(s, inst_drip, t0 + splash, 0.0f, 55.0f, 0.9f);
    add_hit(s, t0 + 20.0, 0.5f);
    const char* song = "Dm Bb F A Dm Bb F A";
    add_groove(s, t0 + 20.0, {song, &big_beat, 1.0f, 0.3f, "x..x..x.x..x..x.", 0.25f, nullptr, 0.0f});
    add_melody(s, inst_lead, t0 + 20.0, 0.25, oil_theme, 0.85f, 0.15f);
    add_melody(s, inst_choir, t0 + 28.0, 0.25, oil_theme, 0.3f, 0.8f, 12);
    add_arpeggio(s, inst_marimba, t0 + 20.0, bar, song, 0.25, "0123", 62, 0.35f, 0.3f);
    add_groove(s, t0 + 36.0, {"Dm Bb Gm A", &pulse_only, 0.85f, 0.2f, "x.xxx.xxx.xxx.xx", 0.2f, nullptr, 0.0f});
    add_arpeggio(s, inst_marimba, t0 + 36.0, bar, "Dm Bb Gm A", 0.25, "01232101", 62, 0.3f, 0.2f);
    add_chords(s, inst_pad, t0 + 44.0, 2.0, "Gm A", 57, 0.5f, 0.4f);
    add_bassline(s, t0 + 44.0, 4.0, "A", "x.x.x.x.x.x.x.x.", 33, 0.7f, 0.3f);
    add_lift(s, t0 + 44.0, t0 + 48.0, 0.65f);
    add_roll(s, t0 + 46.0, 2.0, 0.3f, 1.0f);
}
