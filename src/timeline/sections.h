// What each of the 17 sections draws: which parts, at which local time.
#pragma once

#include "timeline/timing.h"

struct SectionDraw {
    int part;        // 1 to 12
    int base;        // the section whose start is the part's local time 0
    float shift;     // seconds added to the local time
    bool camera;     // the scene's camera keys drive the camera
};

struct SectionPlan {
    SectionDraw draws[2];
    int draw_count;
};

extern const SectionPlan section_plans[SECTION_COUNT];

enum {
    SECTION_MIRROR = 1,
    SECTION_WAVE = 3,
    SECTION_WAVE_END = 4,
    SECTION_NOISE = 13,
};

// The local time of a draw at demo time t.
float draw_local_time(const SectionDraw* draw, float t);
// The first section that shows the part: the part's time, its generator and
// its records start again when that section starts.
int part_intro_section(int part);
// True when a section from first on shows the part.
bool part_shown_from(int part, int first);
