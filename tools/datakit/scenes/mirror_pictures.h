// The mirror room's pictures: its stone, floor and bronze, the mirror's
// picture before its first reflection, and the five credits.
#pragma once

#include "datakit/bmp_writer.h"

RgbImage draw_niche_stone();  // small blocks deep in shadow
RgbImage draw_room_floor();
RgbImage draw_room_bronze();
RgbImage draw_mirror_glass();
// Credits 1 to 5: white words on black, drawn wide so that they look right
// on the quad the demo stretches each one over.
RgbImage draw_credits(int number);
