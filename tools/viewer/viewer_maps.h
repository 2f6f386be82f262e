// The maps of a scene made elsewhere: read before the scene is loaded, in
// any format SDL2_image reads, from beside the scene file (names in any
// case) or from the data. A map that cannot be read is drawn untextured,
// with a warning.
#pragma once

#include <vector>

struct Scene;

struct ViewerMaps {
    std::vector<int> missing;  // ids that stand in for maps that could not be read
    std::vector<int> foreign;  // ids of maps in formats the demo does not read
    bool usable = true;        // false: a name too long for the texture table
};

// Reads every map the scene file names into the texture table, so that
// loading the scene with textures finds them there.
ViewerMaps load_viewer_maps(const char* scene_file);
// Faces whose texture stands in for a missing map are drawn untextured.
// Faces with a map in another format (made for other programs) are drawn
// with the map lit by the vertex light, not as the demo's highlight mask.
void settle_viewer_maps(Scene* scene, const ViewerMaps& maps);
