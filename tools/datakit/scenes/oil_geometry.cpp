/*
 * Appends textured parallelograms and boxes to a mesh, turns or moves what the mesh holds, and
 * converts points and camera targets for the scene file. Surfaces all end in add_sheet, which
 * keeps uvs parallel to vertices and face_materials parallel to faces. stand_up and move_by change
 * every vertex already in the mesh, so their place among the add calls matters: pieces added
 * afterwards stay where they are put.
 */
#include "datakit/scenes/oil_geometry.h"

#include <cmath>

static float length_of(vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

void add_sheet(Mesh3ds* mesh, vec3 corner, vec3 edge_u, vec3 edge_v, int columns, int rows, float tile,
               const std::string& material)
{
    // Faces index the whole mesh, so new ones start after the vertices already there. columns and
    // rows must be at least 1, as u and v divide by them.
    const int first = static_cast<int>(mesh->vertices.size());
    const float su = length_of(edge_u) / tile, sv = length_of(edge_v) / tile;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(columns);
            const float v = static_cast<float>(j) / static_cast<float>(rows);
            mesh->vertices.push_back({corner.x + u * edge_u.x + v * edge_v.x, corner.y + u * edge_u.y + v * edge_v.y,
                                      corner.z + u * edge_u.z + v * edge_v.z});
            mesh->uvs.push_back({u * su, v * sv});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int a = first + j * (columns + 1) + i, b = a + columns + 1;
            mesh->faces.push_back({a, a + 1, b + 1});
            mesh->faces.push_back({a, b + 1, b});
            mesh->face_materials.push_back(material);
            mesh->face_materials.push_back(material);
        }
}

void add_quad(Mesh3ds* mesh, vec3 corner, vec3 edge_u, vec3 edge_v, float tile, const std::string& material)
{
    add_sheet(mesh, corner, edge_u, edge_v, 1, 1, tile, material);
}

void stand_up(Mesh3ds* mesh)
{
    for (vec3& p : mesh->vertices) p = {p.x, p.z, -p.y};
}

void move_by(Mesh3ds* mesh, vec3 offset)
{
    for (vec3& p : mesh->vertices) p = {p.x + offset.x, p.y + offset.y, p.z + offset.z};
}

void add_block(Mesh3ds* mesh, vec3 low, vec3 high, float tile, const std::string& material, bool inside)
{
    const float dx = high.x - low.x, dy = high.y - low.y, dz = high.z - low.z;
    struct Side {
        vec3 corner, edge_u, edge_v;
    };
    const Side outward[6] = {
        {{low.x, low.y, high.z}, {dx, 0, 0}, {0, dy, 0}},    // +z
        {{high.x, low.y, low.z}, {-dx, 0, 0}, {0, dy, 0}},   // -z
        {{high.x, low.y, high.z}, {0, 0, -dz}, {0, dy, 0}},  // +x
        {{low.x, low.y, low.z}, {0, 0, dz}, {0, dy, 0}},     // -x
        {{low.x, high.y, high.z}, {dx, 0, 0}, {0, 0, -dz}},  // +y
        {{low.x, low.y, low.z}, {dx, 0, 0}, {0, 0, dz}},     // -y
    };
    for (const Side& s : outward) {
        // Swapping the edges reverses their cross product and so turns the face inward; the
        // texture's u then runs along the other edge.
        if (inside)
            add_quad(mesh, s.corner, s.edge_v, s.edge_u, tile, material);
        else
            add_quad(mesh, s.corner, s.edge_u, s.edge_v, tile, material);
    }
}

vec3 file_point(vec3 p) { return {p.x, -p.z, p.y}; }

vec3 keyed_target(vec3 eye, vec3 look)
{
    const float flat = std::hypot(look.x - eye.x, look.z - eye.z);
    const float wanted = std::atan2(look.y - eye.y, flat);
    // wanted lies within a quarter turn, so the tangent of its half stays within -1 to 1, as asin
    // needs. For 45 degrees up that tangent is 0.414 and keyed about 24.5 degrees: a target 10
    // units away is raised 4.55.
    const float keyed = std::asin(std::tan(wanted / 2.0f));
    return {look.x, eye.y + flat * std::tan(keyed), look.z};
}
