// Operations on the vertex range of one mesh inside a vertex array: move,
// scale and rotate about the pivot, centre the pivot, recompute normals.
// Each takes the mesh and the vertex array separately, so the same mesh can
// be moved in the scene's own vertices or in the renderer's per-frame copy,
// and touches only vertices first_vertex .. first_vertex + vertex_count - 1.
#pragma once

#include "scene/scene.h"

// Adds (dx, dy, dz) to every position; normals stay as they are.
void translate_mesh(const Mesh* mesh, Vertex* vertices, float dx, float dy, float dz);
// position := (position - pivot) * s + pivot and normal := normal * s, per
// component; normals are not renormalised.
void scale_mesh(const Mesh* mesh, Vertex* vertices, float sx, float sy, float sz);
// Turns positions about the pivot and normals about the origin by -angle
// (radians) about the axis (ax, ay, az), right-handed: about (0, 0, 1) by
// +90 degrees, (1, 0, 0) goes to (0, -1, 0). Does nothing when
// |angle| < 0.001 or the axis has no length.
void rotate_mesh(const Mesh* mesh, Vertex* vertices, float ax, float ay, float az, float angle);
// pivot := the mean of the mesh's positions; a mesh without vertices keeps
// its pivot.
void center_pivot(Mesh* mesh, const Vertex* vertices);
// Every normal := the sum of (C - A) x (B - A) over the mesh's faces that
// use the vertex, with A, B, C the face's vertices v[0], v[1], v[2]: twice
// the face area, not normalised. A face index outside the mesh is fatal.
void compute_normals(const Mesh* mesh, Vertex* vertices);
