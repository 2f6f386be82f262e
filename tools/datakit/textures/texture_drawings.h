// The pictures of the glow and flare textures, each drawn from code.
#pragma once

#include "datakit/bmp_writer.h"

// The glow of a light of colour index 1 to 7 (1 blue, 2 green, 4 red and
// their sums), a round soft spot on black.
RgbImage draw_glow(int colour_index);

RgbImage draw_flare_normal();    // a soft star
RgbImage draw_flare_heavy();     // a strong star with a burst of rays
RgbImage draw_flare_ray();       // long thin rays
RgbImage draw_flare_cheesy();    // rings and streaks
RgbImage draw_flare_particle();  // a small hot dot
RgbImage draw_lens_ghost();      // a ghost ring of the lens
// Flame tongues 1 to 4, drawn squeezed to half their height: the demo shows
// them twice as high as wide.
RgbImage draw_flare_fire(int number);
