// The pool: fragments falling from the ceiling, their splashes and the
// ripples of the oil surface.
#include "parts/oil.h"
#include "parts/oil_records.h"

#include "animation/mesh_ops.h"

#include <cmath>

namespace {

// One fragment's fall and the push it gives the oil. The delay makes the fall start with speed: 5
// * 16 = 80 units a second for the first entry.
struct FragmentFall {
    float start;      // the fall begins after this time
    float delay;      // y(t) = 354 - (t - start + delay)(t - start) * factor
    float factor;
    vec3 axis;
    int row, column;  // the cell of the surface it hits
    float strength;
};

const FragmentFall FRAGMENT_FALLS[OIL_FRAGMENTS] = {
    {12.0f, 5.0f, 16.0f, {0.3f, -0.9f, 0.2f}, 8, 11, 1.0f},
    {13.0f, 5.0f, 15.0f, {0.2f, 0.0f, -0.7f}, 7, 13, 1.0f},
    {15.0f, 5.0f, 14.0f, {-0.3f, 0.4f, 0.7f}, 11, 10, 3.0f},
    {12.7f, 5.0f, 17.0f, {0.7f, -0.5f, -0.3f}, 11, 9, 1.5f},
    {13.5f, 5.0f, 13.0f, {-0.5f, 0.3f, 0.0f}, 10, 7, 1.0f},
};

} // namespace

void oil_drop_fragments(float t, float d)
{
    for (int k = 0; k < OIL_FRAGMENTS; ++k) {
        const FragmentFall& fall = FRAGMENT_FALLS[k];
        if (!(t > fall.start)) continue;
        Mesh* mesh = &oil.meshes[oil_state.fragment_mesh[k]];
        // The first fragment is at 354 - 6 * 1 * 16 = 258 one second into its fall and passes the
        // surface at about t = 14.8.
        const float y = 354.0f - (t - fall.start + fall.delay) * (t - fall.start) * fall.factor;
        // Moves the mesh by the difference to its pivot, so the pivot must be brought up to date
        // afterwards or the next frame would start from a stale height. The turn by d adds up in
        // the vertices.
        translate_mesh(mesh, oil.vertices, 0.0f, y - mesh->pivot.y, 0.0f);
        center_pivot(mesh, oil.vertices);
        rotate_mesh(mesh, oil.vertices, fall.axis.x, fall.axis.y, fall.axis.z, d);
    }
}

void oil_splash(float* velocity)
{
    for (int k = 0; k < OIL_FRAGMENTS; ++k) {
        const FragmentFall& fall = FRAGMENT_FALLS[k];
        if (!oil_in_splash_band(oil.meshes[oil_state.fragment_mesh[k]].pivot.y)) continue;
        // Row 8, column 11 is cell 171, with neighbours 170, 172, 151 and 191. Table cells must
        // stay off the grid's rim so that all four exist. The push repeats on each call while the
        // pivot is in the band.
        const int cell = fall.row * OIL_GRID + fall.column;
        velocity[cell] -= fall.strength;
        velocity[cell - 1] -= 0.4f;
        velocity[cell + 1] -= 0.4f;
        velocity[cell - OIL_GRID] -= 0.4f;
        velocity[cell + OIL_GRID] -= 0.4f;
    }
}

// The calm surface shows the centre texel of the oil picture; a slope
// slides the picture across it.
void oil_map_surface_normals(const Mesh* surface)
{
    compute_normals(surface, oil.vertices);
    for (int i = 0; i < surface->vertex_count; ++i) {
        Vertex* v = &oil.vertices[surface->first_vertex + i];
        const vec3 n = v->normal;
        // Three times the normal's length keeps the shift within a third of the picture, so u and
        // v stay between 0.17 and 0.83. A zero normal gets the centre.
        const float l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) * 3.0f;
        v->uv[0] = l > 0.0f ? n.x / l + 0.5f : 0.5f;
        v->uv[1] = l > 0.0f ? n.z / l + 0.5f : 0.5f;
    }
}

bool oil_in_splash_band(float pivot_y)
{
    return pivot_y > -20.0f && pivot_y < 0.0f;
}

// The rim is never written and holds the surface at its edges. Heights change in place, so a cell
// sees its left and upper neighbours already moved.
void oil_ripple_step(const Mesh* surface, Vertex* vertices_of_scene, float* velocity)
{
    Vertex* v = vertices_of_scene + surface->first_vertex;
    const auto h = [&](int j, int i) -> float& { return v[OIL_GRID * j + i].position.y; };
    for (int j = 1; j < OIL_GRID - 1; ++j)
        for (int i = 1; i < OIL_GRID - 1; ++i) {
            float& vel = velocity[OIL_GRID * j + i];
            const float around = (h(j, i - 1) + h(j, i + 1) + h(j - 1, i) + h(j + 1, i)) / 4.0f;
            // A flat cell with velocity -1 and level neighbours gets -1 / 1.3 = -0.77 and sinks by
            // 1.54.
            vel = vel / 1.3f + (around - h(j, i)) / 7.0f;
            h(j, i) += vel * 2.0f;
        }
}
