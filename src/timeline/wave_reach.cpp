/*
 * Tracks how far down the wave has come, to limit drawing to the rows that matter. mask_rows
 * lowers wave_reach with each wave and part_rows reads it. This counts on the stencil marks
 * staying from frame to frame, so reset_wave_reach belongs with clearing them.
 */
#include "timeline/wave_reach.h"

#include "timeline/transitions.h"

#include <algorithm>
#include <cmath>

// Beyond the screen either way.
static constexpr float OFF_SCREEN = 4.0f;

WaveSpan wave_reach = {OFF_SCREEN, OFF_SCREEN};

void reset_wave_reach() { wave_reach = {OFF_SCREEN, OFF_SCREEN}; }

WaveSpan wave_span(const float y[WAVE_POINTS])
{
    WaveSpan span = {OFF_SCREEN, -OFF_SCREEN};
    for (int k = 0; k < WAVE_POINTS; ++k) {
        span.low = std::min(span.low, y[k]);
        span.high = std::max(span.high, y[k]);
    }
    return span;
}

RowBand rows_between(float low, float high, int height)
{
    const double half = 0.5 * height;
    // One spare row on each side covers rounding: -0.5 to 0.5 at height 480 gives rows 119 to 360.
    const double bottom = std::floor((std::clamp(low, -OFF_SCREEN, OFF_SCREEN) + 1.0) * half) - 1.0;
    const double top = std::ceil((std::clamp(high, -OFF_SCREEN, OFF_SCREEN) + 1.0) * half) + 1.0;
    const int first = static_cast<int>(std::clamp(bottom, 0.0, static_cast<double>(height)));
    const int end = static_cast<int>(std::clamp(top, 0.0, static_cast<double>(height)));
    return {first, std::max(0, end - first)};
}

RowBand mask_rows(WaveSpan wave, int height)
{
    // Must use the old high: rows above it are already marked, while those from there down to this
    // wave's low may not be.
    const RowBand rows = rows_between(wave.low, wave_reach.high, height);
    wave_reach.low = std::min(wave_reach.low, wave.low);
    wave_reach.high = std::min(wave_reach.high, wave.high);
    return rows;
}

RowBand part_rows(int part, int height)
{
    // Right after a reset part 0 gets all rows and part 1 none.
    if (part == 0) return rows_between(-OFF_SCREEN, wave_reach.high, height);
    return rows_between(wave_reach.low, OFF_SCREEN, height);
}
