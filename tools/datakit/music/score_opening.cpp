// The dark opening: the intro and the mirror up to its shattering.
#include "datakit/music/score_material.h"
#include "datakit/music/score_sections.h"

// Twenty-four slow seconds in the dark: a drone, a heartbeat and the first
// notes of the main theme on a bell, lifting into the mirror room.
void compose_intro(Score* s, double t0)
{
    add_note(s, inst_drone, t0, 21.0f, 33.0f, 0.12f, 0.0f, 0.2f);
    add_chords(s, inst_pad, t0, 8.0, "Am F", 45, 0.35f, 0.08f);
    add_chords(s, inst_pad, t0 + 16.0, 4.0, "Esus4 E", 45, 0.4f, 0.12f);
    add_melody(s, inst_bell, t0 + 6.0, 0.5, "e5 - - a5 - - g5 - f5 - - e5 - - c5 - d5 - - e5 - - g5 - b4 - -",
               0.45f, 0.6f);
    add_heartbeats(s, t0 + 8.0, 8, 2.0, 0.25f, 0.5f);
    add_lift(s, t0 + 16.0, t0 + 24.0, 0.5f);
}

static void compose_mirror_room(Score* s, double t0)
{
    add_chords(s, inst_pad, t0, 4.0, "Am G F E Am G F E", 57, 0.5f, 0.25f);
    add_bassline(s, t0, 4.0, "Am G F E", "x---------------", 33, 0.6f, 0.05f);
    add_bassline(s, t0 + 16.0, 4.0, "Am G F E", "x.xxx.xxx.xxx.xx", 33, 0.6f, 0.2f);
    add_arpeggio(s, inst_pluck, t0, 4.0, "Am G F E", sixteenth, "0121", 69, 0.4f, 0.1f);
    add_arpeggio(s, inst_pluck, t0 + 16.0, 4.0, "Am G F E", sixteenth, "0121", 69, 0.5f, 0.35f);
    add_beat(s, t0 + 8.0, 4, half_time, 0.45f);
    add_beat(s, t0 + 16.0, 8, four_on_floor, 0.6f);
    const char* answer = "e5 - - - c5 - d5 - d5 - - - b4 - g4 - c5 - - - a4 - c5 - b4 - - - g#4 - - -";
    add_melody(s, inst_bell, t0 + 16.0, 0.5, answer, 0.3f, 0.3f);
    add_melody(s, inst_bell, t0 + 24.0, 0.5, answer, 0.3f, 0.3f, 12);
}

// 24 s: the room and the credits; from 32 s the figure nears the mirror in
// near silence, the mirror bulges at 34.2 s and bursts at 37 s.
void compose_mirror(Score* s, double t0)
{
    add_hit(s, t0, 0.3f);
    compose_mirror_room(s, t0);
    add_note(s, inst_pad, t0 + 32.0, 5.0f, 52.0f, 0.45f, -0.2f, 0.1f);
    add_note(s, inst_pad, t0 + 32.0, 5.0f, 56.0f, 0.45f, 0.2f, 0.1f);
    add_heartbeats(s, t0 + 32.0, 3, 1.5, 0.35f, 0.5f);
    add_note(s, inst_impact, t0 + 34.2, 0.0f, 60.0f, 0.25f, 0.0f, 0.0f);
    add_lift(s, t0 + 33.0, t0 + 37.0, 0.45f);
    add_hit(s, t0 + 37.0, 1.0f);
    add_note(s, inst_glass, t0 + 37.0, 0.0f, 60.0f, 1.0f);
}
