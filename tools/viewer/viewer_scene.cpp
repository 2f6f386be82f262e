#include "viewer/viewer_scene.h"

#include "animation/mesh_ops.h"
#include "archive/archive.h"
#include "render/camera_view.h"
#include "shell/log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

long scene_file_size(const char* file_name)
{
    const int handle = data_open(file_name, "rb");
    if (handle < 0) fatal_errorf("karvel-view: no scene file %s here or in Data", file_name);
    data_seek(handle, 0, 2);
    const long size = data_tell(handle);
    data_close(handle);
    return size;
}

template <typename Record>
static void make_records(std::vector<Record>* records, int count, void (*init)(Record*))
{
    records->resize(static_cast<size_t>(count));
    for (Record& record : *records) init(&record);
}

static void zero_path_key(PathKey* key) { *key = {}; }

void load_viewer_scene(SceneStorage* s, const char* file_name, float length)
{
    const SceneCapacity capacity = capacity_for_file_size(scene_file_size(file_name));
    make_records(&s->meshes, capacity.meshes, init_mesh);
    make_records(&s->faces, capacity.faces, init_face);
    make_records(&s->vertices, capacity.vertices, init_vertex);
    make_records(&s->lights, capacity.lights, init_light);
    make_records(&s->camera_keys, capacity.camera_keys, init_camera_key);
    make_records(&s->keys, capacity.keys, init_object_key);
    make_records(&s->path_keys, capacity.path_keys, zero_path_key);
    init_camera(&s->camera);
    scene_maps_by_name_only = false;
    SceneCounts* counts = load_scene(file_name, &s->scene, s->meshes.data(), s->faces.data(), s->vertices.data(),
                                     s->lights.data(), &s->camera, s->camera_keys.data(), s->keys.data(),
                                     s->path_keys.data(), length, capacity);
    s->counts = *counts;
    delete counts;
}

static float length_of(vec3 p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

float scene_zmax(const SceneStorage* storage)
{
    const Scene* scene = &storage->scene;
    float farthest = length_of(scene->camera->position);
    for (int i = 0; i < scene->vertex_count; ++i)
        farthest = std::max(farthest, length_of(scene->vertices[i].position));
    for (int i = 0; i < scene->light_count; ++i) farthest = std::max(farthest, length_of(scene->lights[i].position));
    for (int i = 0; i < scene->camera_key_count; ++i) {
        farthest = std::max(farthest, length_of(scene->camera_keys[i].position));
        farthest = std::max(farthest, length_of(scene->camera_keys[i].target));
    }
    for (int i = 0; i < storage->counts.key_count; ++i) farthest = std::max(farthest, length_of(scene->keys[i].position));
    return std::max(4.0f * farthest, 1.0f);
}

void prepare_viewer_scene(SceneStorage* storage, float zmax)
{
    Scene* scene = &storage->scene;
    for (int m = 0; m < scene->mesh_count; ++m) {
        compute_normals(&scene->meshes[m], scene->vertices);
        scene->meshes[m].lit = 1;
    }
    for (int i = 0; i < scene->light_count; ++i) scene->lights[i].lights_meshes = 1;
    build_light_list(scene);
    scene->camera->zmax = zmax > 0.0f ? zmax : scene_zmax(storage);
    if (scene->camera_key_count == 0 && !camera_drawable(scene->camera))
        std::fprintf(stderr, "karvel-view: the scene's camera shows nothing: the file has none, or it looks "
                             "straight up or down\n");
}
