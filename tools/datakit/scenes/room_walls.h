// The wall of each indoor room, every one its own material: dressed stone
// in the mirror room, plaster and panelling with torches in the corridor,
// glazed tiles round the oil pool, rubble stone in the projector room.
// Each picture repeats without a seam.
#pragma once

#include "datakit/bmp_writer.h"

// Large blue-grey ashlar in courses of uneven blocks, bevelled edges, deep
// mortar, grime running down from the joints; 256 x 256.
RgbImage draw_ashlar_wall();
// One bay of the corridor, 512 x 256, floor at the bottom and roof at the
// top: a dark wooden dado, cracked plaster with bricks showing through, and
// an iron torch in the middle throwing a warm pool that fades to the bay's
// ends and toward the roof.
RgbImage draw_plaster_bay();
// The part of the bay the loose panel shows: plaster and dado, no torch.
// The bay's u from 0 to this, v from 0 to 1, is free of it.
const float PLASTER_BAY_PLAIN_U = 0.22f;
// Cream glazed tiles with a green band, crazed glaze, dirty grout and oil
// stains creeping up from the floor; 256 x 256.
RgbImage draw_glazed_tiles();
// Rounded field stones of many sizes and tones set in deep dark mortar;
// 256 x 256.
RgbImage draw_rubble_wall();
// Blackened iron for the corridor's pillars: rivets and rust; 64 x 128.
RgbImage draw_riveted_iron();
