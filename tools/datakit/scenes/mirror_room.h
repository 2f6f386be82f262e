// The mirror room: a dark stone hall whose far wall holds the mirror,
// authored in the demo's own axes (y up, the mirror's wall in z = 0, the
// room opening toward +z).
#pragma once

#include "datakit/scene3ds/scene3ds.h"

#include <string>

// What the demo adds to the file: the mirror grid, the figure, the shards.
struct MirrorBudget {
    int model_vertices;
    int model_faces;
};

Scene3ds build_mirror_room();
// False, with the count that does not fit in error, when the room plus the
// demo's additions would overflow the part's arrays.
bool mirror_room_fits(const Scene3ds& room, const MirrorBudget& budget, std::string* error);
// The figure's vertex and face counts read from an MDL file's header;
// false when the bytes are no MDL header.
bool mdl_counts(const std::vector<unsigned char>& bytes, MirrorBudget* budget);
