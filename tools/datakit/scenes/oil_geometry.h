// Small helpers for rooms built directly in the renderer's axes (Y up):
// meshes written without key tracks keep their positions as they are, so
// what is built here is where the demo draws it.
#pragma once

#include "datakit/scene3ds/scene3ds.h"

// A parallelogram from corner along edge_u and edge_v; its front faces
// edge_u x edge_v. The texture repeats every tile units along both edges.
void add_quad(Mesh3ds* mesh, vec3 corner, vec3 edge_u, vec3 edge_v, float tile, const std::string& material);
// The same cut into columns x rows cells, so that vertex lighting has
// corners to work with across a large surface.
void add_sheet(Mesh3ds* mesh, vec3 corner, vec3 edge_u, vec3 edge_v, int columns, int rows, float tile,
               const std::string& material);
// Every vertex from the file's axes (Z up) to the renderer's, for shapes
// built around the Z axis; a rotation, so the faces keep their fronts.
void stand_up(Mesh3ds* mesh);
void move_by(Mesh3ds* mesh, vec3 offset);
// A box between two corners with its faces outward (inward when inside).
void add_block(Mesh3ds* mesh, vec3 low, vec3 high, float tile, const std::string& material, bool inside = false);
// The file's axes (Z up) of a point given in the renderer's axes: lights
// and camera keys are written this way.
vec3 file_point(vec3 p);
// The target to key for a camera at eye that should look at look: the
// renderer tilts the view by twice the key's elevation, so the keyed
// target is aimed at half the tilt (in tangent terms) instead.
vec3 keyed_target(vec3 eye, vec3 look);
