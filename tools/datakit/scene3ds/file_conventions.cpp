// What a scene says, in the terms of 3D Studio's files: rotation keys that
// turn from key to key the other way round, a camera's lens instead of its
// field of view, and the frame of a mesh that a node without keys holds.
#include "datakit/scene3ds/scene_writer.h"

#include "animation/quaternion.h"

#include <algorithm>
#include <cmath>

static bool same_axis(vec3 a, vec3 b)
{
    const float la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const float lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    if (!(la > 0) || !(lb > 0)) return false;
    return std::fabs(a.x / la - b.x / lb) + std::fabs(a.y / la - b.y / lb) + std::fabs(a.z / la - b.z / lb) < 1e-6f;
}

// The turn from key a to key b: about a shared axis by the difference of
// the angles, however large; otherwise the short way.
static AxisAngle turn_between(const RotationKey& a, const RotationKey& b)
{
    if (a.angle == 0.0f || same_axis(a.axis, b.axis)) return {b.axis, b.angle - a.angle};
    Quaternion turn = quaternion_multiply(quaternion_from_axis_angle(b.axis, b.angle),
                                          quaternion_conjugate(quaternion_from_axis_angle(a.axis, a.angle)));
    if (turn.w < 0) turn = quaternion_scale(turn, -1);
    return axis_angle_of(turn);
}

std::vector<RotationKey> file_rotation_keys(std::vector<RotationKey> turns)
{
    std::stable_sort(turns.begin(), turns.end(),
                     [](const RotationKey& a, const RotationKey& b) { return a.frame < b.frame; });
    RotationKey before = rotation_key(0, {0, 0, 1}, 0.0f);
    std::vector<RotationKey> keys;
    for (const RotationKey& turn : turns) {
        const AxisAngle step = turn_between(before, turn);
        RotationKey key = turn;
        key.angle = step.angle;
        key.axis = {-step.axis.x, -step.axis.y, -step.axis.z};
        keys.push_back(key);
        before = turn;
    }
    return keys;
}

// The lens whose field of view the reader gives back exactly, when a lens
// within a few units in the last place does; otherwise the nearest (62
// degrees comes back as 61.999996: a camera's keys carry the exact value).
float lens_for_fov(float fov)
{
    const float lens = CAMERA_LENS_FACTOR / fov;
    float shorter = lens, longer = lens;
    for (int step = 0; step < 4; ++step) {
        if (lens_fov(shorter) == fov) return shorter;
        if (lens_fov(longer) == fov) return longer;
        shorter = std::nextafter(shorter, 0.0f);
        longer = std::nextafter(longer, 2 * lens);
    }
    return lens;
}

static bool has_keys(const ObjectNode3ds& node)
{
    return !node.positions.empty() || !node.rotations.empty() || !node.scales.empty() || node.parent >= 0;
}

// A node without keys holds its mesh at its local coordinates less the
// pivot: the frame starts that far back, so that the mesh stands where its
// vertices are.
Mesh3ds mesh_as_written(const Scene3ds& scene, const Mesh3ds& mesh)
{
    const ObjectNode3ds* holder = nullptr;
    for (const ObjectNode3ds& node : scene.nodes) {
        if (node.name != mesh.name) continue;
        if (has_keys(node)) return mesh;
        holder = &node;
    }
    if (!holder) return mesh;
    Mesh3ds written = mesh;
    const float* a = mesh.axes;
    const vec3 p = holder->pivot;
    written.origin = {mesh.origin.x - (p.x * a[0] + p.y * a[3] + p.z * a[6]),
                      mesh.origin.y - (p.x * a[1] + p.y * a[4] + p.z * a[7]),
                      mesh.origin.z - (p.x * a[2] + p.y * a[5] + p.z * a[8])};
    return written;
}
