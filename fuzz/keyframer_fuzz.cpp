// The keyframer side of the 3DS reader: a scene loaded from memory is then
// played, every key-animated mesh posed and the camera placed at times
// inside and after its keys, in a copy of the vertices as the renderer does
// each frame. Posing reads a mesh's keys, so keys that point past those the
// loader wrote show up here.
#include "fuzz_support.h"
#include "scene_arrays.h"

#include "animation/spline.h"

#include <vector>

namespace {

// A time before a track's first key is refused (the spline has no value
// there), so each mesh and the camera are played on their own.
void play(SceneArrays* a)
{
    const Scene* scene = &a->scene;
    std::vector<Vertex> frame_vertices(a->vertices);
    const float times[] = {0.0f, 0.37f, 5.0f, 19.99f, 1000.0f};
    for (float t : times) {
        for (int m = 0; m < scene->mesh_count; ++m)
            accepted([&] { animate_mesh(scene, &scene->meshes[m], frame_vertices.data(), t, scene->fps); });
        Camera camera = *scene->camera;
        accepted([&] { evaluate_camera(&camera, scene, t); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    start_fuzzing();
    SceneArrays arrays;
    const SceneCapacity capacity = capacity_for_size(size);
    if (load_arrays(&arrays, data, size, capacity, true)) {
        check_loaded_scene(arrays, capacity);
        play(&arrays);
    }
    end_input();
    return 0;
}
