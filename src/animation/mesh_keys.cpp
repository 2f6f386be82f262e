/*
 * Poses one mesh at a time t from its scale, rotation and position keys. The keys' frames select
 * one segment between cuts, all channels are interpolated over that same segment, and the
 * resulting pose is applied to the mesh's vertices in place. Since each call transforms whatever
 * the array holds, the vertices must be in their unposed state beforehand, or poses pile up.
 */
#include "animation/key_segment.h"
#include "animation/mesh_ops.h"
#include "animation/rotation_spline.h"
#include "animation/spline.h"

namespace {

// The interpolated channels of a mesh's keys at one time.
struct KeyPose {
    vec3 scale;
    Quaternion turn;
    vec3 position;
};

// The keys' rotations as quaternions, interpolated along the sphere.
Quaternion turn_at(const ObjectKey* keys, const KeySpan& span)
{
    std::vector<Quaternion> turns(span.times.size());
    for (size_t i = 0; i < turns.size(); ++i) {
        const ObjectKey& key = keys[span.first + static_cast<int>(i)];
        // The half angle keeps long turns apart from short ones: 270 degrees gives w = cos(135
        // degrees) = -0.71, so from a key without a turn the curve goes through 135 degrees
        // half-way, not back through -45.
        turns[i] = quaternion_from_axis_angle(key.axis, key.angle);
    }
    return interpolate_rotation(span.times.data(), turns.data(), static_cast<int>(turns.size()), span.t);
}

KeyPose pose_at(const ObjectKey* keys, const KeySpan& span)
{
    // Runs a separate spline for each component, all over the same key times.
    const auto at = [&](auto channel) { return interpolate_channel(keys, span, channel); };
    KeyPose pose;
    pose.scale = {at([](const ObjectKey& k) { return k.scale.x; }),
                  at([](const ObjectKey& k) { return k.scale.y; }),
                  at([](const ObjectKey& k) { return k.scale.z; })};
    pose.turn = turn_at(keys, span);
    pose.position = {at([](const ObjectKey& k) { return k.position.x; }),
                     at([](const ObjectKey& k) { return k.position.y; }),
                     at([](const ObjectKey& k) { return k.position.z; })};
    return pose;
}

// Scene files are Z-up; posed meshes are turned to Y-up: (x, y, z) -> (x, z, -y).
void to_y_up(const Mesh* mesh, Vertex* vertices)
{
    Vertex* v = vertices + mesh->first_vertex;
    for (int i = 0; i < mesh->vertex_count; ++i) {
        const vec3 p = v[i].position;
        // This is a quarter turn about x, not a mirroring, so the faces keep their winding: (1, 2,
        // 3) becomes (1, 3, -2). Normals are left as they are.
        v[i].position = {p.x, p.z, -p.y};
    }
}

} // namespace

void animate_mesh(const Scene* scene, const Mesh* mesh, Vertex* vertices, float t, float fps)
{
    if (mesh->key_count < 1 || mesh->first_key < 0 || !scene->keys) return;
    const ObjectKey* keys = scene->keys + mesh->first_key;
    const KeySpan span = find_key_span(key_frames(keys, mesh->key_count), fps, t);
    // Must come before pose_at, where calc_spline would stop on the same condition without naming
    // the mesh.
    check_key_span(span, scene, "mesh", mesh->name);
    const KeyPose pose = pose_at(keys, span);
    // Scaling comes first so that it acts along the mesh's unturned axes. Translation follows both
    // because it does not move the pivot that scaling and rotation work about.
    scale_mesh(mesh, vertices, pose.scale.x, pose.scale.y, pose.scale.z);
    const AxisAngle turn = axis_angle_of(pose.turn);
    // rotate_mesh turns by the negative of its angle, so the sign is flipped to get the keys'
    // right-handed turn.
    rotate_mesh(mesh, vertices, turn.axis.x, turn.axis.y, turn.axis.z, -turn.angle);
    translate_mesh(mesh, vertices, pose.position.x, pose.position.y, pose.position.z);
    // Comes last, since the keys and the pivot are in the file's Z-up axes.
    to_y_up(mesh, vertices);
}
