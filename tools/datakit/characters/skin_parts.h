// Painters for parts that every character has: hands and feet.
#pragma once

#include "datakit/characters/skin_paint.h"
#include "datakit/characters/stance.h"

struct HandLook {
    Colour skin;
    Colour nail;      // also claws
    float claw;       // 0: nails, 1: long dark claws
};

void paint_hand(SkinCanvas* canvas, Chart chart, const std::vector<float>& rings, Side side, const HandLook& look);
void paint_finger(SkinCanvas* canvas, Chart chart, const HandLook& look);
void paint_shoe(SkinCanvas* canvas, Chart chart, Colour leather, Colour sole, uint32_t seed);
