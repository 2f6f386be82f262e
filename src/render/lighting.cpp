/*
 * Sums the lights on each vertex of the lit meshes and writes the three channel totals into the
 * working copies. light_meshes hands every such vertex to light_vertex, which normalises its
 * normal and adds up light_strength over the scene's light list. One light's strength is a product
 * of factors, given up as soon as the angle or the distance leaves nothing. Positions are compared
 * in scene space, so this has to run after animation and before the view transform moves the
 * copies.
 */
#include "render/lighting.h"
#include "render/clamped_acos.h"

#include <algorithm>
#include <cmath>
#include <numbers>

static float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
static float length(vec3 a) { return std::sqrt(dot(a, a)); }

// The cone of a spotlight: 1 inside the hotspot, falling linearly to 0 at
// the falloff. A spotlight without an axis points at every vertex.
static float cone_factor(const Light* light, vec3 to_light, float dist)
{
    const float axis = length(light->spot_direction);
    if (axis == 0.0f) return 1.0f;
    const double cosine = static_cast<double>(dot(light->spot_direction, to_light)) / (axis * dist);
    const float theta = static_cast<float>(clamped_acos(cosine) * 180.0 / std::numbers::pi);
    if (theta < light->hotspot) return 1.0f;
    if (theta >= light->falloff) return 0.0f;
    // Here theta is at least the hotspot and below the falloff, so the divisor is above 0 even for
    // a cone whose two angles are equal. Hotspot 20, falloff 40 and theta 30 give 0.5.
    return 1.0f - (theta - light->hotspot) / (light->falloff - light->hotspot);
}

// Cosine of the incidence for point lights, 1 - angle / 90 degrees for
// spotlights, times the cone.
static float direction_term(const Light* light, vec3 to_light, float dist, vec3 n, bool has_normal)
{
    const float cosine = has_normal ? dot(to_light, n) / dist : 1.0f;
    if (!light->is_spot) return cosine;
    // Linear in the angle: at 60 degrees this gives 1/3, where a point light's cosine gives 0.5.
    // Past 90 degrees it is negative, which light_strength turns into 0.
    const float f = static_cast<float>(1.0 - 2.0 * clamped_acos(cosine) / std::numbers::pi);
    return f * cone_factor(light, to_light, dist);
}

// Full strength up to range_full, none from range_end on; equal ranges make
// a hard edge at range_end.
static float distance_term(const Light* light, float dist)
{
    if (light->range_end == light->range_full) return dist < light->range_end ? 1.0f : 0.0f;
    // With range_full 100 and range_end 200, a distance of 150 gives 0.5 and 50 gives 1.5, cut to
    // 1. Beyond range_end the result is negative and the caller drops it.
    return std::min((light->range_end - dist) / (light->range_end - light->range_full), 1.0f);
}

float light_strength(const Light* light, vec3 p, vec3 n, bool has_normal)
{
    const vec3 to_light = {light->position.x - p.x, light->position.y - p.y, light->position.z - p.z};
    const float dist = length(to_light);
    // A light exactly on the vertex has no direction, and the terms below divide by dist.
    if (dist == 0.0f) return 0.0f;
    const float f = direction_term(light, to_light, dist, n, has_normal);
    // Written as a negated test so that a NaN is dropped along with zero and negative values.
    if (!(f > 0.0f)) return 0.0f;
    const float a = distance_term(light, dist);
    if (!(a > 0.0f)) return 0.0f;
    return a * light->intensity * f;
}

static void light_vertex(const Mesh* mesh, Vertex* vertex, const int* list, const Light* lights)
{
    // The stored value is brightness minus one: ambient 0.3 starts at -0.7, and a white light of
    // strength 0.5 raises it to -0.2.
    float value[3] = {mesh->ambient - 1.0f, mesh->ambient - 1.0f, mesh->ambient - 1.0f};
    const float normal_length = length(vertex->normal);
    const bool has_normal = normal_length > 0.0f;
    vec3 n = {0.0f, 0.0f, 0.0f};
    if (has_normal)
        n = {vertex->normal.x / normal_length, vertex->normal.y / normal_length, vertex->normal.z / normal_length};
    const int count = list ? list[0] : 0;
    for (int k = 1; k <= count; ++k) {
        const Light* light = &lights[list[k]];
        const float strength = light_strength(light, vertex->position, n, has_normal);
        if (strength == 0.0f) continue;
        for (int c = 0; c < 3; ++c) value[c] += strength * light->color[c];
    }
    std::copy(value, value + 3, vertex->light);
}

void light_meshes(const Scene* scene, Vertex* vertices, const Light* lights)
{
    for (int m = 0; m < scene->mesh_count; ++m) {
        const Mesh* mesh = &scene->meshes[m];
        if (!mesh->lit) continue;
        for (int i = 0; i < mesh->vertex_count; ++i)
            light_vertex(mesh, &vertices[mesh->first_vertex + i], scene->light_list, lights);
    }
}
