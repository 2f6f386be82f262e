/*
 * Loads a 3DS file and turns it into a scene that can be drawn even when lights, colours or a
 * camera are absent from it. The byte size of the file sets the array capacities before the reader
 * fills them. fit_viewer_scene then records its choice of headlight and orbit camera in the shared
 * viewer_view, and prepare_viewer_scene reads that choice, so fitting has to come before
 * preparing.
 */
#include "viewer/viewer_scene.h"

#include "animation/mesh_ops.h"
#include "archive/archive.h"
#include "datakit/data_file.h"
#include "datakit/scene3ds/scene_file_check.h"
#include "render/camera_view.h"
#include "shell/log.h"
#include "viewer/orbit_camera.h"
#include "viewer/viewer_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

long scene_file_size(const char* file_name)
{
    const int handle = data_open(file_name, "rb");
    if (handle < 0) fatal_errorf("karvel-view: no scene file %s here or in Data", file_name);
    // Origin 2 counts from the end, as SEEK_END does in stdio, so the position told next is the
    // size in bytes.
    data_seek(handle, 0, 2);
    const long size = data_tell(handle);
    data_close(handle);
    return size;
}

void load_viewer_scene(SceneStorage* s, const char* file_name, float length, MapLoading maps)
{
    const SceneCapacity capacity = capacity_for_file_size(scene_file_size(file_name));
    load_into_storage(s, file_name, length, capacity, true, maps);
}

void check_viewer_scene_file(const char* file_name)
{
    std::vector<unsigned char> bytes;
    if (!read_data_file(file_name, &bytes)) fatal_errorf("karvel-view: no scene file %s here or in Data", file_name);
    // An empty reason means the bytes passed. No storage is touched, so this check can run ahead
    // of load_viewer_scene.
    const std::string why = why_not_3ds(bytes);
    if (!why.empty()) fatal_errorf("karvel-view: %s: %s", file_name, why.c_str());
}

// A face with neither colour nor map (a file that keeps its look in the
// colours this reader leaves out) would vanish into the black background:
// it is drawn dark grey.
static void show_black_faces(Scene* scene)
{
    for (int m = 0; m < scene->mesh_count; ++m)
        for (int f = 0; f < scene->meshes[m].face_count; ++f) {
            Face& face = scene->meshes[m].faces[f];
            if (face.texture < 0 && face.color[0] == 0.0f && face.color[1] == 0.0f && face.color[2] == 0.0f)
                face.color[0] = face.color[1] = face.color[2] = 0.3f;
        }
}

void fit_viewer_scene(SceneStorage* storage, bool orbit)
{
    Scene* scene = &storage->scene;
    show_black_faces(scene);
    // The headlight is written into the storage's own light array, so with no element there the
    // scene stays without one.
    if (scene->light_count == 0 && !storage->lights.empty()) {
        add_headlight(scene, storage->lights.data());
        viewer_view.headlight = true;
    }
    // A camera with keys counts as present even if its resting pose cannot be drawn, because the
    // keys move it during the render.
    const bool no_camera = scene->camera_key_count == 0 && !camera_drawable(scene->camera);
    if (!orbit && !no_camera) return;
    viewer_view.orbiting = true;
    viewer_view.orbit = frame_scene(scene);
    // Without this the camera keys would pull the camera away from the orbit pose at each render.
    scene->camera_key_count = 0;
    place_orbit_camera(&viewer_view.orbit, scene->camera);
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
    // With the farthest point at (3, 4, 0) the distance is 5 and the result 20. Two points within
    // that radius are at most 10 apart, which leaves as much again for movement by keys. A scene
    // lying wholly at the origin gets 1 instead of a zero depth range.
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
    if (viewer_view.orbiting) {
        // With zmax 0 the orbit camera keeps the far distance it already has, and scene_zmax is
        // not consulted.
        if (zmax > 0.0f) scene->camera->zmax = zmax;
        return;
    }
    scene->camera->zmax = zmax > 0.0f ? zmax : scene_zmax(storage);
    // Only a warning: the run goes on. fit_viewer_scene hands such a scene to the orbit camera, so
    // this speaks for one prepared without it.
    if (scene->camera_key_count == 0 && !camera_drawable(scene->camera))
        std::fprintf(stderr, "karvel-view: the scene's camera shows nothing: the file has none, or it looks "
                             "straight up or down\n");
}
