// The first drive: wobbel, the wave into the corridor, the gang and the oil room.
#include "datakit/music/score_material.h"
#include "datakit/music/score_sections.h"

// The first drop: the main theme over the full beat.
void compose_wobbel(Score* s, double t0)
{
    add_hit(s, t0, 0.5f);
    add_groove(s, t0, {main_progression, &driving_floor, 0.95f, 0.55f, ".xxx.xxx.xxx.xxx", 0.35f, "0120", 0.4f});
    add_melody(s, inst_lead, t0, 0.25, main_theme, 0.8f, 0.6f);
    add_groove(s, t0 + 16.0, {"Am", nullptr, 0.0f, 0.55f, "x.x.x.x.x.x.x.x.", 0.35f, nullptr, 0.0f});
    add_melody(s, inst_lead, t0 + 16.0, 0.25, "a5 - - - - - - -", 0.8f, 0.6f);
    add_hits(s, inst_kick, t0 + 16.0, beat, "xxxx", 1, 0.9f);
    add_roll(s, t0 + 16.0, 2.0, 0.3f, 0.9f);
}

// The wave mask: the beat falls away under a sweep, a roll brings the corridor.
void compose_wave(Score* s, double t0)
{
    add_note(s, inst_kick, t0, 0.0f, 60.0f, 0.9f, 0.0f, 0.8f);
    add_note(s, inst_riser, t0, 2.5f, 60.0f, 0.5f, 0.0f, 1.0f);
    add_chords(s, inst_pad, t0, 3.25, "F G", 57, 0.55f, 0.3f);
    add_bassline(s, t0, 6.5, "F", "x---------------", 33, 0.6f, 0.05f);
    add_hits(s, inst_hat, t0, sixteenth, "..x.", 12, 0.4f);
    add_lift(s, t0 + 2.5, t0 + 6.5, 0.45f);
    add_roll(s, t0 + 4.5, 2.0, 0.2f, 0.9f);
}

static const char* const gang_riff =
    "a4 . . a4 . . c5 . . a4 . . e5 . d5 . | bb4 . . bb4 . . d5 . . bb4 . . f5 . e5 . | "
    "a4 . . a4 . . c5 . . a4 . . e5 . g5 . | g4 . . g4 . . b4 . . d5 . . g5 . f5 . ";

// The corridor: a dark pulse; the warp opens at 5 s and the figure has
// arrived at 10 s, when the full groove and the riff begin.
void compose_gang(Score* s, double t0)
{
    add_hit(s, t0, 0.4f);
    add_beat(s, t0, 5, pulse_only, 0.9f);
    add_bassline(s, t0, 2.0, "Am Bb Am G Am", "x.xxx.xxx.xxx.xo", 33, 0.75f, 0.15f);
    add_arpeggio(s, inst_pluck, t0 + 6.0, 2.0, "Am G", sixteenth, "0121", 69, 0.25f, 0.1f);
    add_lift(s, t0 + 5.0, t0 + 10.0, 0.5f);
    add_hit(s, t0 + 10.0, 0.6f);
    add_groove(s, t0 + 10.0, {"Am Bb Am G Am Bb Am G E", &techno_floor, 1.0f, 0.4f, "x.xxx.xxx.xxx.xo", 0.45f, "01232101", 0.5f});
    add_melody(s, inst_lead, t0 + 10.0, sixteenth, gang_riff, 0.7f, 0.5f, -12);
    add_melody(s, inst_lead, t0 + 18.0, sixteenth, gang_riff, 0.7f, 0.7f);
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

// The oil room: the figure walks in; a flash at 10.7 s; the fragments fall
// from 12 s; at 20 s the head flies and the motes rise with the theme; from
// 36 s they fade, and at 44 s the ball rises.
void compose_oil(Score* s, double t0)
{
    add_note(s, inst_impact, t0, 0.0f, 60.0f, 0.4f, 0.0f, 0.2f);
    compose_oil_walk(s, t0);
    add_hit(s, t0 + 10.7, 1.0f);
    add_groove(s, t0 + 12.0, {"Dm Bb Gm A", &big_beat, 1.0f, 0.45f, ".xxx.xxx.xxx.xxx", 0.4f, nullptr, 0.0f});
    for (double splash : {13.0, 14.6, 16.1, 17.7, 19.2}) add_note(s, inst_drip, t0 + splash, 0.0f, 55.0f, 0.9f);
    add_hit(s, t0 + 20.0, 0.5f);
    add_groove(s, t0 + 20.0, {"Dm Bb F C Dm Bb F C", &rolling_floor, 1.0f, 0.55f, ".xxx.xxx.xxx.xxx", 0.45f, "0120", 0.5f});
    add_melody(s, inst_lead, t0 + 20.0, 0.25, main_theme, 0.8f, 0.65f, -7);
    add_groove(s, t0 + 36.0, {"Dm Bb Gm A", &pulse_only, 0.85f, 0.3f, "x.xxx.xxx.xxx.xx", 0.2f, "01232101", 0.65f});
    add_chords(s, inst_pad, t0 + 44.0, 2.0, "Gm A", 57, 0.5f, 0.5f);
    add_bassline(s, t0 + 44.0, 4.0, "A", "x.x.x.x.x.x.x.x.", 33, 0.7f, 0.3f);
    add_lift(s, t0 + 44.0, t0 + 48.0, 0.65f);
    add_roll(s, t0 + 46.0, 2.0, 0.3f, 1.0f);
}
