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

void part_init(int part)
{
    switch (part) {
    case 1: intro_init(); break;
    case 2: mirror_init(); break;
    case 3: wobbel_init(); break;
    case 4: gang_init(); break;
    case 5: oil_init(); break;
    case 6: greez_init(); break;
    case 7: tunnel_init(); break;
    case 8: water_init(); break;
    case 9: night_init(); break;
    case 10: spider_init(); break;
    case 11: sofa_init(); break;
    case 12: endscreen_init(); break;
    default: break;
    }
}

Scene* part_scene(int part)
{
    switch (part) {
    case 1: return intro_scene();
    case 2: return mirror_scene();
    case 3: return wobbel_scene();
    case 4: return gang_scene();
    case 5: return oil_scene();
    case 6: return greez_scene();
    case 7: return tunnel_scene();
    case 8: return water_scene();
    case 9: return night_scene();
    case 10: return spider_scene();
    case 11: return sofa_scene();
    case 12: return endscreen_scene();
    default: return nullptr;
    }
}

void part_update(int part, float local_time)
{
    switch (part) {
    case 1: intro_update(local_time); break;
    case 2: mirror_update(local_time); break;
    case 3: wobbel_update(local_time); break;
    case 4: gang_update(local_time); break;
    case 5: oil_update(local_time); break;
    case 6: greez_update(local_time); break;
    case 7: tunnel_update(local_time); break;
    case 8: water_update(local_time); break;
    case 9: night_update(local_time); break;
    case 10: spider_update(local_time); break;
    case 11: sofa_update(local_time); break;
    case 12: endscreen_update(local_time); break;
    default: break;
    }
}
