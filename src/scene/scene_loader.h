// The 3DS scene reader: fills a demo part's scene records from a scene file
// in the archive (or beside it), with its keyframer tracks.
#pragma once

#include "scene/scene.h"

#include <cstddef>
#include <memory>

enum {
    MAX_SCENE_MATERIALS = 100,
    MAX_SCENE_MESHES = 1000,       // local frames per file
    MAX_NODE_KEY_FRAMES = 1000,    // distinct key frames of one object node
    MAX_CAMERA_KEY_FRAMES = 100,   // distinct camera key frames of a file
    MAX_PATH_KEY_FRAMES = 1000,    // distinct "QuakeCam" key frames of a file
    SCENE_NAME_BUFFER_SIZE = 128,  // every string read; longer ones are cut
};

// How many records each of the caller's arrays holds. A file that needs
// more stops the program with a message naming the file and the array,
// before anything is written past it.
struct SceneCapacity {
    int meshes;
    int faces;
    int vertices;
    int lights;
    int camera_keys;
    int keys;
    int path_keys;   // ignored when no path-key array is given
};

// A camera chunk gives its lens as a focal length in millimetres; the field
// of view in degrees is this over the lens.
constexpr float CAMERA_LENS_FACTOR = 2400.0f;
// The field of view of a camera chunk's lens (45 degrees for a lens of no
// length).
float lens_fov(float lens);

// The loader's material, alive from one load to the next.
struct Material {
    char name[64];
    float diffuse[3];
    int reflection;  // percent
    int opacity;     // percent
    int texture;     // texture id, -1 for none
    char map_name[SCENE_NAME_BUFFER_SIZE];  // the last map file name read, "" for none
};

// The materials of the last scene loaded, for tools that list them.
extern Material scene_materials[MAX_SCENE_MATERIALS];
extern int scene_material_count;

// Tools without OpenGL set this: materials then keep their map file names
// and no texture is read or uploaded (texture stays -1).
extern bool scene_maps_by_name_only;

// Loads file_name into the caller's records and returns its counts. path_keys may be null; a "QuakeCam" camera then
// stops the program. length: seconds over which frames 0 to the file's last
// frame play, so Scene.fps = last frame / length.
std::unique_ptr<SceneCounts> load_scene(const char* file_name, Scene* scene, Mesh* meshes, Face* faces, Vertex* vertices,
                        Light* lights, Camera* camera, CameraKey* camera_keys, ObjectKey* keys,
                        PathKey* path_keys, float length, const SceneCapacity& capacity);
// The same from a scene file's bytes in memory; file_name is for messages.
std::unique_ptr<SceneCounts> load_scene_bytes(const void* bytes, size_t size, const char* file_name, Scene* scene, Mesh* meshes,
                              Face* faces, Vertex* vertices, Light* lights, Camera* camera, CameraKey* camera_keys,
                              ObjectKey* keys, PathKey* path_keys, float length, const SceneCapacity& capacity);
