/*
 * Loads a scene, adds a swarm of lights behind the file's own, and animates lightning, swarm,
 * clouds and field of view. tunnel_init checks the loaded counts before the set-up steps rely on
 * them, and registers the records last, once they are finished. In tunnel_update the swarm follows
 * from t alone, while the cloud scroll adds up frame by frame. tunnel.counts.light_count stays at
 * the file's count and marks where the swarm begins.
 */
#include "parts/tunnel.h"
#include "parts/part_log.h"
#include "parts/part_scene.h"
#include "parts/part_memory.h"

#include "animation/mesh_ops.h"
#include "scene/scene_loader.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/random.h"
#include "shell/pi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

static const char* const SCENE_FILE = "rocktunnel.3ds";

static PartScene tunnel;
// Indices into tunnel.meshes, written only during set-up, so they need no place in the kept
// memory.
static int cloud_meshes[2];

namespace {

void set_rgb(float* color, float r, float g, float b)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
}

// The swarm's lights come right after the file's, and its path is the
// file's object keys: both must be there.
void check_file()
{
    if (tunnel.counts.light_count + TUNNEL_ADDED_LIGHTS > TUNNEL_MAX_LIGHTS)
        fatal_errorf("%s: %d lights and the part's %d do not fit into %d", SCENE_FILE, tunnel.counts.light_count,
                     TUNNEL_ADDED_LIGHTS, TUNNEL_MAX_LIGHTS);
    // The lightning writes the first TUNNEL_FILE_LIGHTS records; with fewer loaded it would run
    // into the swarm's slots.
    if (tunnel.counts.light_count < TUNNEL_FILE_LIGHTS)
        fatal_errorf("%s: %d lights; the lightning needs %d", SCENE_FILE, tunnel.counts.light_count,
                     TUNNEL_FILE_LIGHTS);
    if (tunnel.counts.key_count < 1) fatal_errorf("%s: no object keys for the swarm's path", SCENE_FILE);
}

void set_up_lightning()
{
    for (int i = 0; i < TUNNEL_FILE_LIGHTS; ++i) {
        Light* light = &tunnel.lights[i];
        light->glow_size = 4.0f;
        light->flare_strength = 10.0f;
        light->flare_texture = 0;
        light->range_full = 200.0f;
        light->range_end = 400.0f;
        light->lights_meshes = 1;
        light->glare = 1;
        set_rgb(light->color, 0.1f, 0.1f, 1.0f);
    }
}

void set_up_meshes()
{
    // This lights every loaded mesh, so the sky and the clouds must be switched back to unlit
    // after it.
    shade_part_meshes(&tunnel, 0.4f, 1, 1);
    tunnel.meshes[find_mesh(tunnel.scene, "starsky")].lit = 0;
    cloud_meshes[0] = find_mesh(tunnel.scene, "clouds1");
    cloud_meshes[1] = find_mesh(tunnel.scene, "clouds2");
    for (int m : cloud_meshes) tunnel.meshes[m].lit = 0;
    const Mesh* upper = &tunnel.meshes[cloud_meshes[1]];
    // The update scrolls only u, by the same amount for both layers, so this shift in v persists
    // between them.
    for (int i = 0; i < upper->vertex_count; ++i) tunnel.vertices[upper->first_vertex + i].uv[1] += 0.2f;
}

void set_up_swarm()
{
    const int first = tunnel.counts.light_count;
    for (int i = 0; i < TUNNEL_SWARM; ++i) {
        Light* flare = &tunnel.lights[first + i];
        const bool red = i < TUNNEL_RED_FLARES;
        flare->intensity = 0.0f;
        flare->flare_strength = red ? 1.7f : -1.0f;
        flare->glow_size = 7.0f;
        if (red)
            set_rgb(flare->color, 1.0f, 0.0f, 0.0f);
        else
            set_rgb(flare->color, 1.0f, 1.0f, 1.0f);
        flare->lights_meshes = 0;
        if (red) flare->flare_texture = 2;
    }
    // The centre sits right behind the flares and is the only added light with lights_meshes set.
    Light* centre = &tunnel.lights[first + TUNNEL_SWARM];
    centre->intensity = 1.2f;
    centre->glow_size = 0.0f;
    set_rgb(centre->color, 1.0f, 0.0f, 0.0f);
    centre->lights_meshes = 1;
    centre->range_full = 100.0f;
    centre->range_end = 200.0f;
}

} // namespace

void tunnel_init()
{
    load_part_scene(&tunnel, SCENE_FILE,
                    {TUNNEL_MAX_MESHES, TUNNEL_MAX_FACES, TUNNEL_MAX_VERTICES, TUNNEL_MAX_LIGHTS,
                     TUNNEL_MAX_CAMERA_KEYS, TUNNEL_MAX_KEYS, 0},
                    30.0f);
    check_file();
    set_up_lightning();
    set_up_meshes();
    set_up_swarm();

    tunnel.scene->face_flags = 0x10;
    // The Scene gets the total while tunnel.counts keeps the file's count; publish_part_counts
    // would put the smaller number back.
    tunnel.scene->light_count = tunnel.counts.light_count + TUNNEL_ADDED_LIGHTS;
    tunnel.scene->trail = 1.0f;
    tunnel.camera->zmax = 4000.0f;
    build_light_list(tunnel.scene);
    log_part_counts("tunnel", &tunnel);
    keep_part(&tunnel);
}

Scene* tunnel_scene() { return tunnel.scene; }

bool tunnel_lightning(int r, float frame_delta, float t)
{
    // Frames longer than the mean interval flash every frame.
    const int n = std::max(static_cast<int>(0.3f / frame_delta), 1);
    return r % n == 0 && t < 22.0f;
}

float tunnel_zoom(float fov, float t)
{
    // Swings from 35 up to 135 at 2 s and back to 35 at 4 s; the later ramp rises from 35 at 26 s
    // to 75 at 30 s. Outside both, the value passed in is held.
    if (t < 4.0f) return std::sin(t / 2.0f * PI - HALF_PI) * 50.0f + 85.0f;
    if (t > 26.0f && t <= 30.0f) return std::sin((t - 26.0f) / 4.0f * PI - HALF_PI) * 20.0f + 55.0f;
    return fov;
}

vec3 tunnel_path_point(const ObjectKey* path, int key_count, float fps, float t)
{
    if (key_count < 1) return {0.0f, 0.0f, 0.0f};
    const float f = t * fps;
    int c = 0;
    // Finds the last key at or before f, which relies on ascending frames. Before the first key
    // its position is used, and after the last key that one is held. With keys at frames 10 and
    // 20, f = 15 gives u = 0.5.
    for (int i = 1; i < key_count; ++i)
        if (path[i].frame <= f) c = i;
    vec3 q = path[c].position;
    const float span = c + 1 < key_count ? path[c + 1].frame - path[c].frame : 0.0f;
    if (span > 0.0f && f >= path[c].frame) {
        const float u = (f - path[c].frame) / span;
        const vec3 a = path[c].position, b = path[c + 1].position;
        q = {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y), a.z + u * (b.z - a.z)};
    }
    // Turns the file's axes into the renderer's, where y is up: (1, 2, 3) becomes (1, 3, -2).
    return {q.x, q.z, -q.y};
}

vec3 tunnel_swarm_position(vec3 p, int i, float t)
{
    // At time zero every flare would sit at the same point above p; the offset starts them already
    // spread over their sphere of radius 30.
    const float time = t + 22.4f;
    const float theta = std::cos(static_cast<float>(i)) * time * 5.3f;
    const float phi = std::sin(static_cast<float>(i)) * time * 4.0f;
    return {p.x + 30.0f * std::sin(theta) * std::sin(phi), p.y + 30.0f * std::cos(theta),
            p.z + 30.0f * std::sin(theta) * std::cos(phi)};
}

void tunnel_update(float t)
{
    // Before tunnel_init the static record is all zero, so there is nothing to update.
    if (!tunnel.scene) return;
    const float d = frame_delta();
    for (int i = 0; i < TUNNEL_FILE_LIGHTS; ++i) {
        Light* light = &tunnel.lights[i];
        // Each light draws its own random number, so they flash independently.
        const bool flash = tunnel_lightning(demo_rand(), d, t);
        light->intensity = flash ? 10.0f : -1.0f;
        light->flare_strength = flash ? 10.0f : -1.0f;
        light->glare = flash ? 1 : 0;
    }

    const vec3 p = tunnel_path_point(tunnel.keys, tunnel.counts.key_count, tunnel.scene->fps, t);
    const int first = tunnel.counts.light_count;
    for (int i = 0; i < TUNNEL_SWARM; ++i) tunnel.lights[first + i].position = tunnel_swarm_position(p, i, t);
    tunnel.lights[first + TUNNEL_SWARM].position = p;

    for (int m : cloud_meshes) {
        const Mesh* clouds = &tunnel.meshes[m];
        // One full texture width passes every 6 s, whatever the frame rate.
        for (int i = 0; i < clouds->vertex_count; ++i)
            tunnel.vertices[clouds->first_vertex + i].uv[0] += d / 6.0f;
    }

    tunnel.camera->fov = tunnel_zoom(tunnel.camera->fov, t);
    tunnel.camera->locks = CAMERA_LOCK_FOV;
}
