// The oil room's scene and textures, and the room the part leaves in its
// arrays for what it adds: the figure and the pool's surface.
#pragma once

#include "datakit/bmp_writer.h"
#include "datakit/build_command.h"
#include "datakit/scene3ds/scene3ds.h"

#include <string>

enum {
    OIL_VERTEX_CAPACITY = 2055,
    OIL_FACE_CAPACITY = 3166,
    OIL_MESH_CAPACITY = 26,
    OIL_CAMERA_KEY_CAPACITY = 15,
    OIL_SURFACE_VERTICES = 400,  // the part's 20 x 20 grid
    OIL_SURFACE_FACES = 722,
};

Scene3ds oil_room_scene();
// The size of the figure the part adds, as the model file gives it.
struct FigureSize {
    int vertices;
    int triangles;
};

// False, with the reason, when the scene with the part's additions would
// not fit the part's arrays, or does not have its one light.
bool oil_room_fits(const Scene3ds& scene, FigureSize figure, std::string* error);
// Makes "oilroom.3ds" and its textures; the figure's size comes from
// "messiah.mdl" among the assets already made. A room that would not fit
// ends the build with a message.
// "oilwall.bmp", "oilfloor.bmp", "oilpass.bmp", "oilfrag.bmp", the kerb's
// "oilrim.bmp" and the pool's
// environment picture "oil.bmp".
void make_oil_textures(AssetSet* assets);
// "oil.bmp" alone: its centre texel is the colour of the calm surface.
RgbImage oil_environment_image();
