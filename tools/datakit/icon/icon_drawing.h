// Karvel's icon, drawn from code at any size: a night-blue tile with a
// warm light ball, a glowing horizon and a white K in front.
#pragma once

#include "datakit/icon/rgba_image.h"

#include <vector>

// The sizes in pixels that the icon files carry, smallest first.
extern const std::vector<int> icon_sizes;

// The icon, size x size pixels, 4 x 4 samples per pixel; transparent
// around the tile's rounded corners.
RgbaImage draw_icon(int size);
