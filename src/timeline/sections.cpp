#include "timeline/sections.h"

// Parts: 1 intro, 2 mirror, 3 wobbel, 4 gang, 5 oil, 6 greez, 7 tunnel,
// 8 water, 9 night, 10 spider, 11 sofa, 12 endscreen. A part keeps its
// time base across the sections that continue it; section 13 shows the
// night part again from its local second 20.
const SectionPlan section_plans[SECTION_COUNT] = {
    {{{1, 0, 0.0f, true}}, 1},
    {{{2, 1, 0.0f, true}}, 1},
    {{{3, 2, 0.0f, false}}, 1},
    {{{3, 2, 0.0f, false}, {4, 3, 0.0f, true}}, 2},
    {{{4, 3, 0.0f, true}}, 1},
    {{{5, 5, 0.0f, true}}, 1},
    {{{6, 6, 0.0f, true}}, 1},
    {{{7, 7, 0.0f, true}}, 1},
    {{{7, 7, 0.0f, true}, {8, 8, 0.0f, false}}, 2},
    {{{8, 8, 0.0f, false}}, 1},
    {{{8, 8, 0.0f, false}, {9, 10, 0.0f, true}}, 2},
    {{{9, 10, 0.0f, true}}, 1},
    {{{10, 12, 0.0f, false}}, 1},
    {{{9, 13, 20.0f, true}}, 1},
    {{{11, 14, 0.0f, true}}, 1},
    {{{11, 14, 0.0f, true}, {12, 15, 0.0f, true}}, 2},
    {{{12, 15, 0.0f, true}}, 1},
};

float draw_local_time(const SectionDraw* draw, float t)
{
    return t - section_start[draw->base] + draw->shift;
}

static bool section_shows(int section, int part)
{
    const SectionPlan* plan = &section_plans[section];
    for (int i = 0; i < plan->draw_count; ++i)
        if (plan->draws[i].part == part) return true;
    return false;
}

int part_intro_section(int part)
{
    for (int s = 0; s < SECTION_COUNT; ++s)
        if (section_shows(s, part)) return s;
    return SECTION_COUNT;
}

bool part_shown_from(int part, int first)
{
    for (int s = first < 0 ? 0 : first; s < SECTION_COUNT; ++s)
        if (section_shows(s, part)) return true;
    return false;
}
