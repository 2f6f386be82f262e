/*
 * Cuts flat panels given in room axes into a grid of triangle pairs and appends them to a mesh in
 * the file's axes, each point passing through room_to_file on its way in.
 */
#include "datakit/scenes/room_panels.h"

#include <cmath>

vec3 room_to_file(vec3 p) { return {p.x, -p.z, p.y}; }

static vec3 along(vec3 p, vec3 e, float s) { return {p.x + e.x * s, p.y + e.y * s, p.z + e.z * s}; }
static float length_of(vec3 e) { return std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z); }

void add_room_panel(Mesh3ds* mesh, vec3 corner, vec3 eu, vec3 ev, int columns, int rows, float tile,
                    const std::string& material)
{
    add_room_panel_tiled(mesh, corner, eu, ev, columns, rows, tile, tile, material);
}

void add_room_panel_tiled(Mesh3ds* mesh, vec3 corner, vec3 eu, vec3 ev, int columns, int rows, float tile_u,
                          float tile_v, const std::string& material)
{
    int first = static_cast<int>(mesh->vertices.size());
    float su = length_of(eu) / tile_u, sv = length_of(ev) / tile_v;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(columns);
            float v = static_cast<float>(j) / static_cast<float>(rows);
            // The corner and edges stay in room axes until here; the conversion is a rotation, so
            // the winding chosen below keeps the same front.
            mesh->vertices.push_back(room_to_file(along(along(corner, eu, u), ev, v)));
            mesh->uvs.push_back({u * su, v * sv});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // With 2 columns a row holds 3 vertices, so the first cell has p00 = first, p01 =
            // first + 3 and p11 = first + 4.
            int p00 = first + j * (columns + 1) + i, p10 = p00 + 1, p01 = p00 + columns + 1, p11 = p01 + 1;
            mesh->faces.push_back({p00, p10, p11});
            mesh->faces.push_back({p00, p11, p01});
            mesh->face_materials.push_back(material);
            mesh->face_materials.push_back(material);
        }
}

Mesh3ds room_mesh(const std::string& name)
{
    Mesh3ds mesh;
    mesh.name = name;
    return mesh;
}
