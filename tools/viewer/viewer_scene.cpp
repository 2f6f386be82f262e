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

void load_viewer_scene(SceneStorage* s, const char* file_name, float length)
{
    const SceneCapacity capacity = capacity_for_file_size(scene_file_size(file_name));
    load_into_storage(s, file_name, length, capacity, true, MAPS_AS_TEXTURES);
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
