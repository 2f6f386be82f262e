/*
 * Hands one shared asset set to the part makers in a fixed order.
 */
#include "datakit/scenes/scenes.h"

void make_scenes(AssetSet* assets)
{
    make_intro_assets(assets);
    make_mirror_assets(assets);
    make_wobbel_assets(assets);
    make_gang_assets(assets);
    make_oil_assets(assets);
    make_greez_assets(assets);
    make_tunnel_assets(assets);
    make_water_assets(assets);
    make_night_assets(assets);
    make_spider_assets(assets);
    // Refuses the build unless wolfguy.mdl is already in the set.
    make_sofa_assets(assets);
    make_endscreen_assets(assets);
}
