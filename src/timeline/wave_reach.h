// How far the wave's stencil mask reaches. The mask is cleared once, when
// the wave section begins, and every frame marks 1 above the wave as it is
// then, so the marked area only grows: each part of the section is drawn
// inside the rows its side of the wave can still reach, and rows the mask
// can no longer change are left out of the mask itself.
#pragma once

#include "timeline/transitions.h"

// A band of device y (-1 bottom to 1 top).
struct WaveSpan {
    float low;
    float high;
};

// Whole pixel rows: first, and how many (0: none).
struct RowBand {
    int first;
    int count;
};

// Across the frames since the stencil was cleared: low, the lowest y the
// mask has marked (no 1 below it); high, the lowest of the frames' highest
// wave points (no 0 above it).
extern WaveSpan wave_reach;

// Nothing marked yet: call with the stencil cleared.
void reset_wave_reach();
// The lowest and highest of the wave's points.
WaveSpan wave_span(const float y[WAVE_POINTS]);
// The rows of a viewport height pixels tall that hold every pixel centre
// between the two y, with a row of margin either side.
RowBand rows_between(float low, float high, int height);
// The rows the mask can still change this frame: between the wave's lowest
// point and the highest y still unmarked. Then takes the frame into
// wave_reach.
RowBand mask_rows(WaveSpan wave, int height);
// The rows a part of the section can show: part 0 where the stencil is not
// 1, part 1 where it is.
RowBand part_rows(int part, int height);
