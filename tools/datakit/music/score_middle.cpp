// The middle: greetings, the tunnel flight and the calm of the water drop.
#include "datakit/music/dsp.h"
#include "datakit/music/score_material.h"
#include "datakit/music/score_sections.h"

// A bright, bouncing theme under the greetings; it fades from 28 s.
void compose_greetings(Score* s, double t0)
{
    add_hit(s, t0, 0.3f);
    add_groove(s, t0, {"F G Em Am F G C C F G Em Am F G", &breakbeat, 0.85f, 0.5f, "x..x..x...x.x...", 0.3f, "0102", 0.6f});
    add_chords(s, inst_pad, t0 + 28.0, 2.0, "C", 57, 0.5f, 0.4f);
    add_melody(s, inst_lead, t0, 0.25, greetings_theme, 0.7f, 0.5f);
    add_melody(s, inst_lead, t0 + 16.0, 0.25, greetings_theme, 0.7f, 0.6f);
    add_melody(s, inst_bell, t0 + 16.0, 0.25, greetings_theme, 0.25f, 0.2f, 12);
}

// The flight through the rock tunnel: the main theme at full drive.
void compose_tunnel(Score* s, double t0)
{
    add_hit(s, t0, 0.7f);
    add_groove(s, t0, {"Am F C G Am F C G Am F C G", &rolling_floor, 1.0f, 0.65f, ".xxx.xxx.xxx.xxx", 0.5f, "01210121", 0.7f});
    add_groove(s, t0 + 24.0, {"Am", nullptr, 0.0f, 0.65f, ".xxx.xxx.xxx.xxx", 0.5f, "01210121", 0.7f});
    add_melody(s, inst_lead, t0, 0.25, main_theme, 0.85f, 0.7f);
    add_melody(s, inst_lead, t0 + 16.0, 0.25, main_theme, 0.85f, 0.8f);
    add_melody(s, inst_bell, t0 + 16.0, 0.25, main_theme, 0.25f, 0.3f, 12);
    add_hit(s, t0 + 8.0, 0.3f);
    add_hit(s, t0 + 16.0, 0.4f);
    add_roll(s, t0 + 24.0, 2.0, 0.3f, 0.9f);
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
    add_note(s, inst_crash, t0, 0.0f, 60.0f, 0.4f, 0.0f, 0.5f);
    add_note(s, inst_riser, t0, 3.5f, 60.0f, 0.5f, 0.0f, 1.0f);
    add_chords(s, inst_pad, t0, 4.0, "Fmaj7", 57, 0.4f, 0.2f);
    add_melody(s, inst_bell, t0, 0.5, "a5 . e5 . c5 . . .", 0.35f, 0.6f);
    const char* calm = "Fmaj7 Em7 Dm7 Cmaj7 Dm7";
    add_chords(s, inst_pad, t0 + 4.0, 4.0, calm, 57, 0.45f, 0.3f);
    add_bassline(s, t0 + 4.0, 4.0, "F E D C D", "x---------------", 33, 0.45f, 0.0f);
    add_arpeggio(s, inst_bell, t0 + 4.0, 4.0, calm, 0.5, "0123", 69, 0.3f, 0.4f);
    add_drops(s, t0 + 4.0, t0 + 24.0, 26);
}
