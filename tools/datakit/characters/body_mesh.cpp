/*
 * Builds the skinned, textured surface of a character out of tubes. add_tube lays a grid of
 * vertices over the rings, places each with ring_frame and ring_point, and joins them with
 * triangles; add_cap then closes the ends that aren't open. Texture coordinates come from tube_u
 * across the chart and tube_ring_along up it. Everything is appended to one mesh, so indices
 * handed out earlier stay valid until swap_vertices exchanges two.
 */
#include "datakit/characters/body_mesh.h"

#include <cmath>
#include <utility>

// The unused places repeat the bone with weight 0, so they still name a real bone.
Influence bound(Bone bone)
{
    return {{bone, bone, bone}, {1.0f, 0.0f, 0.0f}};
}

Influence blend(Bone a, Bone b, float share_of_b)
{
    return {{a, b, b}, {1.0f - share_of_b, share_of_b, 0.0f}};
}

// The front half, -90 to 90, gets front_share of the width and the back the rest. With 0.6, angle
// 90 lands at 0.8, -90 at 0.2 and 180 at 1.
float tube_u(float angle, float front_share)
{
    float half = front_share * 0.5f, a = std::fabs(angle);
    float d = a <= 90.0f ? a / 90.0f * half : half + (a - 90.0f) / 90.0f * (0.5f - half);
    return angle < 0.0f ? 0.5f - d : 0.5f + d;
}

// The inverse of tube_u. front_share must lie strictly between 0 and 1, as both halves are
// divisors here.
float tube_angle(float u, float front_share)
{
    float half = front_share * 0.5f, d = std::fabs(u - 0.5f);
    float a = d <= half ? d / half * 90.0f : 90.0f + (d - half) / (0.5f - half) * 90.0f;
    return u < 0.5f ? -a : a;
}

struct RingFrame {
    Vec3 axis, front, side;
};

// The axis runs between the neighbouring rings' centres, so rings tilt smoothly round a bend; an
// end ring uses its one neighbour. It takes two rings with separate centres, and a reference not
// parallel to the axis, or no front direction is left.
static RingFrame ring_frame(const Tube& tube, size_t i)
{
    const std::vector<Ring>& rings = tube.rings;
    size_t before = i > 0 ? i - 1 : i, after = i + 1 < rings.size() ? i + 1 : i;
    Vec3 axis = normalized(rings[after].centre - rings[before].centre);
    Vec3 front = normalized(tube.reference - axis * dot(tube.reference, axis));
    return {axis, front, cross(axis, front)};
}

// The power is taken of the size and the sign put back, because a negative number to a fractional
// power is not a number.
static float signed_power(float value, float power)
{
    return std::copysign(std::pow(std::fabs(value), power), value);
}

// Square 0 gives power 1, a plain oval; square 1 gives 0.5, which pushes the diagonals out: at 45
// degrees 0.71 becomes 0.84. The front and back widths change over where the cosine is 0, so the
// outline has no step there.
static Vec3 ring_point(const Ring& ring, const RingFrame& frame, float angle)
{
    float radians = angle * 0.017453292f, power = 1.0f - 0.5f * ring.square;
    float c = signed_power(std::cos(radians), power), s = signed_power(std::sin(radians), power);
    float across = c > 0.0f ? ring.front : ring.back;
    return ring.centre + frame.front * (across * c) + frame.side * (ring.side * s);
}

// Distance along the tube, 0 to 1, of each ring and of the two caps' poles.
// How far a cap's pole lies from its ring over the surface.
static float cap_reach(const Ring& ring, float cap)
{
    if (cap < 0.0f) return 0.0f;
    // The mean of the four half-widths stands for the radius: cap 3 on radius 4 reaches 5.
    float radius = (ring.front + ring.back + 2.0f * ring.side) * 0.25f;
    return std::sqrt(cap * cap + radius * radius);
}

// Starting at the cap's reach leaves room in the chart below the first ring for the pole at 0.
// With a reach of 5, two rings 10 apart and an open end, the rings lie at 1/3 and 1.
std::vector<float> tube_ring_along(const Tube& tube)
{
    std::vector<float> along = {cap_reach(tube.rings.front(), tube.start_cap)};
    for (size_t i = 1; i < tube.rings.size(); ++i)
        along.push_back(along.back() + length(tube.rings[i].centre - tube.rings[i - 1].centre));
    float total = along.back() + cap_reach(tube.rings.back(), tube.end_cap);
    for (float& value : along) value /= total;
    return along;
}

// Keeps one pixel inside the chart on each side, so with x 10 and w 34, s runs from 11 to 43. v is
// turned over, as t counts from the top.
static void add_vertex(BodyMesh* mesh, const Tube& tube, Vec3 place, Influence influence, float u, float v)
{
    const Chart& c = tube.chart;
    float s = static_cast<float>(c.x) + 1.0f + u * static_cast<float>(c.w - 2);
    float t = static_cast<float>(c.y + c.h) - 1.0f - v * static_cast<float>(c.h - 2);
    mesh->vertices.push_back({place, influence, s, t});
}

static void add_cap(BodyMesh* mesh, const Tube& tube, size_t ring, int ring_start, bool at_end)
{
    RingFrame frame = ring_frame(tube, ring);
    float cap = at_end ? tube.end_cap : tube.start_cap;
    Vec3 pole = tube.rings[ring].centre + frame.axis * (at_end ? cap : -cap);
    int n = tube.segments, first = static_cast<int>(mesh->vertices.size());
    int poles = tube.pole_per_column ? n : 1;
    for (int j = 0; j < poles; ++j) {
        // A pole for each column sits at the middle angle of that column, so its triangle isn't
        // skewed in the texture.
        float angle = tube.pole_per_column ? -180.0f + 360.0f * (static_cast<float>(j) + 0.5f) / static_cast<float>(n) : 0.0f;
        Influence influence = tube.influence ? tube.influence(static_cast<int>(ring), angle) : tube.rings[ring].influence;
        // The shape function sees the poles as rings of their own: -1 before the first and the
        // number of rings after the last. The influence function gets the real end ring instead.
        Vec3 place = tube.shape ? tube.shape(at_end ? static_cast<int>(ring) + 1 : -1, angle, pole) : pole;
        add_vertex(mesh, tube, place, influence, tube_u(angle, tube.front_share), at_end ? 1.0f : 0.0f);
    }
    for (int j = 0; j < n; ++j) {
        int a = ring_start + j, b = ring_start + j + 1, p = first + (tube.pole_per_column ? j : 0);
        // The two ends face opposite ways, so the corner order is reversed to keep both clockwise
        // from outside.
        if (at_end) mesh->triangles.push_back({{p, b, a}});
        else mesh->triangles.push_back({{p, a, b}});
    }
}

int add_tube(BodyMesh* mesh, const Tube& tube)
{
    int first = static_cast<int>(mesh->vertices.size()), n = tube.segments;
    std::vector<float> along = tube_ring_along(tube);
    for (size_t i = 0; i < tube.rings.size(); ++i) {
        RingFrame frame = ring_frame(tube, i);
        // One vertex more than there are segments: the first and last share a place at the back
        // but need u 0 and u 1 for the seam.
        for (int j = 0; j <= n; ++j) {
            float angle = -180.0f + 360.0f * static_cast<float>(j) / static_cast<float>(n);
            Vec3 place = ring_point(tube.rings[i], frame, angle);
            if (tube.shape) place = tube.shape(static_cast<int>(i), angle, place);
            Influence influence = tube.influence ? tube.influence(static_cast<int>(i), angle) : tube.rings[i].influence;
            add_vertex(mesh, tube, place, influence, tube_u(angle, tube.front_share), along[i]);
        }
    }
    for (size_t i = 0; i + 1 < tube.rings.size(); ++i)
        for (int j = 0; j < n; ++j) {
            // a and b are neighbours on one ring, d and c the same columns on the next. With 8
            // segments and first 0, ring 1 column 2 gives a 11, b 12, d 20, c 21.
            int a = first + static_cast<int>(i) * (n + 1) + j, b = a + 1, d = a + n + 1, c = d + 1;
            mesh->triangles.push_back({{a, d, c}});
            mesh->triangles.push_back({{a, c, b}});
        }
    // Caps come after the whole grid, so ring i, column j is always at first + i * (n + 1) + j.
    if (tube.start_cap >= 0.0f) add_cap(mesh, tube, 0, first, false);
    size_t last = tube.rings.size() - 1;
    if (tube.end_cap >= 0.0f) add_cap(mesh, tube, last, first + static_cast<int>(last) * (n + 1), true);
    return first;
}

void swap_vertices(BodyMesh* mesh, int a, int b)
{
    std::swap(mesh->vertices[a], mesh->vertices[b]);
    for (MdlTriangle& triangle : mesh->triangles)
        for (int& index : triangle.v) {
            // Both cases must be one either-or choice; two separate tests would turn a into b and
            // straight back again.
            if (index == a) index = b;
            else if (index == b) index = a;
        }
}
