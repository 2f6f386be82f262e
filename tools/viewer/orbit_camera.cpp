#include "viewer/orbit_camera.h"

#include "scene/scene_loader.h"  // init_light

#include "animation/spline.h"

#include <algorithm>
#include <cmath>
#include <vector>

static const float ORBIT_FOV = 60.0f;

static void widen(vec3* low, vec3* high, vec3 p)
{
    *low = {std::min(low->x, p.x), std::min(low->y, p.y), std::min(low->z, p.z)};
    *high = {std::max(high->x, p.x), std::max(high->y, p.y), std::max(high->z, p.z)};
}

static float distance_between(vec3 a, vec3 b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// Where the vertices are drawn at time 0: meshes with keys are posed (and
// turned y-up) by the renderer, the others are drawn as they are.
static std::vector<vec3> drawn_positions(const Scene* scene)
{
    std::vector<Vertex> posed(scene->vertices, scene->vertices + scene->vertex_count);
    for (int m = 0; m < scene->mesh_count; ++m)
        if (scene->meshes[m].key_count >= 1) animate_mesh(scene, &scene->meshes[m], posed.data(), 0.0f, scene->fps);
    std::vector<vec3> points;
    for (const Vertex& v : posed) points.push_back(v.position);
    return points;
}

Orbit frame_scene(const Scene* scene)
{
    const std::vector<vec3> points = drawn_positions(scene);
    vec3 low = {1e30f, 1e30f, 1e30f}, high = {-1e30f, -1e30f, -1e30f};
    for (vec3 p : points) widen(&low, &high, p);
    if (points.empty()) low = high = {0.0f, 0.0f, 0.0f};
    Orbit orbit = {};
    orbit.center = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    orbit.radius = 0.001f;
    for (vec3 p : points) orbit.radius = std::max(orbit.radius, distance_between(orbit.center, p));
    orbit.yaw = 0.6f;
    orbit.pitch = -0.35f;  // the demo draws y downwards: this is from above
    // The sphere fits the narrower (vertical) field of view, with a margin.
    orbit.distance = 1.15f * orbit.radius / std::sin(ORBIT_FOV * 0.75f / 2.0f * 3.14159265f / 180.0f);
    return orbit;
}

void place_orbit_camera(const Orbit* orbit, Camera* camera)
{
    const float c = std::cos(orbit->pitch);
    const vec3 offset = {orbit->distance * c * std::sin(orbit->yaw), orbit->distance * std::sin(orbit->pitch),
                         orbit->distance * c * std::cos(orbit->yaw)};
    // The camera record keeps its position with z mirrored against the
    // vertices'. The view turns by twice the angle whose tangent is the
    // direction's y over its length: half the pitch goes in.
    camera->position = {orbit->center.x + offset.x, orbit->center.y + offset.y, -(orbit->center.z + offset.z)};
    const float t = std::tan(orbit->pitch / 2.0f), level = std::sqrt(1.0f - t * t);
    camera->direction = {-std::sin(orbit->yaw) * level, t, -std::cos(orbit->yaw) * level};
    camera->fov = ORBIT_FOV;
    camera->roll = 0.0f;
    camera->locks = 0;
    camera->zmax = 2.0f * (orbit->distance + orbit->radius);
}

void orbit_drag(Orbit* orbit, int dx, int dy)
{
    const float per_pixel = 2.0f * 3.14159265f / 600.0f;
    orbit->yaw -= static_cast<float>(dx) * per_pixel;
    orbit->pitch = std::clamp(orbit->pitch + static_cast<float>(dy) * per_pixel, -1.5f, 1.5f);
}

void orbit_zoom(Orbit* orbit, int steps)
{
    orbit->distance *= std::pow(0.9f, static_cast<float>(steps));
    orbit->distance = std::clamp(orbit->distance, orbit->radius * 0.05f, orbit->radius * 200.0f);
}

void add_headlight(Scene* scene, Light* lights)
{
    init_light(&lights[0]);
    lights[0].glow_size = 0.0f;
    lights[0].flare_strength = 0.0f;
    lights[0].range_full = lights[0].range_end = 1e30f;
    lights[0].lights_meshes = 1;
    scene->lights = lights;
    scene->light_count = 1;
}

// The camera record keeps z mirrored against the vertices and lights.
void follow_camera(Scene* scene)
{
    const vec3 eye = scene->camera->position;
    scene->lights[0].position = {eye.x, eye.y, -eye.z};
}
