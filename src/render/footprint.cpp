#include "render/footprint.h"

#include <algorithm>
#include <cmath>

// A pixel centre is a point: shapes apart by more than this give no pixel
// to both, wherever the rasteriser snaps their corners.
static const double APART = 1.0 / 16.0;

struct Point {
    double p[3];
};

// z + w in clip space: not negative in front of the near plane.
static double near_side(const Point& q, const float m[16])
{
    return (m[2] + m[3]) * q.p[0] + (m[6] + m[7]) * q.p[1] + (m[10] + m[11]) * q.p[2] + (m[14] + m[15]);
}

static bool before(const Point& a, const Point& b) { return std::lexicographical_compare(a.p, a.p + 3, b.p, b.p + 3); }

// Where the edge a-b meets the near plane, the same whichever way round.
static Point meeting(Point a, Point b, const float m[16])
{
    if (before(b, a)) std::swap(a, b);
    const double da = near_side(a, m), db = near_side(b, m);
    const double t = da / (da - db);
    Point q;
    for (int i = 0; i < 3; ++i) q.p[i] = a.p[i] + t * (b.p[i] - a.p[i]);
    return q;
}

static bool place(Footprint* f, const Point& q, const float m[16], int width, int height)
{
    const double* p = q.p;
    const double w = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
    if (!(w > 0.0)) return false;
    const int k = f->count++;
    f->x[k] = ((m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12]) / w * 0.5 + 0.5) * width;
    f->y[k] = ((m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13]) / w * 0.5 + 0.5) * height;
    std::copy(p, p + 3, f->source[k]);
    return std::isfinite(f->x[k]) && std::isfinite(f->y[k]);
}

Footprint footprint_of(const vec3 corners[3], const float m[16], int width, int height)
{
    Footprint f = {};
    f.known = true;
    Point q[3];
    for (int i = 0; i < 3; ++i) q[i] = {{corners[i].x, corners[i].y, corners[i].z}};
    for (int i = 0; i < 3 && f.known; ++i) {
        const Point& a = q[i];
        const Point& b = q[(i + 1) % 3];
        const bool a_in = near_side(a, m) >= 0.0, b_in = near_side(b, m) >= 0.0;
        if (a_in) f.known = place(&f, a, m, width, height);
        if (f.known && a_in != b_in) f.known = place(&f, meeting(a, b, m), m, width, height);
    }
    return f;
}

static bool same_source(const Footprint* a, int i, const Footprint* b, int j)
{
    return std::equal(a->source[i], a->source[i] + 3, b->source[j]);
}

// Twice the signed area: its sign tells which side of each edge is inside.
static double winding(const Footprint* f)
{
    double sum = 0.0;
    for (int i = 0; i < f->count; ++i) {
        const int j = (i + 1) % f->count;
        sum += f->x[i] * f->y[j] - f->x[j] * f->y[i];
    }
    return sum;
}

// Whether every corner of b lies beyond the edge e of a: on its line when
// it comes from a corner of that edge, else at least APART pixels out.
static bool beyond_edge(const Footprint* a, int e, double turn, const Footprint* b)
{
    const int e1 = (e + 1) % a->count;
    const double dx = a->x[e1] - a->x[e], dy = a->y[e1] - a->y[e];
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) return false;
    const double outward = (turn > 0.0 ? -1.0 : 1.0) / length;
    for (int i = 0; i < b->count; ++i) {
        if (same_source(b, i, a, e) || same_source(b, i, a, e1)) continue;
        const double side = dx * (b->y[i] - a->y[e]) - dy * (b->x[i] - a->x[e]);
        if (side * outward < APART) return false;
    }
    return true;
}

static bool separated_by_edges_of(const Footprint* a, const Footprint* b)
{
    const double turn = winding(a);
    if (turn == 0.0) return false;
    for (int e = 0; e < a->count; ++e)
        if (beyond_edge(a, e, turn, b)) return true;
    return false;
}

bool footprints_apart(const Footprint* a, const Footprint* b)
{
    if (!a->known || !b->known) return false;
    if (a->count == 0 || b->count == 0) return true;
    return separated_by_edges_of(a, b) || separated_by_edges_of(b, a);
}
