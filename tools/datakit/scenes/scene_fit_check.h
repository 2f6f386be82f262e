// Whether an authored scene fits the records its demo part allocates: the
// data kit refuses to write a scene file the part could not hold.
#pragma once

#include "datakit/scene3ds/scene3ds.h"
#include "scene/scene_loader.h"

#include <string>

// The records the demo's reader makes from the scene: one object key per
// distinct key frame of a node, one camera key per distinct frame of the
// camera tracks, one mesh per object.
SceneCounts authored_counts(const Scene3ds& scene);
// "" when every count fits the capacity, else the first that does not,
// naming the file, the count and the room.
std::string scene_fit_problem(const Scene3ds& scene, const std::string& file_name, const SceneCapacity& room);
// The index of the first mesh of that name, -1 for none.
int authored_mesh(const Scene3ds& scene, const std::string& name);
// Stops the build with the message when it is not empty.
void refuse_scene_if(const std::string& problem);
