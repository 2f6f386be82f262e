/*
 * Edits meshes in place: painting, moving, scaling, turning, merging and flipping. The vertex
 * functions touch positions only and leave faces and texture coordinates alone. paint covers the
 * faces present when it is called, so parts meant to differ are painted before they are merged.
 */
#include "datakit/scene3ds/shapes.h"

#include <cmath>

void paint(Mesh3ds* mesh, const std::string& material)
{
    mesh->face_materials.assign(mesh->faces.size(), material);
}

void move_vertices(Mesh3ds* mesh, vec3 offset)
{
    for (vec3& v : mesh->vertices) v = {v.x + offset.x, v.y + offset.y, v.z + offset.z};
}

void scale_vertices(Mesh3ds* mesh, vec3 factors)
{
    // An odd number of negative factors mirrors the mesh and turns its faces inside out;
    // flip_faces turns them back.
    for (vec3& v : mesh->vertices) v = {v.x * factors.x, v.y * factors.y, v.z * factors.z};
}

// Rodrigues' rotation.
void turn_vertices(Mesh3ds* mesh, vec3 axis, float angle)
{
    float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // A zero axis has no direction, so the mesh stays as it is.
    if (length == 0.0f) return;
    vec3 k = {axis.x / length, axis.y / length, axis.z / length};
    // The angle is in radians. A quarter turn about z takes (1, 0, 0) to (0, 1, 0).
    float c = std::cos(angle), s = std::sin(angle);
    for (vec3& v : mesh->vertices) {
        float dot = k.x * v.x + k.y * v.y + k.z * v.z;
        // Dot and cross are taken from the old position before v is overwritten.
        vec3 cross = {k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
        v = {v.x * c + cross.x * s + k.x * dot * (1 - c), v.y * c + cross.y * s + k.y * dot * (1 - c),
             v.z * c + cross.z * s + k.z * dot * (1 - c)};
    }
}

void merge_mesh(Mesh3ds* into, const Mesh3ds& from)
{
    // The old vertex count, taken before the insert, is what the added faces' indices are shifted
    // by.
    int offset = static_cast<int>(into->vertices.size());
    if (!from.uvs.empty() || !into->uvs.empty()) {
        // If only one mesh has texture coordinates, the other's vertices get (0, 0). Joining 3
        // mapped vertices to 4 unmapped ones puts 4 zero pairs first. This has to precede the
        // vertex insert, since it relies on the old count.
        into->uvs.resize(into->vertices.size(), {0, 0});
        into->uvs.insert(into->uvs.end(), from.uvs.begin(), from.uvs.end());
        into->uvs.resize(into->vertices.size() + from.vertices.size(), {0, 0});
    }
    into->vertices.insert(into->vertices.end(), from.vertices.begin(), from.vertices.end());
    if (!from.face_materials.empty() || !into->face_materials.empty()) {
        // Keeps one name per face in the same way; faces without a material get an empty name. The
        // faces themselves are appended afterwards for the same reason.
        into->face_materials.resize(into->faces.size());
        into->face_materials.insert(into->face_materials.end(), from.face_materials.begin(), from.face_materials.end());
        into->face_materials.resize(into->faces.size() + from.faces.size());
    }
    for (const Triangle& f : from.faces) into->faces.push_back({f.a + offset, f.b + offset, f.c + offset});
}

void flip_faces(Mesh3ds* mesh)
{
    // Swapping two corners reverses the winding, and with it the side the face looks to.
    for (Triangle& f : mesh->faces) std::swap(f.b, f.c);
}
