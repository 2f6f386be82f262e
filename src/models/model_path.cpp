// A model walking along a path of keys: the key in force chooses the frame
// range, rate and scale; position and heading run linearly to the next key.
#include "animation/mesh_ops.h"
#include "models/model.h"
#include "shell/log.h"
#include "shell/pi.h"

#include <cmath>

namespace {

// Key time = frame / fps. Without a usable fps there is no time scale and
// the path holds at its first key.
float key_time(const PathKey& key, float fps) { return key.frame / fps; }

// The last key whose time is at or before t; the first key before the path
// starts.
int key_in_force(const PathKey* keys, int count, float t, float fps)
{
    if (!(fps > 0.0f)) return 0;
    for (int k = count - 1; k > 0; --k)
        if (key_time(keys[k], fps) <= t) return k;
    return 0;
}

struct PathPose {
    vec3 position;
    float hx;
    float hz;
};

PathPose pose_between(const PathKey& from, const PathKey& to, float u)
{
    const float v = 1.0f - u;
    PathPose pose;
    pose.hx = v * (from.heading_target[0] - from.position.x) + u * (to.heading_target[0] - to.position.x);
    pose.hz = v * (from.heading_target[1] - from.position.z) + u * (to.heading_target[1] - to.position.z);
    pose.position = {v * from.position.x + u * to.position.x, v * from.position.y + u * to.position.y,
                     v * from.position.z + u * to.position.z};
    return pose;
}

PathPose path_pose(const PathKey* keys, int count, int k, float t, float fps)
{
    const bool between = k + 1 < count && fps > 0.0f && key_time(keys[k], fps) <= t;
    if (!between) return pose_between(keys[k], keys[k], 0.0f);
    const float start = key_time(keys[k], fps);
    return pose_between(keys[k], keys[k + 1], (t - start) / (key_time(keys[k + 1], fps) - start));
}

// The heading's angle about the vertical, 0 along +x; no turn without one.
float heading_angle(float hx, float hz)
{
    const float length = std::sqrt(hx * hx + hz * hz);
    if (!(length > 0.0f)) return 0.0f;
    float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, hx / length)));
    return hz > 0.0f ? -angle : angle;
}

} // namespace

void animate_model_path(Mesh* mesh, Vertex* vertices, float t, float fps)
{
    const int count = mesh->path_key_count;
    if (count <= 0) return;
    if (!mesh->path_keys) fatal_errorf("Mesh %.64s has %d path keys but no key array", mesh->name, count);
    const PathKey* keys = mesh->path_keys;
    const int k = key_in_force(keys, count, t, fps);
    const PathKey& key = keys[k];
    place_model_frame(mesh->name, mesh, vertices, t, key.first_frame, key.last_frame, key.frame_rate, false, true);
    scale_mesh(mesh, vertices, key.scale, key.scale, key.scale);
    const PathPose pose = path_pose(keys, count, k, t, fps);
    rotate_mesh(mesh, vertices, 0.0f, 1.0f, 0.0f, heading_angle(pose.hx, pose.hz) - HALF_PI);
    translate_mesh(mesh, vertices, pose.position.x, pose.position.y - key.scale * 7.5f, -pose.position.z);
    if (mesh->lit) compute_normals(mesh, vertices);
}
