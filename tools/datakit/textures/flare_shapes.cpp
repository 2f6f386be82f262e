/*
 * Computes how much light rays and rings give at a point, and builds lists of rays, evenly spaced
 * or jittered. The functions only return amounts; painting them is left to the caller.
 */
#include "datakit/textures/flare_shapes.h"

#include "datakit/textures/canvas.h"

#include <cmath>
#include <numbers>

float ray_light(const Ray& ray, float x, float y)
{
    float c = std::cos(ray.angle), s = std::sin(ray.angle);
    // Turns the point into the ray's own axes: distance along it and distance to its side. Points
    // behind the centre are cut off, so a streak through the centre needs two rays.
    float along = x * c + y * s;
    if (along <= 0.0f || along >= ray.length) return 0.0f;
    float across = -x * s + y * c;
    float t = along / ray.length;
    // Halfway out, a ray keeps about 0.33 of its strength and is 1.4 times as wide.
    float fade = std::pow(1.0f - t, 1.6f);
    return ray.strength * fade * gauss(across, ray.width * (1.0f + 0.8f * t));
}

float rays_light(const std::vector<Ray>& rays, float x, float y)
{
    float sum = 0.0f;
    for (const Ray& ray : rays) sum += ray_light(ray, x, y);
    return sum;
}

std::vector<Ray> star_rays(int count, float first_angle, float length, float width, float strength)
{
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        float angle = first_angle + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        rays.push_back(Ray{angle, length, width, strength});
    }
    return rays;
}

std::vector<Ray> random_rays(NoiseStream* stream, int count, float length_low, float length_high,
                             float width_low, float width_high, float strength_low, float strength_high)
{
    std::vector<Ray> rays;
    float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        Ray ray;
        // A jitter below half a step keeps neighbouring rays in order and at least 0.1 step apart.
        // Each ray takes four numbers from the stream in this order, so moving a draw changes the
        // whole pattern.
        ray.angle = step * (static_cast<float>(i) + next_between(stream, -0.45f, 0.45f));
        ray.length = next_between(stream, length_low, length_high);
        ray.width = next_between(stream, width_low, width_high);
        ray.strength = next_between(stream, strength_low, strength_high);
        rays.push_back(ray);
    }
    return rays;
}

float ring_light(float distance, float radius, float width)
{
    return gauss(distance - radius, width);
}
