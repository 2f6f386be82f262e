// The night, the spiders, the finale, the sofa and the end.
#include "datakit/music/score_material.h"
#include "datakit/music/score_sections.h"

// The night fades in over the water (4 s) with the first light ball; the
// fathers' choir sings over a half-time pulse, the light balls answer on a
// marimba, and the last eight seconds build to the spiders.
void compose_night(Score* s, double t0)
{
    add_note(s, inst_marimba, t0, 0.0f, 81.0f, 0.8f, 0.3f, 0.8f);
    add_note(s, inst_drone, t0, 18.0f, 33.0f, 0.2f, 0.0f, 0.3f);
    add_chords(s, inst_pad, t0, 4.0, "Am", 45, 0.5f, 0.1f);
    add_note(s, inst_riser, t0, 4.0f, 60.0f, 0.3f);
    const char* chords = "Am F Dm E";
    add_note(s, inst_impact, t0 + 4.0, 0.0f, 60.0f, 0.4f, 0.0f, 0.3f);
    add_chords(s, inst_choir, t0 + 4.0, 4.0, chords, 52, 0.6f, 0.0f);
    add_melody(s, inst_choir, t0 + 4.0, 0.5, "e5 - - - - - - - | c5 - - - - - - - | d5 - - - f5 - - - | e5 - - - g#4 - - - ",
               0.5f, 0.3f);
    add_beat(s, t0 + 4.0, 8, half_time, 0.7f);
    add_bassline(s, t0 + 4.0, 4.0, chords, "x.......x...x...", 33, 0.6f, 0.1f);
    for (int i = 0; i < 4; ++i)
        add_arpeggio(s, inst_marimba, t0 + 4.0 + 4.0 * i, 4.0, i % 2 ? "F" : "Am", 0.25, "0120", 69, 0.4f, 0.2f);
    add_hits(s, inst_tom, t0 + 12.0, beat, "x..x..x.", 2, 0.5f, 45.0f);
    add_lift(s, t0 + 12.0, t0 + 20.0, 0.5f);
    add_roll(s, t0 + 16.0, 4.0, 0.2f, 0.8f);
}

// The crawl in triplets: a low plucked line creeping by semitones.
static const char* const crawl =
    "a2 a2 bb2 a2 . e3 | a2 a2 bb2 a2 . eb3 | a2 a2 bb2 c3 . bb2 | a2 . e2 . eb2 . ";

// The spiders: a white flash, then a dry, creeping beat in triplets with a
// tritone drone and no cymbals.
void compose_spider(Score* s, double t0)
{
    add_hit(s, t0, 1.0f);
    add_note(s, inst_drone, t0, 15.0f, 33.0f, 0.25f, 0.0f, 0.1f);
    add_note(s, inst_drone, t0, 15.0f, 39.0f, 0.15f, 0.0f, 0.1f);
    add_beat(s, t0, 7, creeping, 1.0f);
    for (int i = 0; i < 4; ++i) add_melody(s, inst_pluck, t0 + 2.0 * bar * i, beat / 3.0, crawl, 0.9f, 0.05f);
    for (int i = 0; i < 7; ++i) add_melody(s, inst_tom, t0 + bar * i, beat / 3.0, "a2 . a2 e2 . . a2 . a2 eb2 . . ", 0.55f);
    add_melody(s, inst_lead, t0 + 4.0, 0.5, "a3 - - - bb3 - - - | eb4 - - - d4 - - - | a3 - - - bb3 - - - | e4 - - - eb4 - - - ",
               0.5f, 0.05f);
    add_lift(s, t0 + 12.0, t0 + 15.0, 0.6f);
}

static void compose_theme_round(Score* s, double t0, const char* chords, int transpose, float drive)
{
    add_groove(s, t0, {chords, &driving_floor, 1.0f, 0.45f + 0.15f * drive, ".xxx.xxx.xxx.xxx", 0.45f, "01210121",
                       0.45f + 0.2f * drive});
    add_melody(s, inst_lead, t0, 0.25, main_theme, 0.85f + 0.1f * drive, 0.7f + 0.2f * drive, transpose);
    add_melody(s, inst_bell, t0, 0.25, main_theme, 0.2f + 0.1f * drive, 0.3f, transpose + 12);
}

// The night again from its flash: the theme twice, the second time a tone
// higher; from 36 s the scene is drawn into the ball and noise takes over.
void compose_finale(Score* s, double t0)
{
    add_hit(s, t0, 1.0f);
    compose_theme_round(s, t0, main_progression, 0, 0.0f);
    add_chords(s, inst_pad, t0 + 16.0, 2.0, "F G", 57, 0.6f, 0.4f);
    add_melody(s, inst_lead, t0 + 16.0, 0.25, "e5 - - - - - - - d5 - - - - - - -", 0.7f, 0.5f);
    add_hits(s, inst_kick, t0 + 16.0, beat, "x...x...", 1, 0.9f);
    add_lift(s, t0 + 16.0, t0 + 20.0, 0.7f);
    add_roll(s, t0 + 18.0, 2.0, 0.3f, 1.0f);
    add_hit(s, t0 + 20.0, 0.8f);
    compose_theme_round(s, t0 + 20.0, "Bm G D A Bm G D A", 2, 1.0f);
    add_groove(s, t0 + 36.0, {"Bm G Bm G", &pulse_only, 0.8f, 0.2f, "x.xxx.xxx.xxx.xx", 0.2f, nullptr, 0.0f});
    add_note(s, inst_riser, t0 + 36.0, 8.0f, 60.0f, 0.5f, 0.0f, 1.0f);
    add_note(s, inst_glass, t0 + 37.0, 0.0f, 60.0f, 0.4f);
    add_chords(s, inst_pad, t0 + 44.0, 6.0, "Bm", 47, 0.5f, 0.1f);
    add_note(s, inst_static, t0 + 45.0, 5.0f, 60.0f, 0.9f);
    add_note(s, inst_riser, t0 + 45.0, 5.0f, 60.0f, 0.6f);
    add_heartbeats(s, t0 + 44.0, 2, 2.0, 0.5f, 0.4f);
}

// The room at night: the television hisses and goes off at 5 s; from 7 s
// an electric piano, from 11 s a quiet beat as the lamps begin to swing.
void compose_sofa(Score* s, double t0)
{
    add_note(s, inst_static, t0, 5.0f, 60.0f, 0.5f);
    add_chords(s, inst_pad, t0, 7.0, "Am7", 45, 0.4f, 0.1f);
    add_note(s, inst_tv_off, t0 + 5.0, 0.0f, 60.0f, 0.6f);
    add_chords(s, inst_epiano, t0 + 7.0, 2.0, "Am7 Dm9 Fmaj7 E7 Am7 Dm9", 57, 0.55f, 0.0f);
    add_bassline(s, t0 + 7.0, 2.0, "Am Dm F E Am Dm", "x-------..x-----", 33, 0.5f, 0.0f);
    add_melody(s, inst_epiano, t0 + 11.0, 0.25, "e5 - - a5 - - g5 - f5 - - e5 - - c5 - d5 - - e5 - - g5 -", 0.5f);
    add_beat(s, t0 + 11.0, 4, half_time, 0.4f);
}

// The end picture: the theme's first notes on a bell, then the last chord
// at 7 s, fading out by 15 s.
void compose_ending(Score* s, double t0)
{
    add_note(s, inst_crash, t0, 0.0f, 60.0f, 0.4f, 0.0f, 1.0f);
    add_chords(s, inst_pad, t0, 3.5, "F G", 57, 0.55f, 0.35f);
    add_bassline(s, t0, 3.5, "F G", "x---------------", 33, 0.5f, 0.0f);
    add_melody(s, inst_bell, t0, 0.25, "e5 - - a5 - - g5 - f5 - - e5 - - c5 - d5 - - e5 - - g5 - b4 -", 0.5f, 0.5f);
    add_note(s, inst_impact, t0 + 7.0, 0.0f, 60.0f, 0.35f, 0.0f, 0.5f);
    add_chords(s, inst_pad, t0 + 7.0, 8.0, "Amadd9", 57, 0.6f, 0.3f);
    add_note(s, inst_drone, t0 + 7.0, 8.0f, 33.0f, 0.2f, 0.0f, 0.2f);
    add_melody(s, inst_bell, t0 + 7.0, 0.5, "a5 . e5 . c5 . b4 . a4", 0.4f, 0.8f);
}
