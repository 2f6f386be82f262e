/*
 * Builds vertices, texture coordinates and triangles for simple solids. The cylinder, sphere and
 * torus are profiles handed to lathe_mesh, which lays them out as a sheet of vertices; the box and
 * the grid lay out sheets of their own, and add_sheet_faces turns them all into triangles. The
 * seamless sphere shares its vertices around each ring and lists its faces itself. Vertices must
 * be added before the faces that use them, because add_face reads the corners' positions.
 */
#include "datakit/scene3ds/shapes.h"

#include <cmath>

static const float TWO_PI = 6.28318530718f;

static Mesh3ds named_mesh(const std::string& name)
{
    Mesh3ds mesh;
    mesh.name = name;
    return mesh;
}

static void add_vertex(Mesh3ds* mesh, vec3 position, float u, float v)
{
    mesh->vertices.push_back(position);
    mesh->uvs.push_back({u, v});
}

// Compares exactly, without a tolerance, so points meant to coincide must be computed to equal
// values; the seam and pole cases below see to that.
static bool same(vec3 a, vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A triangle with two corners in one place has no area and is left out.
static void add_face(Mesh3ds* mesh, int a, int b, int c)
{
    const std::vector<vec3>& v = mesh->vertices;
    if (same(v[a], v[b]) || same(v[b], v[c]) || same(v[a], v[c])) return;
    mesh->faces.push_back({a, b, c});
}

// The quads of a sheet of (columns + 1) x (rows + 1) vertices starting at
// first, row by row; the front is where columns x rows turns counter-clockwise.
static void add_sheet_faces(Mesh3ds* mesh, int first, int columns, int rows)
{
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // With 2 columns a row has 3 vertices, so for first 0, j 1 and i 0 the corners are p00
            // = 3, p10 = 4, p01 = 6 and p11 = 7.
            int p00 = first + j * (columns + 1) + i, p10 = p00 + 1;
            int p01 = p00 + columns + 1, p11 = p01 + 1;
            add_face(mesh, p00, p10, p11);
            add_face(mesh, p00, p11, p01);
        }
}

Mesh3ds box_mesh(const std::string& name, vec3 size)
{
    struct Side {
        vec3 corner, edge_u, edge_v;
    };
    // Corners and edges are in half sizes, so an edge of 2 spans the box. On each side edge_u
    // cross edge_v points outward, which makes the faces front outward: the first gives {0, 2, 0}
    // x {0, 0, 2} = {4, 0, 0}, along +X.
    static const Side sides[6] = {
        {{1, -1, -1}, {0, 2, 0}, {0, 0, 2}},  {{-1, 1, -1}, {0, -2, 0}, {0, 0, 2}},
        {{1, 1, -1}, {-2, 0, 0}, {0, 0, 2}},  {{-1, -1, -1}, {2, 0, 0}, {0, 0, 2}},
        {{-1, -1, 1}, {2, 0, 0}, {0, 2, 0}},  {{-1, 1, -1}, {2, 0, 0}, {0, -2, 0}},
    };
    Mesh3ds mesh = named_mesh(name);
    vec3 half = {size.x / 2, size.y / 2, size.z / 2};
    for (const Side& side : sides) {
        // Each side gets four vertices of its own, 24 in all, so that a corner can have different
        // texture coordinates on each of its three sides.
        int first = static_cast<int>(mesh.vertices.size());
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= 1; ++i) {
                float u = static_cast<float>(i), v = static_cast<float>(j);
                vec3 p = {side.corner.x + u * side.edge_u.x + v * side.edge_v.x,
                          side.corner.y + u * side.edge_u.y + v * side.edge_v.y,
                          side.corner.z + u * side.edge_u.z + v * side.edge_v.z};
                add_vertex(&mesh, {p.x * half.x, p.y * half.y, p.z * half.z}, u, v);
            }
        add_sheet_faces(&mesh, first, 1, 1);
    }
    return mesh;
}

// Both columns and rows must be at least 1, as they are divisors here.
Mesh3ds grid_mesh(const std::string& name, float width, float depth, int columns, int rows)
{
    Mesh3ds mesh = named_mesh(name);
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(columns);
            float v = static_cast<float>(j) / static_cast<float>(rows);
            add_vertex(&mesh, {(u - 0.5f) * width, (v - 0.5f) * depth, 0.0f}, u, v);
        }
    add_sheet_faces(&mesh, 0, columns, rows);
    return mesh;
}

// Texture v runs along the profile by length.
static std::vector<float> profile_lengths(const std::vector<Point2>& profile)
{
    // Points (0, 0), (3, 4) and (3, 9) lie at lengths 0, 5 and 10, which become 0, 0.5 and 1.
    std::vector<float> at(profile.size(), 0.0f);
    for (size_t k = 1; k < profile.size(); ++k)
        at[k] = at[k - 1] + std::hypot(profile[k].x - profile[k - 1].x, profile[k].y - profile[k - 1].y);
    // A profile without points or without length is divided by 1, which avoids a division by zero.
    float total = at.empty() || at.back() == 0.0f ? 1.0f : at.back();
    for (float& length : at) length /= total;
    return at;
}

Mesh3ds lathe_mesh(const std::string& name, const std::vector<Point2>& profile, int segments)
{
    Mesh3ds mesh = named_mesh(name);
    std::vector<float> v = profile_lengths(profile);
    // Each profile point gives a row of segments + 1 vertices. The last lies where the first does
    // but has u 1 instead of 0, so the texture does not run backwards across the closing quad.
    for (size_t k = 0; k < profile.size(); ++k)
        for (int i = 0; i <= segments; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(segments);
            float angle = i == segments ? 0.0f : u * TWO_PI;  // the seam closes exactly
            add_vertex(&mesh, {profile[k].x * std::cos(angle), profile[k].x * std::sin(angle), profile[k].y}, u,
                       v[k]);
        }
    // Columns run counter-clockwise around Z and rows follow the profile, so a profile going up on
    // the outside faces outward. A point of radius 0 puts its whole row in one place, and add_face
    // then keeps one triangle of each quad there.
    add_sheet_faces(&mesh, 0, segments, static_cast<int>(profile.size()) - 1);
    return mesh;
}

// The rim points repeat so that the caps get their own flat vertices.
Mesh3ds cylinder_mesh(const std::string& name, float radius, float height, int segments)
{
    float h = height / 2;
    // The strips between equal points have no area and add no faces. With 16 segments that leaves
    // 16 triangles for the bottom, 32 for the wall and 16 for the top.
    return lathe_mesh(name, {{0, -h}, {radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0, h}}, segments);
}

Mesh3ds sphere_mesh(const std::string& name, float radius, int rings, int segments)
{
    std::vector<Point2> profile;
    for (int j = 0; j <= rings; ++j) {
        float angle = static_cast<float>(j) / static_cast<float>(rings) * TWO_PI / 2;
        // Starts at the bottom pole, z = -radius. The radius at both poles is set to 0 outright,
        // because the sine of a rounded pi is not exactly 0 and the pole's vertices would not
        // coincide.
        profile.push_back({j == 0 || j == rings ? 0.0f : radius * std::sin(angle), -radius * std::cos(angle)});
    }
    return lathe_mesh(name, profile, segments);
}

Mesh3ds torus_mesh(const std::string& name, float ring_radius, float tube_radius, int rings, int segments)
{
    std::vector<Point2> profile;
    for (int j = 0; j <= segments; ++j) {
        // The tube starts at its outer edge and rises first, which turns the faces outward. Its
        // last point reuses angle 0 to meet the first exactly.
        float angle = j == segments ? 0.0f : static_cast<float>(j) / static_cast<float>(segments) * TWO_PI;
        profile.push_back({ring_radius + tube_radius * std::cos(angle), tube_radius * std::sin(angle)});
    }
    // Here rings counts the steps around the Z axis, so it goes where lathe_mesh takes its
    // segments.
    return lathe_mesh(name, profile, rings);
}

// Vertex 0 is the bottom pole, followed by rings - 1 rings of segments vertices and then the top
// pole: 4 rings and 8 segments give 26 vertices, with top at 25. There must be at least 2 rings,
// since the pole fans need a ring between them.
Mesh3ds seamless_sphere_mesh(const std::string& name, float radius, int rings, int segments)
{
    Mesh3ds mesh = named_mesh(name);
    auto add_point = [&](float x, float y, float z) {
        add_vertex(&mesh, {x * radius, y * radius, z * radius}, (x + 1) / 2, (z + 1) / 2);
    };
    add_point(0, 0, -1);
    for (int j = 1; j < rings; ++j) {
        float polar = static_cast<float>(j) / static_cast<float>(rings) * TWO_PI / 2;
        for (int i = 0; i < segments; ++i) {
            float around = static_cast<float>(i) / static_cast<float>(segments) * TWO_PI;
            add_point(std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around), -std::cos(polar));
        }
    }
    add_point(0, 0, 1);
    const int top = static_cast<int>(mesh.vertices.size()) - 1;
    // Rings count from 1, and i wraps around to close the ring: with 8 segments, ring_vertex(2, 8)
    // is 1 + 8 + 0 = 9, the first vertex of the second ring.
    auto ring_vertex = [&](int j, int i) { return 1 + (j - 1) * segments + (i % segments); };
    for (int i = 0; i < segments; ++i) {
        // The bottom fan runs against the ring's order and the top fan along it, so that both are
        // counter-clockwise seen from outside.
        add_face(&mesh, 0, ring_vertex(1, i + 1), ring_vertex(1, i));
        add_face(&mesh, top, ring_vertex(rings - 1, i), ring_vertex(rings - 1, i + 1));
        for (int j = 1; j < rings - 1; ++j) {
            add_face(&mesh, ring_vertex(j, i), ring_vertex(j, i + 1), ring_vertex(j + 1, i + 1));
            add_face(&mesh, ring_vertex(j, i), ring_vertex(j + 1, i + 1), ring_vertex(j + 1, i));
        }
    }
    return mesh;
}
