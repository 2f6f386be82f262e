// The night part's choreography: the warp tube, the two balls' flights, the
// fathers, the collapse into the second ball and the camera's flashes.
#include "parts/night.h"
#include "parts/night_state.h"

#include "animation/mesh_ops.h"
#include "models/model.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/random.h"
#include "textures/texture.h"
#include "shell/pi.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {


// The choreography's moments, in seconds of the part's own time.
const float FADE_IN_END = 4.0f;
const float FLASH_START = 20.0f, FLASH_END = 20.5f;
const float WARP_START = 22.0f, WARP_END = 32.0f;
const float FLARES_START = 24.0f, FLARES_FULL = 34.0f;
const float PULL_START = 40.0f, PULL_END = 50.0f;
const float FLICKER_END = 46.0f;
const float FIRST_BALL_STOPS = 47.0f;
const float COLLAPSE_START = 57.0f;

// Where a ball is at time t along keys i0 .. i1 (frames in seconds), turned
// to the renderer's axes. Before the first key it waits there; after the last
// one it stays at the last.
vec3 path_position(int i0, int i1, float t)
{
    const ObjectKey* keys = night.scene->keys;
    int last = i0;
    for (int i = i0; i <= i1; ++i)
        if (keys[i].frame <= t) last = i;
    vec3 p = keys[last].position;
    if (last < i1 && keys[last].frame <= t) {
        float span = keys[last + 1].frame - keys[last].frame;
        float s = span > 0.0f ? (t - keys[last].frame) / span : 0.0f;
        const vec3& a = keys[last].position;
        const vec3& b = keys[last + 1].position;
        p = {(1 - s) * a.x + s * b.x, (1 - s) * a.y + s * b.y, (1 - s) * a.z + s * b.z};
    }
    return {p.x, p.z, -p.y};
}

// Flare k of a ball whirls over a sphere of radius r about the centre.
vec3 sphere_orbit(vec3 centre, float r, int k, float t)
{
    float w = t + 22.4f;
    float a = std::cos(static_cast<float>(k)) * w * 5.3f;
    float b = std::sin(static_cast<float>(k)) * w * 4.0f;
    return {centre.x + r * std::sin(a) * std::sin(b), centre.y + r * std::cos(a),
            centre.z + r * std::sin(a) * std::cos(b)};
}

float random_percent(int modulo) { return static_cast<float>(demo_rand() % modulo) / 100.0f; }

void scroll_warp(float t)
{
    const Mesh& mesh = night.scene->meshes[night.warp];
    Vertex* vertices = night.scene->vertices + mesh.first_vertex;
    float alpha = 0.0f;
    if (t > WARP_START && t < WARP_END) {
        float since = t - WARP_START;
        alpha = std::sin(since / 10.0f * PI) + std::sin(since * 2.0f * PI - HALF_PI) / 2.0f + 0.5f;
        alpha = std::fmin(std::fmax(alpha, 0.0f), 1.0f);
    }
    for (int k = 0; k < WARP_COLUMNS; ++k) {
        float u = std::sin(static_cast<float>(k) / 8.0f * PI) / 2.0f + 0.5f;
        vertices[2 * k].uv[0] = u;
        vertices[2 * k].uv[1] = -t;
        vertices[2 * k + 1].uv[0] = u;
        vertices[2 * k + 1].uv[1] = 1.0f - t;
    }
    for (int f = 0; f < mesh.face_count; ++f) mesh.faces[f].alpha = alpha;
}

void move_first_ball(float t)
{
    vec3 p = path_position(night.runs.ka, night.runs.kb, t);
    for (int k = 0; k < NIGHT_WHITE_FLARES; ++k) first_ball(k)->position = sphere_orbit(p, 30.0f, k, t);
    for (int k = 0; k < NIGHT_BALL_FLARES - NIGHT_WHITE_FLARES; ++k) {
        float fk = static_cast<float>(k);
        first_ball(NIGHT_WHITE_FLARES + k)->position = {p.x + 35.0f * std::sin(3.7f * t + 0.53f * fk),
                                                        p.y + 35.0f * std::sin(2.3f * t + 0.37f * fk),
                                                        p.z + 35.0f * std::sin(3.1f * t + 0.44f * fk)};
    }
    Light* light = first_ball(NIGHT_BALL_FLARES);
    light->position = p;
    light->intensity = random_percent(70) + 1.5f;

    // The flares come on one after another.
    int visible = 0;
    if (t >= FLARES_FULL)
        visible = NIGHT_BALL_FLARES;
    else if (t > FLARES_START)
        visible = static_cast<int>((t - FLARES_START) * 8.0f);
    for (int k = 0; k < NIGHT_BALL_FLARES; ++k) {
        float size = k < NIGHT_WHITE_FLARES ? 7.0f : 1.3f;
        first_ball(k)->glow_size = k < visible ? size : 0.0f;
    }
    light->intensity *= static_cast<float>(visible) / static_cast<float>(NIGHT_BALL_FLARES);
}

void move_second_ball(float t)
{
    vec3 q = path_position(night.runs.kc, night.runs.kd, t);
    float radius = 30.0f;
    if (t >= PULL_START && t <= PULL_END) {
        radius = (t - PULL_START) * 2.5f + 30.0f;
        for (int k = 0; k < NIGHT_BALL_FLARES; ++k) second_ball(k)->glow_size = (t - PULL_START) / 1.2f + 7.0f;
    } else if (t > PULL_END) {
        radius = 55.0f;
    }
    for (int k = 0; k < NIGHT_BALL_FLARES; ++k) second_ball(k)->position = sphere_orbit(q, radius, k, t);
    Light* light = second_ball(NIGHT_BALL_FLARES);
    light->position = q;
    light->intensity = random_percent(70) + 1.5f;

    // The second ball swallows the first one's flares, one by one over 7 s,
    // each taking 3 s to arrive.
    if (t >= PULL_START && t <= PULL_END) {
        first_ball(NIGHT_BALL_FLARES)->intensity = (t - PULL_START) / 10.0f;
        for (int k = 0; k < NIGHT_BALL_FLARES; ++k) {
            float s = ((t - PULL_START) - static_cast<float>(k) / 79.0f * 7.0f) / 3.0f;
            Light* flare = first_ball(k);
            if (s > 1.0f) {
                flare->glow_size = 0.0f;
            } else if (s > 0.0f) {
                vec3& p = flare->position;
                p = {(1 - s) * p.x + s * q.x, (1 - s) * p.y + s * q.y, (1 - s) * p.z + s * q.z};
                flare->flare_strength = 1.0f - s;
            }
        }
    }
    if (t > PULL_END) {
        for (int k = 0; k <= NIGHT_BALL_FLARES; ++k) {
            first_ball(k)->glow_size = 0.0f;
            first_ball(k)->intensity = 0.0f;
        }
    }
}

// Every vertex, the last first, is drawn into the second ball and never comes
// back. A frame longer than 2/3 s lands a vertex on the ball instead of
// throwing it through to the other side.
void collapse(float t)
{
    Scene* scene = night.scene;
    scene->trail = 0.0f;
    vec3 q = path_position(night.runs.kc, night.runs.kd, t);
    float keep = std::fmax(1.0f - 1.5f * frame_delta(), 0.0f);
    int count = night.collapse_vertices;
    for (int k = 0; k < count; ++k) {
        float s = (t - COLLAPSE_START) - static_cast<float>(k) / static_cast<float>(count) * 10.0f;
        if (s <= 0.0f) break;
        vec3& p = scene->vertices[count - 1 - k].position;
        p = {keep * (p.x - q.x) + q.x, keep * (p.y - q.y) + q.y, keep * (p.z - q.z) + q.z};
    }
}

void pose_fathers(float t)
{
    for (int i = 0; i < NIGHT_FATHERS; ++i) {
        const FatherPose& pose = FATHERS[i];
        Mesh* mesh = &night.scene->meshes[night.fathers[i]];
        Vertex* vertices = night.scene->vertices;
        place_model_frame(FATHER_MODEL, mesh, vertices, t, pose.first_frame, pose.last_frame, pose.rate, false,
                          false);
        rotate_mesh(mesh, vertices, 0, 1, 0, pose.angle);
        translate_mesh(mesh, vertices, pose.offset.x, pose.offset.y, pose.offset.z);
        compute_normals(mesh, vertices);
    }
}

void set_camera_effects(float t)
{
    Camera* camera = night.scene->camera;
    camera->flash = 0.0f;
    if (t >= FLASH_START && t < FLASH_END) camera->flash = (FLASH_END - t) * 2.0f;
    if (t >= PULL_START && t < FLICKER_END) camera->flash = random_percent(60);
    camera->fade = t < FADE_IN_END ? t / FADE_IN_END : 1.0f;
}

} // namespace

void night_update(float t)
{
    scroll_warp(t);
    if (t < FIRST_BALL_STOPS) move_first_ball(t);
    move_second_ball(t);
    if (t > COLLAPSE_START) collapse(t);
    if (t <= COLLAPSE_START) pose_fathers(t);
    set_camera_effects(t);
}
