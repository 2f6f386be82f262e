// The father's skin. The demo multiplies his u coordinates by 0.8 after
// loading, so every chart lies in the left 80 % of the picture, where the
// demo shows it; the model's s values are written divided by 0.8.
#pragma once

#include "datakit/characters/body_parts.h"
#include "datakit/characters/skin_paint.h"

struct FatherCharts {
    Chart coat, head, sleeve_left, sleeve_right, leg_left, leg_right, boot_left, boot_right;
    HandCharts hand_left, hand_right;
};

extern const FatherCharts father_charts;

enum { FATHER_SKIN_WIDTH = 512, FATHER_SKIN_HEIGHT = 256 };
const float FATHER_U_FACTOR = 0.8f;
const float FATHER_HEAD_FRONT_SHARE = 0.6f;

struct FatherRings {
    std::vector<float> coat, head, sleeve, leg, hand;
};

RgbImage paint_father_skin(const FatherRings& rings);
