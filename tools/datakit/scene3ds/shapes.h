// Meshes for authoring scenes, built around the origin in Z-up
// coordinates with texture coordinates and outward-facing triangles.
#pragma once

#include "datakit/scene3ds/scene3ds.h"

// A point of a 2D outline or of a lathe profile.
struct Point2 {
    float x, y;
};

// size: full edge lengths; every side carries the whole texture.
Mesh3ds box_mesh(const std::string& name, vec3 size);
// columns x rows quads in the XY plane facing +Z; texture 0..1 across.
Mesh3ds grid_mesh(const std::string& name, float width, float depth, int columns, int rows);
// Around the Z axis, z from -height / 2 to height / 2, closed at both ends.
Mesh3ds cylinder_mesh(const std::string& name, float radius, float height, int segments);
Mesh3ds sphere_mesh(const std::string& name, float radius, int rings, int segments);
// The ring lies in the XY plane around the Z axis.
Mesh3ds torus_mesh(const std::string& name, float ring_radius, float tube_radius, int rings, int segments);
// A profile of (radius, z) points, bottom to top, turned about the Z axis.
Mesh3ds lathe_mesh(const std::string& name, const std::vector<Point2>& profile, int segments);
// A simple polygon in the XY plane (either winding), pushed up from z 0 to
// height, with walls and both ends closed.
Mesh3ds extrusion_mesh(const std::string& name, const std::vector<Point2>& outline, float height);

// Edits.
void paint(Mesh3ds* mesh, const std::string& material);
void move_vertices(Mesh3ds* mesh, vec3 offset);
void scale_vertices(Mesh3ds* mesh, vec3 factors);
// Turns the vertices by angle (radians) about axis, counter-clockwise
// looking down the axis.
void turn_vertices(Mesh3ds* mesh, vec3 axis, float angle);
// Appends from's vertices, texture coordinates, faces and materials.
void merge_mesh(Mesh3ds* into, const Mesh3ds& from);
// Turns every face around, for meshes seen from inside.
void flip_faces(Mesh3ds* mesh);

// A sphere with one vertex per pole and no seam: every vertex lies on the
// sphere exactly once, for meshes that a program reshapes by the vertices'
// directions. Texture coordinates are a planar map across x and z.
Mesh3ds seamless_sphere_mesh(const std::string& name, float radius, int rings, int segments);
