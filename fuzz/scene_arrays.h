// A scene's arrays on the heap, each exactly as large as its capacity (so
// AddressSanitizer sees a record written one past the end), and the checks
// that every loaded record lies inside what the loader wrote.
#pragma once

#include "datakit/scene3ds/scene_storage.h"
#include "scene/scene_loader.h"

using SceneArrays = SceneStorage;

// Capacities that hold any file of this many bytes, as a tool sizes them.
SceneCapacity capacity_for_size(size_t size);
// Capacities of a demo part with small fixed arrays.
SceneCapacity small_capacity();
// Makes the arrays and loads the bytes; false when the loader refused them.
bool load_arrays(SceneArrays* arrays, const uint8_t* data, size_t size, const SceneCapacity& capacity,
                 bool with_path_keys);
// Counts within capacity, every face's corners inside its mesh, every
// mesh's vertices and keys inside those the loader wrote.
void check_loaded_scene(const SceneArrays& arrays, const SceneCapacity& capacity);
