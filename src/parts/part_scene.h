// A demo part's scene: its records, allocated once at start-up with the
// capacities fixed for its scene file, the counts the loader returned and
// the part advances as it appends meshes, vertices, faces and lights of its
// own, and the capacities they must stay within.
#pragma once

#include "scene/scene.h"
#include "scene/scene_loader.h"

struct Model;

struct PartScene {
    const char* file;   // the scene file, for messages
    Scene* scene;
    Camera* camera;
    Mesh* meshes;
    Face* faces;
    Vertex* vertices;
    Light* lights;
    ObjectKey* keys;
    CameraKey* camera_keys;
    SceneCounts counts;
    SceneCapacity capacity;
};

// Allocates the part's records with capacity (each set to its defaults) and
// loads file into them; length as for load_scene.
void load_part_scene(PartScene* part, const char* file, const SceneCapacity& capacity, float length);

// The loaded records plus what the part appends (added) must fit the
// capacities: else the program stops with
// "<file>: <n> lights|meshes|vertices|faces with <additions>, room for <capacity>",
// checked in that order.
void check_part_room(const char* file, const SceneCounts& loaded, const SceneCounts& added,
                     const SceneCapacity& capacity, const char* additions);
inline void check_part_room(const PartScene* part, const SceneCounts& added, const char* additions)
{
    check_part_room(part->file, part->counts, added, part->capacity, additions);
}

// The loaded model called name, which the part places in its scene: else
// the program stops with "<file>: <name> is not loaded", or "<name> is not loaded" when
// file is null.
const Model& part_model(const char* file, const char* name);

// Every mesh loaded so far gets its normals and is lit with ambient; each
// of its faces takes faces_lit and, unless KEEP_TWO_SIDED, two_sided.
enum { KEEP_TWO_SIDED = -1 };
void shade_part_meshes(PartScene* part, float ambient, flag faces_lit, int two_sided = KEEP_TWO_SIDED);

// The next free mesh, named name, its faces and vertices starting where the
// counts stand. The caller fills it and advances the counts.
Mesh* next_part_mesh(PartScene* part, const char* name);
// Advances the counts past mesh, the last one appended.
void count_part_mesh(PartScene* part, const Mesh* mesh);

// The counts of meshes, vertices and lights into the Scene.
void publish_part_counts(PartScene* part);
