/*
 * Turns a flat outline into a prism: a wall for each edge, a bottom cap at z = 0 and a top cap at
 * the given height. The outline is first brought into counter-clockwise order, since the walls,
 * the ear clipping and the caps all rely on it. It is cut into triangles once, and both caps use
 * the result. Walls and caps append vertices of their own, so a corner can have different texture
 * coordinates on each.
 */
#include "datakit/scene3ds/shapes.h"

#include <algorithm>
#include <cmath>

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a. For (0,0), (1,0), (0,1) it is 1.
static float cross(Point2 o, Point2 a, Point2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Works only for a counter-clockwise a, b, c, which is_ear makes sure of first. A point on an edge
// counts as inside.
static bool inside(Point2 p, Point2 a, Point2 b, Point2 c)
{
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

static bool is_ear(const std::vector<Point2>& points, const std::vector<int>& left, size_t k)
{
    size_t n = left.size();
    // Adding n before taking 1 keeps the unsigned index from wrapping at k = 0: with four corners,
    // (0 + 4 - 1) % 4 = 3.
    Point2 a = points[left[(k + n - 1) % n]], b = points[left[k]], c = points[left[(k + 1) % n]];
    // A corner that bends inwards or lies on a straight line cannot be cut off as an ear.
    if (cross(a, b, c) <= 0) return false;
    for (size_t m = 0; m < n; ++m) {
        // The ear's own corners lie on its edges and would count as inside.
        if (m == k || m == (k + 1) % n || m == (k + n - 1) % n) continue;
        if (inside(points[left[m]], a, b, c)) return false;
    }
    return true;
}

// Ear clipping of a simple counter-clockwise polygon; corners as indices.
static std::vector<Triangle> triangulate(const std::vector<Point2>& points)
{
    std::vector<int> left;
    for (size_t i = 0; i < points.size(); ++i) left.push_back(static_cast<int>(i));
    std::vector<Triangle> triangles;
    // Each pass removes one corner, so n corners give n - 2 triangles.
    while (left.size() >= 3) {
        size_t n = left.size(), k = 0;
        while (k < n && !is_ear(points, left, k)) ++k;
        if (k == n) k = 0;  // not simple after all: cut a corner anyway rather than loop
        triangles.push_back({left[(k + n - 1) % n], left[k], left[(k + 1) % n]});
        left.erase(left.begin() + static_cast<long>(k));
    }
    return triangles;
}

static void add_walls(Mesh3ds* mesh, const std::vector<Point2>& outline, float height)
{
    float around = 0.0f, perimeter = 0.0f;
    size_t n = outline.size();
    for (size_t i = 0; i < n; ++i)
        perimeter += std::hypot(outline[(i + 1) % n].x - outline[i].x, outline[(i + 1) % n].y - outline[i].y);
    for (size_t i = 0; i < n; ++i) {
        Point2 a = outline[i], b = outline[(i + 1) % n];
        // u runs once from 0 to 1 around the outline by length: on a square the walls take 0 to
        // 0.25, 0.25 to 0.5 and so on. The first corner needs both 0 and 1, which is one reason
        // walls do not share vertices.
        float u0 = around / perimeter;
        around += std::hypot(b.x - a.x, b.y - a.y);
        float u1 = around / perimeter;
        int first = static_cast<int>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {{a.x, a.y, 0}, {b.x, b.y, 0}, {b.x, b.y, height}, {a.x, a.y, height}});
        mesh->uvs.insert(mesh->uvs.end(), {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
        // With a positive height this order is counter-clockwise seen from outside.
        mesh->faces.push_back({first, first + 1, first + 2});
        mesh->faces.push_back({first, first + 2, first + 3});
    }
}

// The caps' texture is the outline's bounding square.
static void add_cap(Mesh3ds* mesh, const std::vector<Point2>& outline, const std::vector<Triangle>& triangles,
                    float z, bool up)
{
    float low_x = outline[0].x, low_y = outline[0].y, size = 0.0f;
    for (Point2 p : outline) low_x = std::fmin(low_x, p.x), low_y = std::fmin(low_y, p.y);
    // Needs the finished minimum, hence a second loop. The larger extent serves both directions,
    // so the texture is not stretched.
    for (Point2 p : outline) size = std::fmax(size, std::fmax(p.x - low_x, p.y - low_y));
    // Only when all points coincide; it avoids dividing by zero.
    if (size == 0.0f) size = 1.0f;
    int first = static_cast<int>(mesh->vertices.size());
    for (Point2 p : outline) {
        mesh->vertices.push_back({p.x, p.y, z});
        mesh->uvs.push_back({(p.x - low_x) / size, (p.y - low_y) / size});
    }
    // The triangles index the outline, so first shifts them to this cap's vertices. The bottom cap
    // swaps two corners to face down.
    for (const Triangle& t : triangles)
        mesh->faces.push_back(up ? Triangle{first + t.a, first + t.b, first + t.c}
                                 : Triangle{first + t.a, first + t.c, first + t.b});
}

// Twice the signed area: positive for a counter-clockwise polygon.
static float signed_area(const std::vector<Point2>& points)
{
    float sum = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        Point2 a = points[i], b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

Mesh3ds extrusion_mesh(const std::string& name, const std::vector<Point2>& given, float height)
{
    Mesh3ds mesh;
    mesh.name = name;
    // Too few points for an area: the caller gets a mesh with a name and no faces.
    if (given.size() < 3) return mesh;
    std::vector<Point2> outline = given;
    if (signed_area(outline) < 0) std::reverse(outline.begin(), outline.end());
    add_walls(&mesh, outline, height);
    std::vector<Triangle> triangles = triangulate(outline);
    add_cap(&mesh, outline, triangles, 0.0f, false);
    add_cap(&mesh, outline, triangles, height, true);
    return mesh;
}
