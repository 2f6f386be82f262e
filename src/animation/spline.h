// Key animation: natural cubic splines through the key values of one
// segment of a sorted key list, for the camera and for meshes.
//
// Key time = frame / fps, in seconds. A key list splits wherever two
// consecutive keys have the same frame (a camera cut); the spline never
// runs across a split, and at a cut time the later shot is chosen. Without
// a usable fps (0 or negative) there is no time scale, and a key list holds
// still at its first key. A time before the first key of its segment is
// fatal, like in calc_spline.
#pragma once

#include "scene/scene.h"

// The natural cubic spline (zero second derivative at both ends) through
// (x[i], y[i]), i < n, x strictly increasing, at t; y[n - 1] from x[n - 1]
// on. Fatal when two x are equal, x is not ascending or t < x[0]; 0 when n
// is below 1.
float calc_spline(const float* x, const float* y, int n, float t);
// Sets position, direction (target - position with y and z negated), roll
// and fov of the camera from scene->camera_keys at time t (seconds), each
// unless its CAMERA_LOCK_* bit is set. Key times use scene->fps.
void evaluate_camera(Camera* camera, const Scene* scene, float t);
// Poses the mesh's vertex range of vertices by its keys in scene->keys at
// time t: scale, rotation, translation, then every position (x, y, z)
// becomes (x, z, -y). Scale and position follow splines per channel; the
// keys' rotations (axis and angle, right-handed) interpolate as quaternions
// (animation/rotation_spline.h). Nothing happens for a mesh without keys
// (key_count -1). fps converts key frames to seconds.
void animate_mesh(const Scene* scene, const Mesh* mesh, Vertex* vertices, float t, float fps);
