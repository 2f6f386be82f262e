// Readers of lights and of the camera.
#include "scene/loader_state.h"
#include "shell/pi.h"

#include <cmath>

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

float lens_fov(float lens)
{
    return std::fabs(lens) < 1e-8f ? 45.0f : CAMERA_LENS_FACTOR / lens;
}

float roll_radians(float degrees) { return static_cast<float>(degrees / 180.0 * PI_DOUBLE); }

// Position, target, bank angle (degrees, the roll) and lens. The last
// camera of a file wins.
void read_camera(long end)
{
    float values[8];
    Camera* camera = scene_loader.camera;
    if (!camera || !read_floats(values, 8, end)) return;
    init_camera(camera);
    camera->position = {values[0], values[1], values[2]};
    camera->direction = {values[3] - values[0], values[4] - values[1], values[5] - values[2]};
    camera->roll = roll_radians(values[6]);
    camera->fov = lens_fov(values[7]);
}
