// Rotation keys interpolate as unit quaternions: a spherical cubic (squad)
// through the keys, whose inner control points come from the turns to the
// neighbouring keys, weighted by the keys' spacing in time, as in 3D
// Studio's key splines with tension, continuity and bias 0. The end keys
// have no tangent of their own. Between two keys the curve turns the way
// the second key's sign says: a key taken the other way round than its
// neighbour (negative dot product) is reached the long way.
#pragma once

#include "animation/quaternion.h"

// The rotation at t of the keys q[i] at times x[i], i < n, x strictly
// increasing; q[0] before x[0] and q[n - 1] from x[n - 1] on; the identity
// when n is below 1.
Quaternion interpolate_rotation(const float* x, const Quaternion* q, int n, float t);
