// The night part's scene "lightball.3ds" and its textures, and the sofa
// part's scene "sofa.3ds" with the television's "noise.bmp".
#pragma once

#include "datakit/bmp_writer.h"
#include "datakit/scenes/night_kit.h"

// The landscape, the file's one light, the two balls' paths and the camera,
// in the layout the night part reads.
Scene3ds make_night_scene();
// The night part's records, and what it adds to the file: the warp tube,
// 160 ball lights and three fathers of the given size.
SceneTotals night_capacity();
SceneTotals night_additions(const SceneTotals& father);

Scene3ds make_sofa_scene();
SceneTotals sofa_capacity();

// Painted textures: each is a power-of-two RGB picture.
RgbImage paint_night_grass();
RgbImage paint_night_sky();
RgbImage paint_night_hills();
RgbImage paint_night_fir();
RgbImage paint_night_stone();
RgbImage paint_sofa_floor();
RgbImage paint_sofa_wall();
RgbImage paint_sofa_cloth();
RgbImage paint_sofa_wood();
RgbImage paint_sofa_rug();
RgbImage paint_sofa_sky();
RgbImage paint_sofa_moon();
RgbImage paint_sofa_lamp();
// Television static, grey snow with faint bands; it tiles, since the
// picture is shifted by a random amount every frame.
RgbImage paint_noise();
