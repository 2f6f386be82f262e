// The rock tunnel's scene and textures.
#pragma once

#include "datakit/bmp_writer.h"
#include "datakit/build_command.h"
#include "datakit/scene3ds/scene3ds.h"

#include <string>

enum {
    TUNNEL_VERTEX_CAPACITY = 1414,
    TUNNEL_FACE_CAPACITY = 2426,
    TUNNEL_LIGHT_CAPACITY = 82,
    TUNNEL_ADDED_LIGHT_COUNT = 80,
    TUNNEL_KEY_CAPACITY = 107,
    TUNNEL_CAMERA_KEY_CAPACITY = 11,
};

Scene3ds rock_tunnel_scene();
// False, with the reason, when the scene would not fit the part's arrays
// or lacks what the part relies on: four meshes, two lights, one path.
bool rock_tunnel_fits(const Scene3ds& scene, std::string* error);
// "tunrock.bmp", "tunstars.bmp" and "tunclouds.bmp".
void make_tunnel_textures(AssetSet* assets);
