/*
 * Builds the tube in the part's next free mesh: the caller's column_end gives the vertex
 * positions, and the faces join neighbouring columns into a closed ring. The mesh is counted into
 * the part last, once it is filled.
 */
#include "parts/warp_tube.h"
#include "parts/part_scene.h"

#include "textures/texture.h"

#include <cstring>

int append_warp_tube(PartScene* part, WarpColumnEnd column_end)
{
    // Read before the mesh is counted, so it is the new mesh's own index.
    const int index = part->counts.mesh_count;
    Mesh* mesh = next_part_mesh(part, "warp");
    mesh->vertex_count = WARP_TUBE_VERTICES;
    mesh->face_count = WARP_TUBE_FACES;
    mesh->lit = 0;
    const int texture = find_texture("warp.bmp", true);
    Vertex* vertices = part->vertices + mesh->first_vertex;
    for (int k = 0; k < WARP_TUBE_COLUMNS; ++k) {
        vertices[2 * k].position = column_end(k, 0);
        vertices[2 * k + 1].position = column_end(k, 1);
        // Corners count from the mesh's first vertex. The modulo closes the ring: column 15 owns
        // vertices 30 and 31, and 33 % 32 and 32 % 32 lead back to 1 and 0.
        const int corners[2][3] = {{2 * k, 2 * k + 1, (2 * k + 3) % WARP_TUBE_VERTICES},
                                   {2 * k, (2 * k + 3) % WARP_TUBE_VERTICES, (2 * k + 2) % WARP_TUBE_VERTICES}};
        for (int f = 0; f < 2; ++f) {
            Face* face = &mesh->faces[2 * k + f];
            std::memcpy(face->v, corners[f], sizeof face->v);
            face->two_sided = 1;
            face->texture = texture;
            face->flags = 1;  // additive
            face->lit = 0;
        }
    }
    count_part_mesh(part, mesh);
    return index;
}
