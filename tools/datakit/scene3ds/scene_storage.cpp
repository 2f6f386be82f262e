/*
 * Allocates the arrays that load_scene fills through plain pointers. The same capacity sizes the
 * arrays and goes to the loader, so both work with the same limits.
 */
#include "datakit/scene3ds/scene_storage.h"

#include <cstddef>

template <typename Record>
static void make_records(std::vector<Record>* records, int count, void (*init)(Record*))
{
    // The init runs over every record, not just new ones, so a storage used before starts from
    // defaults again.
    records->resize(static_cast<size_t>(count));
    for (Record& record : *records) init(&record);
}

static void zero_path_key(PathKey* key) { *key = {}; }

SceneCapacity capacity_for_file_size(long file_size)
{
    // The division rounds down and the added 1 keeps each count above zero: 100 bytes at 14 each
    // give 8, and an empty file gives 1.
    auto fitting = [file_size](long bytes_each) { return static_cast<int>(file_size / bytes_each + 1); };
    return {fitting(14), fitting(8), fitting(12), fitting(18), MAX_CAMERA_KEY_FRAMES, fitting(18),
            MAX_PATH_KEY_FRAMES};
}

void make_storage(SceneStorage* s, const SceneCapacity& capacity)
{
    make_records(&s->meshes, capacity.meshes, init_mesh);
    make_records(&s->faces, capacity.faces, init_face);
    make_records(&s->vertices, capacity.vertices, init_vertex);
    make_records(&s->lights, capacity.lights, init_light);
    make_records(&s->camera_keys, capacity.camera_keys, init_camera_key);
    make_records(&s->keys, capacity.keys, init_object_key);
    make_records(&s->path_keys, capacity.path_keys, zero_path_key);
    init_camera(&s->camera);
}

void load_into_storage(SceneStorage* s, const char* file_name, float length, const SceneCapacity& capacity,
                       bool with_path_keys, MapLoading maps)
{
    make_storage(s, capacity);
    // This must be set before load_scene runs. It is not put back afterwards, so the choice
    // outlives this call.
    scene_maps_by_name_only = maps == MAPS_BY_NAME;
    std::unique_ptr<SceneCounts> counts =
        load_scene(file_name, &s->scene, s->meshes.data(), s->faces.data(), s->vertices.data(), s->lights.data(),
                   &s->camera, s->camera_keys.data(), s->keys.data(), with_path_keys ? s->path_keys.data() : nullptr,
                   length, capacity);
    s->counts = *counts;
}
