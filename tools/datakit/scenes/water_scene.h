// The water drop's scene and its textures.
#pragma once

#include "datakit/bmp_writer.h"
#include "datakit/scene3ds/scene3ds.h"

#include <string>

Scene3ds make_water_scene();
// "" when the part can play the scene: it fits the part's records and has
// the drop (a sphere of radius 100 around the demo's (0, 0, 200)) first
// and the sheet second.
std::string water_scene_problem(const Scene3ds& scene);

RgbImage draw_drop_texture();
RgbImage draw_sheet_texture();
