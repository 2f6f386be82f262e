// The glow and flare textures of the lights.
#pragma once

#include "datakit/build_command.h"

// "light1.bmp" to "light7.bmp", then the ten flare textures in the order
// the demo loads them, all 24-bit BMP.
void make_textures(AssetSet* assets);
