// The maps of a scene made elsewhere: read before the scene is loaded, in
// any format SDL2_image reads, from beside the scene file (names in any
// case) or from the data. A map that cannot be read is drawn untextured,
// with a warning.
#pragma once

#include <vector>

struct Scene;

struct ViewerMaps {
    std::vector<int> missing;  // ids that stand in for maps that could not be read
    bool usable = true;        // false: a name too long for the texture table
};

// Reads every map the scene file names into the texture table, so that
// loading the scene with textures finds them there.
ViewerMaps load_viewer_maps(const char* scene_file);
// Faces whose texture stands in for a missing map are drawn untextured.
void drop_missing_maps(Scene* scene, const ViewerMaps& maps);
