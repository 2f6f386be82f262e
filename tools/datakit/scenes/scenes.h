// The demo parts' scenes and the textures they name: one maker per part.
#pragma once

#include "datakit/build_command.h"

void make_intro_assets(AssetSet* assets);
void make_mirror_assets(AssetSet* assets);
void make_wobbel_assets(AssetSet* assets);
void make_gang_assets(AssetSet* assets);
void make_oil_assets(AssetSet* assets);
void make_greez_assets(AssetSet* assets);
void make_tunnel_assets(AssetSet* assets);
void make_water_assets(AssetSet* assets);
void make_night_assets(AssetSet* assets);
void make_spider_assets(AssetSet* assets);
void make_sofa_assets(AssetSet* assets);
void make_endscreen_assets(AssetSet* assets);

// Every part's maker, in the demo's load order.
void make_scenes(AssetSet* assets);
