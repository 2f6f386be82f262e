// The middle: greetings, the tunnel flight and the calm of the water drop.
#include "datakit/music/dsp.h"
#include "datakit/music/score_material.h"
#include "datakit/music/score_sections.h"

// The slide show: a light, bouncing tune on a marimba over an electric
// piano, a loose breakbeat; the bells join for the second round. It fades
// from 28 s.
void compose_greetings(Score* s, double t0)
{
    add_hit(s, t0, 0.5f);
    add_note(s, inst_marimba, t0, 0.0f, 65.0f, 1.0f, -0.2f, 0.2f);
    const char* chords = "F G Em Am F G C C F G Em Am F G";
    add_beat(s, t0, 14, breakbeat, 0.7f);
    add_chords(s, inst_epiano, t0, bar, chords, 55, 0.6f, 0.0f);
    add_bassline(s, t0, bar, chords, "x..x..x...x.x...", 33, 0.8f, 0.15f);
    add_chords(s, inst_epiano, t0 + 28.0, 2.0, "C", 57, 0.5f, 0.0f);
    add_melody(s, inst_marimba, t0, 0.25, greetings_theme, 0.9f, 0.3f);
    add_melody(s, inst_marimba, t0 + 16.0, 0.25, greetings_theme, 0.9f, 0.4f);
    add_melody(s, inst_bell, t0 + 16.0, 0.25, greetings_theme, 0.2f, 0.2f, 12);
    add_arpeggio(s, inst_pluck, t0 + 16.0, bar, "F G Em Am F G", 0.25, "0121", 57, 0.25f, 0.05f);
}

// Power chords of the rock walls, a riff in E minor and a double-time beat;
// the flares swarm in from 16 s as a flicker of high bells.
static const char* const tunnel_riff =
    "e4 - g4 - a4 - b4 - | c5 - - - b4 - g4 - | a4 - - - d5 - - - | b4 - - - f#4 - - - | "
    "e4 - g4 - a4 - b4 - | c5 - e5 - d5 - c5 - | d5 - - - a4 - f#4 - | b4 - - - - - - - ";

void compose_tunnel(Score* s, double t0)
{
    add_hit(s, t0, 0.9f);
    const char* walls = "E C D B E C D B E C D B E";
    Chord chords[16];
    int bars = parse_progression(walls, chords, 16);
    const char* chug = "xx.xxx.x";
    for (int b = 0; b < bars; ++b) {
        float root = static_cast<float>(40 + (chords[b].root + 8) % 12);  // e2 up to d#3
        for (int k = 0; k < 8; ++k)
            for (float side : {-0.5f, 0.5f})
                if (chug[k] == 'x') add_note(s, inst_grit, t0 + b * bar + k * beat / 2.0, 0.18f, root, 0.55f, side, 0.3f);
    }
    add_beat(s, t0, 12, double_time, 1.0f);
    add_bassline(s, t0, bar, walls, "x.x.x.x.x.x.x.x.", 28, 0.8f, 0.3f);
    add_melody(s, inst_lead, t0, 0.25, tunnel_riff, 0.75f, 0.25f, -12);
    add_melody(s, inst_lead, t0 + 8.0, 0.25, tunnel_riff, 0.75f, 0.35f);
    add_arpeggio(s, inst_bell, t0 + 16.0, bar, "E C D B E", sixteenth, "02130213", 76, 0.12f, 0.0f);
    add_hit(s, t0 + 8.0, 0.3f);
    add_hit(s, t0 + 16.0, 0.5f);
    add_melody(s, inst_tom, t0 + 24.0, sixteenth, "e3 e3 e3 d3 d3 d3 b2 b2 b2 a2 a2 a2 g2 g2 e2 e2", 0.8f);
}

// Drops falling into the still water at random, within [from, to).
static void add_drops(Score* s, double from, double to, int count)
{
    for (uint32_t k = 0; k < static_cast<uint32_t>(count); ++k) {
        double at = from + (to - from) * random_unit(221, k * 3);
        float pitch = 74.0f + static_cast<float>(static_cast<int>(12.0f * random_unit(221, k * 3 + 1)));
        add_note(s, inst_drip, at, 0.0f, pitch, 0.35f + 0.3f * random_unit(221, k * 3 + 2), 0.0f);
    }
}

// The tunnel gives way to the drop of water (4 s), which then rests alone.
void compose_water(Score* s, double t0)
{
    add_note(s, inst_crash, t0, 0.0f, 60.0f, 0.6f, 0.0f, 0.5f);
    add_note(s, inst_drip, t0, 0.0f, 81.0f, 1.0f);
    add_note(s, inst_riser, t0, 3.5f, 60.0f, 0.5f, 0.0f, 1.0f);
    add_chords(s, inst_pad, t0, 4.0, "Fmaj7", 57, 0.4f, 0.2f);
    add_melody(s, inst_bell, t0, 0.5, "a5 . e5 . c5 . . .", 0.35f, 0.6f);
    const char* calm = "Fmaj7 Em7 Dm7 Cmaj7 Dm7";
    add_note(s, inst_drip, t0 + 4.0, 0.0f, 79.0f, 1.0f);
    add_note(s, inst_bell, t0 + 4.0, 0.0f, 72.0f, 0.4f, 0.0f, 0.8f);
    add_chords(s, inst_pad, t0 + 4.0, 4.0, calm, 57, 0.45f, 0.3f);
    add_bassline(s, t0 + 4.0, 4.0, "F E D C D", "x---------------", 33, 0.45f, 0.0f);
    add_arpeggio(s, inst_bell, t0 + 4.0, 4.0, calm, 0.5, "0123", 69, 0.3f, 0.4f);
    add_drops(s, t0 + 4.5, t0 + 24.0, 26);
}
