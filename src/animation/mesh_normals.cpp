/*
 * Rebuilds a mesh's vertex normals from its current positions. Each face's cross product is added
 * to its three corners, so large faces weigh more in a shared vertex and a face without area adds
 * nothing.
 */
#include "animation/mesh_ops.h"
#include "shell/log.h"

namespace {

vec3 minus(vec3 a, vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

vec3 cross(vec3 a, vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void add_to(vec3* sum, vec3 v)
{
    sum->x += v.x;
    sum->y += v.y;
    sum->z += v.z;
}

void check_face(const Mesh* mesh, int face)
{
    for (int corner = 0; corner < 3; ++corner) {
        // Face indices count from the mesh's first vertex, not from the start of the array.
        int index = mesh->faces[face].v[corner];
        if (index < 0 || index >= mesh->vertex_count)
            fatal_errorf("Face %d of mesh %.63s uses vertex %d of %d!", face, mesh->name, index,
                         mesh->vertex_count);
    }
}

} // namespace

void compute_normals(const Mesh* mesh, Vertex* vertices)
{
    Vertex* v = vertices + mesh->first_vertex;
    // The sums below start from zero; a mesh without faces ends up with zero normals.
    for (int i = 0; i < mesh->vertex_count; ++i) v[i].normal = {0, 0, 0};
    if (!mesh->faces) return;
    for (int f = 0; f < mesh->face_count; ++f) {
        // Has to precede the lookups, which use the indices unchecked.
        check_face(mesh, f);
        const int* index = mesh->faces[f].v;
        vec3 a = v[index[0]].position;
        vec3 b = v[index[1]].position;
        vec3 c = v[index[2]].position;
        // The order of the factors sets the side: A (0, 0, 0), B (1, 0, 0), C (0, 1, 0) give (0,
        // 0, -1), of length 1 for an area of 0.5.
        vec3 normal = cross(minus(c, a), minus(b, a));
        for (int corner = 0; corner < 3; ++corner) add_to(&v[index[corner]].normal, normal);
    }
}
