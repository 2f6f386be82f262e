// Readers of lights and of the camera.
#include "scene/loader_state.h"

// Stored at (x, z, -y); white unless a colour chunk follows. Spotlight data
// is passed over: every loaded light is a point light.
void read_light(long end)
{
    SceneLoader& s = scene_loader;
    float xyz[3];
    if (s.in_light || !read_floats(xyz, 3, end)) return;
    check_room(s.light_count, s.capacity.lights, "lights");
    Light* light = &s.lights[s.light_count];
    init_light(light);
    light->position = {xyz[0], xyz[2], -xyz[1]};
    int color_reads = s.color_reads;
    s.in_light = true;
    walk_chunks(end);
    s.in_light = false;
    if (s.color_reads != color_reads)
        for (int c = 0; c < 3; ++c) light->color[c] = s.color[c];
    ++s.light_count;
}

// Position, target, bank angle (unused) and lens, the field of view in
// degrees. The last camera of a file wins.
void read_camera(long end)
{
    float values[8];
    Camera* camera = scene_loader.camera;
    if (!camera || !read_floats(values, 8, end)) return;
    init_camera(camera);
    camera->position = {values[0], values[1], values[2]};
    camera->direction = {values[3] - values[0], values[4] - values[1], values[5] - values[2]};
    camera->fov = values[7];
}
