// Arrays for a loaded scene, sized by a capacity, for tools and tests that
// load scene files through the demo's reader.
#pragma once

#include "scene/scene_loader.h"

#include <vector>

struct SceneStorage {
    std::vector<Mesh> meshes;
    std::vector<Face> faces;
    std::vector<Vertex> vertices;
    std::vector<Light> lights;
    std::vector<CameraKey> camera_keys;
    std::vector<ObjectKey> keys;
    std::vector<PathKey> path_keys;
    Camera camera;
    Scene scene;
    SceneCounts counts;
};

// Capacities that hold any file of file_size bytes: no record takes fewer
// bytes in a file than the sizes used here.
SceneCapacity capacity_for_file_size(long file_size);
enum MapLoading {
    MAPS_BY_NAME,     // record map names only: no OpenGL needed
    MAPS_AS_TEXTURES, // load every map as a texture (an OpenGL context is current)
};

// Allocates the arrays with capacity and sets every record to its defaults
// (the path keys to zeros).
void make_storage(SceneStorage* storage, const SceneCapacity& capacity);
// Makes the storage, then loads file_name. Without
// with_path_keys the path-key array is null. The storage must stay where it
// is: the scene points into it.
void load_into_storage(SceneStorage* storage, const char* file_name, float length, const SceneCapacity& capacity,
                       bool with_path_keys, MapLoading maps = MAPS_BY_NAME);
