#include "animation/key_segment.h"
#include "animation/mesh_ops.h"
#include "animation/spline.h"

namespace {

// The interpolated channels of a mesh's keys at one time.
struct KeyPose {
    vec3 scale;
    vec3 axis;
    float angle;
    vec3 position;
};

KeyPose pose_at(const ObjectKey* keys, const KeySpan& span)
{
    const auto at = [&](auto channel) { return interpolate_channel(keys, span, channel); };
    KeyPose pose;
    pose.scale = {at([](const ObjectKey& k) { return k.scale.x; }),
                  at([](const ObjectKey& k) { return k.scale.y; }),
                  at([](const ObjectKey& k) { return k.scale.z; })};
    pose.axis = {at([](const ObjectKey& k) { return k.axis.x; }),
                 at([](const ObjectKey& k) { return k.axis.y; }),
                 at([](const ObjectKey& k) { return k.axis.z; })};
    pose.angle = at([](const ObjectKey& k) { return k.angle; });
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
        v[i].position = {p.x, p.z, -p.y};
    }
}

} // namespace

void animate_mesh(const Scene* scene, const Mesh* mesh, Vertex* vertices, float t, float fps)
{
    if (mesh->key_count < 1 || mesh->first_key < 0 || !scene->keys) return;
    const ObjectKey* keys = scene->keys + mesh->first_key;
    const KeySpan span = find_key_span(key_frames(keys, mesh->key_count), fps, t);
    const KeyPose pose = pose_at(keys, span);
    scale_mesh(mesh, vertices, pose.scale.x, pose.scale.y, pose.scale.z);
    rotate_mesh(mesh, vertices, pose.axis.x, pose.axis.y, pose.axis.z, -pose.angle);
    translate_mesh(mesh, vertices, pose.position.x, pose.position.y, pose.position.z);
    to_y_up(mesh, vertices);
}
