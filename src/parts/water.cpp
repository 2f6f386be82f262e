/*
 * Animates the drop, the sheet and the particles as functions of the time t. Set-up loads the
 * scene and stores the drop's undeformed shape as directions; each update then computes positions
 * from those directions and t, so no error builds up from frame to frame. Within an update the
 * drop is moved first, then its normals are rebuilt, and its light and texture coordinates are
 * taken from those normals. The static record water holds the state that all the steps share.
 */
#include "parts/water.h"
#include "parts/part_log.h"
#include "parts/part_scene.h"
#include "parts/part_memory.h"

#include "animation/mesh_ops.h"
#include "render/faces.h"
#include "scene/scene_loader.h"
#include "shell/log.h"
#include "shell/random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct WaterPart : PartScene {
    vec3* rest;   // one direction per vertex of the scene
};

WaterPart water;

void load_water_scene()
{
    load_part_scene(&water, WATER_SCENE_FILE,
                    {WATER_MESHES, WATER_FACES, WATER_VERTICES, WATER_LIGHTS, WATER_CAMERA_KEYS,
                     WATER_OBJECT_KEYS, 0},
                    30.0f);
    // Set-up and updates use meshes 0 and 1 without another check, so a smaller file must not get
    // past this point.
    if (water.counts.mesh_count < 2)
        fatal_errorf("%s has %d meshes; the part needs 2 (the drop and the sheet behind it)", WATER_SCENE_FILE,
                     water.counts.mesh_count);
}

// The renderer does not light the meshes: the part writes their lighting
// values itself. Only the drop gets the over-bright pass.
void set_up_meshes()
{
    Scene* scene = water.scene;
    for (int m = 0; m < scene->mesh_count; ++m) {
        Mesh* mesh = &scene->meshes[m];
        mesh->lit = 0;
        for (int f = 0; f < mesh->face_count; ++f) mesh->faces[f].lit = 1;
    }
    // Has to follow the loop above, which marked the sheet's faces along with the drop's.
    const Mesh* sheet = &scene->meshes[1];
    for (int f = 0; f < sheet->face_count; ++f) sheet->faces[f].lit = 0;
}

// Must run before the first update, which overwrites the drop's positions. The entries are indexed
// like the scene's vertices, so a mesh's own begin at its first_vertex.
void remember_rest_directions()
{
    const Scene* scene = water.scene;
    water.rest = new vec3[std::max(scene->vertex_count, 1)];
    for (int i = 0; i < scene->vertex_count; ++i) {
        const vec3 p = scene->vertices[i].position;
        // Takes (0, 0, 200) as the centre and 100 units as length 1: a vertex at (0, 100, 200)
        // becomes (0, 1, 0). Nothing is normalised, so a vertex nearer the centre keeps a shorter
        // vector and stays nearer when the radius scales it.
        water.rest[i] = {p.x / 100.0f, p.y / 100.0f, (p.z - 200.0f) / 100.0f};
    }
}

// The particles are flare sprites only: no glow, no lighting.
void set_up_particles()
{
    Light* lights = water.scene->lights;
    for (int i = 0; i < WATER_PARTICLES; ++i) {
        Light* light = &lights[i];
        light->intensity = 0.0f;
        light->flare_strength = 1.0f;
        // Sizes run from 0.5 to 2.48 in steps of 0.02.
        light->glow_size = static_cast<float>(demo_rand() % 100) / 50.0f + 0.5f;
        light->flare_texture = 8;
        light->lights_meshes = 0;
        light->color[0] = light->color[1] = light->color[2] = 1.0f;
    }
}

// Position and direction are set only here; the updates change just the field of view and the
// fade.
void set_up_camera()
{
    Camera* camera = water.scene->camera;
    camera->position = {0.0f, 0.0f, 0.0f};
    camera->direction = {0.0f, 0.0f, 1.0f};
    camera->fov = 60.0f;
    camera->locks = CAMERA_LOCK_POSITION | CAMERA_LOCK_DIRECTION | CAMERA_LOCK_FOV | CAMERA_LOCK_ROLL;
    camera->zmax = 2000.0f;
}

void ripple_drop(float t)
{
    Scene* scene = water.scene;
    const Mesh* drop = &scene->meshes[0];
    for (int i = 0; i < drop->vertex_count; ++i) {
        const vec3 d = water.rest[drop->first_vertex + i];
        const float r = water_drop_radius(d, t);
        // Adding 200 undoes the shift made when the rest directions were stored.
        scene->vertices[drop->first_vertex + i].position = {r * d.x, r * d.y, r * d.z + 200.0f};
    }
    // shade_drop reads these normals, so they must match the positions just written.
    compute_normals(drop, scene->vertices);
}

// The texture slides slowly and follows the surface normals, like light
// refracted through the water.
void shade_drop(float t)
{
    Scene* scene = water.scene;
    const Mesh* drop = &scene->meshes[0];
    for (int i = 0; i < drop->vertex_count; ++i) {
        Vertex* v = &scene->vertices[drop->first_vertex + i];
        const float light = water_drop_light(v->normal);
        std::fill(v->light, v->light + 3, light);
        const vec3 n = v->normal;
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A normal of length zero gives 0 for both, which avoids a division by zero and leaves the
        // texture coordinate at its middle value.
        const float nx = length > 0.0f ? n.x / length : 0.0f, ny = length > 0.0f ? n.y / length : 0.0f;
        // At t = 0 there is no slide, and nx from -1 to 1 maps to -0.125 to 1.125. The slide's
        // swing widens as t grows.
        v->uv[0] = std::sin(t / 3.3f) * t / 19.0f + nx / 1.6f + 0.5f;
        v->uv[1] = std::sin(t / 5.7f) * t / 25.0f + ny / 1.6f + 0.5f;
    }
}

void move_particles(float t)
{
    Light* lights = water.scene->lights;
    for (int i = 0; i < WATER_PARTICLES; ++i) lights[i].position = water_particle_position(i, t);
}

// Parts of the sheet that come toward the viewer are brighter.
void wave_sheet(float t)
{
    Scene* scene = water.scene;
    const Mesh* sheet = &scene->meshes[1];
    for (int j = 0; j < sheet->vertex_count; ++j) {
        Vertex* v = &scene->vertices[sheet->first_vertex + j];
        const float fj = static_cast<float>(j);
        // Each vertex swings 30 units around depth 300 at its own rate, between about 0.47 and
        // 1.13 radians a second. The sheet is flat at t = 0 and grows more ragged as the vertices
        // drift out of step.
        v->position.z = std::sin((std::sin(fj / 40.0f) / 3.0f + 0.8f) * t) * 30.0f + 300.0f;
        // Depth 270 gives light 1, depth 300 gives 0 and depth 330 gives -1.
        std::fill(v->light, v->light + 3, (300.0f - v->position.z) / 30.0f);
    }
}

} // namespace

// Turns the direction into two angles and adds three travelling sine waves over them. For (0, 0,
// 1) at t = 0 both angles are 0, so w is -40, is clamped to -20, and the radius is 60.
float water_drop_radius(vec3 d, float t)
{
    float a = 0.0f;
    if (d.x != 0.0f || d.z != 0.0f) {
        // The clamp keeps acos defined, since rest vectors can be longer than 1. The sign of x
        // then tells the two sides apart, giving angles from -2 pi to 2 pi.
        a = -2.0f * std::acos(std::clamp(d.z, -1.0f, 1.0f));
        if (d.x > 0.0f) a = -a;
    }
    float b = std::atan(-d.y) * -2.0f;
    if (d.z > 0.0f) b = -b;
    float w = 50.0f * (std::sin(0.9f * t + 1.3f * a - 1.7f * b) + std::sin(1.3f * t + 1.1f * a + 1.1f * b) +
                       std::sin(1.1f * t - 0.5f * a - 0.7f * b)) -
              40.0f;
    // The waves alone reach from -190 to 110, so much of the surface sits on one of the two
    // limits; the fine term is added afterwards so that these plateaus still move.
    w = std::clamp(w, -20.0f, 15.0f);
    w += std::sin(0.3f * t + 10.0f * a + 8.0f * b) / 5.0f;
    return w + 80.0f;
}

// A vertex without a normal counts as facing the viewer.
float water_drop_light(vec3 n)
{
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!(length > 0.0f)) return 1.3f;
    const float nx = n.x / length, ny = n.y / length;
    // The root is the sine of the angle between the normal and the z axis: 0.2 gives 0.6, and from
    // about 0.57 on the result stays at -0.7. The sign of z plays no part.
    return std::max(1.3f - 3.5f * std::sqrt(nx * nx + ny * ny), -0.7f);
}

// Every particle stays 110 units from (-1, 0, 200), with i / 10 + t as the angle from the y axis
// and i / 4 + t as the angle around it. Particle 0 starts at (-1, 110, 200).
vec3 water_particle_position(int i, float t)
{
    const float fi = static_cast<float>(i);
    return {std::sin(fi / 4.0f + t) * std::sin(fi / 10.0f + t) * 110.0f - 1.0f, std::cos(fi / 10.0f + t) * 110.0f,
            std::cos(fi / 4.0f + t) * std::sin(fi / 10.0f + t) * 110.0f + 200.0f};
}

void water_init()
{
    water = WaterPart{};
    load_water_scene();
    set_up_meshes();
    remember_rest_directions();
    set_up_particles();
    water.scene->light_count = WATER_PARTICLES;
    water.scene->face_flags = FACE_LIGHT_PASS;
    water.scene->trail = 1.0f;
    set_up_camera();
    build_light_list(water.scene);
    log_part_counts("water", &water);
    keep_part(&water);
}

Scene* water_scene() { return water.scene; }

// ripple_drop must come before shade_drop, which needs this frame's normals.
void water_update(float t)
{
    ripple_drop(t);
    shade_drop(t);
    move_particles(t);
    wave_sheet(t);
    Camera* camera = water.scene->camera;
    camera->fov = std::sin(0.4f * t) * 10.0f + 60.0f;
    // Fades in over the first four seconds: t = 1 gives 0.25.
    camera->fade = t < 4.0f ? t / 4.0f : 1.0f;
}
