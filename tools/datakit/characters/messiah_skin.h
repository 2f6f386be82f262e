// The messiah's skin: where each part's chart lies and how it is painted.
#pragma once

#include "datakit/characters/skin_paint.h"

#include "datakit/characters/body_parts.h"

struct MessiahCharts {
    Chart skirt, bodice, head, mantle;
    Chart sleeve_left, sleeve_right, foot_left, foot_right;
    HandCharts hand_left, hand_right;
};

extern const MessiahCharts messiah_charts;

enum {
    MESSIAH_SKIN_SIZE = 512,
    MESSIAH_HAND_VERTEX = 510,  // the right hand's fingertip: the demo's embers rise there
};
const float MESSIAH_HEAD_FRONT_SHARE = 0.75f;

// Where the rings of the painted tubes lie along their charts.
struct MessiahRings {
    std::vector<float> skirt, bodice, head, sleeve, hand, mantle;
};

RgbImage paint_messiah_skin(const MessiahRings& rings);
