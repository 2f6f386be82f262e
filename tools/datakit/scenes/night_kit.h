// What the night and sofa scene makers share: packing their files, the
// counts the demo's reader will find in a scene, and refusing a scene that
// would not fit its part's records together with what the part adds.
#pragma once

#include "datakit/bmp_writer.h"
#include "datakit/build_command.h"
#include "datakit/scene3ds/scene3ds.h"

#include <string>

// Records of a scene as the demo's reader fills them.
struct SceneTotals {
    int meshes = 0;
    int vertices = 0;
    int faces = 0;
    int lights = 0;
    int keys = 0;         // object keys: one per distinct frame of each node
    int camera_keys = 0;  // one per distinct frame of the camera tracks
};

SceneTotals scene_totals(const Scene3ds& scene);
SceneTotals operator+(SceneTotals a, const SceneTotals& b);

// "" when totals fit capacity, else which record overflows and by how much.
std::string budget_problem(const SceneTotals& totals, const SceneTotals& capacity);

// Vertex and triangle counts of a model the characters maker packed, read
// from its header; {0, 0} when there is no such file.
SceneTotals packed_model_size(const AssetSet& assets, const std::string& name);

// The point a camera key should aim at (both in the demo's axes, y up) so
// that the picture looks at look from eye: the renderer tilts the view by
// twice the arc tangent of the direction's slope, so the key asks for the
// angle whose such tilt is the wanted one.
vec3 aim_through_the_tilt(vec3 eye, vec3 look);

// Stops the build: "karvel-data: <message>" and exit code 1.
[[noreturn]] void refuse_asset(const std::string& message);

void pack_bmp(AssetSet* assets, const std::string& name, const RgbImage& image);
// Checks the scene first; a scene the demo could not read stops the build.
void pack_scene(AssetSet* assets, const std::string& name, const Scene3ds& scene);
