/*
 * Turns a part number into a row of function pointers and calls through it, so the timeline can
 * run any part without knowing its functions.
 */
#include "timeline/parts.h"

#include "parts/endscreen.h"
#include "parts/gang.h"
#include "parts/greez.h"
#include "parts/intro.h"
#include "parts/mirror.h"
#include "parts/night.h"
#include "parts/oil.h"
#include "parts/sofa.h"
#include "parts/spider.h"
#include "parts/tunnel.h"
#include "parts/water.h"
#include "parts/wobbel.h"

// The order is the numbering: moving a row changes which part a section plan's number draws and
// the order in which load_parts sets them up.
const DemoPart demo_parts[PART_COUNT] = {
    {"intro", intro_init, intro_scene, intro_update},
    {"mirror", mirror_init, mirror_scene, mirror_update},
    {"wobbel", wobbel_init, wobbel_scene, wobbel_update},
    {"gang", gang_init, gang_scene, gang_update},
    {"oil", oil_init, oil_scene, oil_update},
    {"greez", greez_init, greez_scene, greez_update},
    {"tunnel", tunnel_init, tunnel_scene, tunnel_update},
    {"water", water_init, water_scene, water_update},
    {"night", night_init, night_scene, night_update},
    {"spider", spider_init, spider_scene, spider_update},
    {"sofa", sofa_init, sofa_scene, sofa_update},
    {"endscreen", endscreen_init, endscreen_scene, endscreen_update},
};

static const DemoPart* part_row(int part)
{
    // Checked before the subtraction: 1 gives row 0 and 12 gives row 11, while 0 and 13 give null.
    if (part < 1 || part > PART_COUNT) return nullptr;
    return &demo_parts[part - 1];
}

void part_init(int part)
{
    if (const DemoPart* row = part_row(part)) row->init();
}

Scene* part_scene(int part)
{
    const DemoPart* row = part_row(part);
    // Null can also come from the part itself; callers treat both cases alike.
    return row ? row->scene() : nullptr;
}

void part_update(int part, float local_time)
{
    if (const DemoPart* row = part_row(part)) row->update(local_time);
}
