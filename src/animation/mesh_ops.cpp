/*
 * Moves, scales and turns one mesh's slice of a vertex array in place, and computes the pivot that
 * scaling and turning hold fixed. The transforms read the pivot but do not change it, so after a
 * translation it stays where it was, and a later turn still goes about the old point. The order of
 * calls therefore matters.
 */
#include "animation/mesh_ops.h"

#include <cmath>

namespace {

Vertex* first_of(const Mesh* mesh, Vertex* vertices)
{
    return vertices + mesh->first_vertex;
}

// The rotation of rotate_mesh as three rows applied to column vectors.
struct Rotation {
    float row[3][3];
};

// Builds the matrix from the quaternion (w, x, y, z) of the turn, dividing by length to make the
// axis a unit vector. The signs of the w terms are those of the transposed matrix, which turns by
// -angle: for 90 degrees about z, w = z = 0.71, row 0 is (0, 1, 0), and (0, 1, 0) goes to (1, 0,
// 0).
Rotation rotation_of(float ax, float ay, float az, float angle, float length)
{
    float half = angle / 2;
    double s = std::sin(static_cast<double>(half));
    float x = static_cast<float>(s * ax / length);
    float y = static_cast<float>(s * ay / length);
    float z = static_cast<float>(s * az / length);
    float w = static_cast<float>(std::cos(static_cast<double>(half)));
    return {{
        {w * w + x * x - y * y - z * z, 2 * (x * y + w * z), 2 * (x * z - w * y)},
        {2 * (x * y - w * z), w * w - x * x + y * y - z * z, 2 * (y * z + w * x)},
        {2 * (x * z + w * y), 2 * (y * z - w * x), w * w - x * x - y * y + z * z},
    }};
}

vec3 rotate(const Rotation& r, vec3 v)
{
    return {r.row[0][0] * v.x + r.row[0][1] * v.y + r.row[0][2] * v.z,
            r.row[1][0] * v.x + r.row[1][1] * v.y + r.row[1][2] * v.z,
            r.row[2][0] * v.x + r.row[2][1] * v.y + r.row[2][2] * v.z};
}

} // namespace

void translate_mesh(const Mesh* mesh, Vertex* vertices, float dx, float dy, float dz)
{
    Vertex* v = first_of(mesh, vertices);
    for (int i = 0; i < mesh->vertex_count; ++i) {
        v[i].position.x += dx;
        v[i].position.y += dy;
        v[i].position.z += dz;
    }
}

void scale_mesh(const Mesh* mesh, Vertex* vertices, float sx, float sy, float sz)
{
    const vec3 p = mesh->pivot;
    Vertex* v = first_of(mesh, vertices);
    for (int i = 0; i < mesh->vertex_count; ++i) {
        // The pivot itself stays put: with the pivot at 10 and a factor of 2, 12 moves to 14.
        v[i].position.x = (v[i].position.x - p.x) * sx + p.x;
        v[i].position.y = (v[i].position.y - p.y) * sy + p.y;
        v[i].position.z = (v[i].position.z - p.z) * sz + p.z;
        v[i].normal.x *= sx;
        v[i].normal.y *= sy;
        v[i].normal.z *= sz;
    }
}

void rotate_mesh(const Mesh* mesh, Vertex* vertices, float ax, float ay, float az, float angle)
{
    // Written as a negated comparison so that a NaN angle also leaves the mesh alone.
    if (!(std::fabs(angle) >= 0.001f)) return;
    float length = std::sqrt(ax * ax + ay * ay + az * az);
    // rotation_of divides by length, so a zero, overflowed or NaN length has to be turned away
    // here.
    if (!(length > 0) || !std::isfinite(length)) return;
    const Rotation r = rotation_of(ax, ay, az, angle, length);
    const vec3 p = mesh->pivot;
    Vertex* v = first_of(mesh, vertices);
    for (int i = 0; i < mesh->vertex_count; ++i) {
        vec3 turned = rotate(r, {v[i].position.x - p.x, v[i].position.y - p.y,
                                 v[i].position.z - p.z});
        v[i].position = {turned.x + p.x, turned.y + p.y, turned.z + p.z};
        // A normal is a direction, so it turns without the pivot offset.
        v[i].normal = rotate(r, v[i].normal);
    }
}

void center_pivot(Mesh* mesh, const Vertex* vertices)
{
    // Keeps the division by the vertex count below from dividing by zero.
    if (mesh->vertex_count <= 0) return;
    const Vertex* v = vertices + mesh->first_vertex;
    vec3 sum = {0, 0, 0};
    for (int i = 0; i < mesh->vertex_count; ++i) {
        sum.x += v[i].position.x;
        sum.y += v[i].position.y;
        sum.z += v[i].position.z;
    }
    float count = static_cast<float>(mesh->vertex_count);
    mesh->pivot = {sum.x / count, sum.y / count, sum.z / count};
}
