// The wolfguy's skin: a wolf's head and hands, a leather jacket and jeans.
#pragma once

#include "datakit/characters/body_parts.h"
#include "datakit/characters/skin_paint.h"

struct WolfguyCharts {
    Chart torso, skull, muzzle, ear_left, ear_right, sleeve_left, sleeve_right, leg_left, leg_right, shoe_left,
        shoe_right;
    HandCharts hand_left, hand_right;
};

extern const WolfguyCharts wolfguy_charts;

enum { WOLFGUY_SKIN_SIZE = 512 };
const float WOLFGUY_HEAD_FRONT_SHARE = 0.55f;

struct WolfguyRings {
    std::vector<float> torso, skull, muzzle, sleeve, leg, hand;
};

RgbImage paint_wolfguy_skin(const WolfguyRings& rings);
