// The keyframer side of the 3DS reader: a scene loaded from memory is then
// played, every key-animated mesh posed and the camera placed at times
// before, inside and after its keys, in a copy of the vertices as the
// renderer does each frame.
#include "fuzz_support.h"
#include "scene_arrays.h"

#include "animation/spline.h"

#include <vector>

namespace {

void play(SceneArrays* a)
{
    Scene* scene = &a->scene;
    std::vector<Vertex> frame_vertices(a->vertices);
    const float times[] = {-1.0f, 0.0f, 0.37f, 5.0f, 19.99f, 1000.0f};
    for (float t : times) {
        for (int m = 0; m < scene->mesh_count; ++m) {
            const Mesh* mesh = &scene->meshes[m];
            animate_mesh(scene, mesh, frame_vertices.data(), t, scene->fps);
        }
        Camera camera = *scene->camera;
        evaluate_camera(&camera, scene, t);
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
        accepted([&] { play(&arrays); });
    }
    end_input();
    return 0;
}
