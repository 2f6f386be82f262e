// Rooms built from flat, tiled panels, authored in the demo's own axes
// (y up): the warp corridor and the mirror room.
#pragma once

#include "datakit/scene3ds/scene3ds.h"

#include <string>

// Scene files are Z-up and the loader turns (x, y, z) into (x, z, -y), so a
// point of a room goes into the file as (x, -z, y).
vec3 room_to_file(vec3 p);
// A flat panel from corner over the edges eu and ev (the front is the side
// from which eu turns counter-clockwise into ev), columns x rows quads, the
// texture repeating every `tile` units.
void add_room_panel(Mesh3ds* mesh, vec3 corner, vec3 eu, vec3 ev, int columns, int rows, float tile,
                    const std::string& material);
// The same with the texture repeating every tile_u units along eu and
// every tile_v units along ev.
void add_room_panel_tiled(Mesh3ds* mesh, vec3 corner, vec3 eu, vec3 ev, int columns, int rows, float tile_u,
                          float tile_v, const std::string& material);
// An empty mesh of that name.
Mesh3ds room_mesh(const std::string& name);
