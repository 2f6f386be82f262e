// Building blocks of the flare textures, in the canvas's -1..1 coordinates
// around the centre.
#pragma once

#include "datakit/textures/noise.h"

#include <vector>

// A thin streak of light from the centre outwards.
struct Ray {
    float angle;     // radians, 0 to the right, counter-clockwise
    float length;    // where it has faded out, from the centre
    float width;     // half width near the centre; it widens outwards
    float strength;  // light at the centre
};

float ray_light(const Ray& ray, float x, float y);
float rays_light(const std::vector<Ray>& rays, float x, float y);
// count rays at even angles from first_angle, all alike.
std::vector<Ray> star_rays(int count, float first_angle, float length, float width, float strength);
// count rays at jittered angles with lengths, widths and strengths drawn
// between the given bounds.
std::vector<Ray> random_rays(NoiseStream* stream, int count, float length_low, float length_high,
                             float width_low, float width_high, float strength_low, float strength_high);
// A soft ring of light.
float ring_light(float distance, float radius, float width);
