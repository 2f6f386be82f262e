// Unit quaternions for key rotations, in double precision. A rotation by
// angle (radians, right-handed) about a unit axis n is (cos(angle / 2),
// sin(angle / 2) n); q and -q turn alike, but their sign decides which way
// an interpolation between two keys goes round.
#pragma once

#include "scene/scene.h"

struct Quaternion {
    double w, x, y, z;
};

struct AxisAngle {
    vec3 axis;    // unit length; (0, 0, 1) for no turn
    float angle;  // radians, 0 to 2 pi
};

// The identity for an axis shorter than 1e-8, whatever the angle.
Quaternion quaternion_from_axis_angle(vec3 axis, double angle);
// angle 2 atan2(|v|, w) in [0, 2 pi], so that the quaternion's sign survives
// the trip back through quaternion_from_axis_angle.
AxisAngle axis_angle_of(Quaternion q);
// a * b turns by b first, then by a.
Quaternion quaternion_multiply(Quaternion a, Quaternion b);
Quaternion quaternion_conjugate(Quaternion q);
double quaternion_dot(Quaternion a, Quaternion b);
// Componentwise, as four-vectors.
Quaternion quaternion_add(Quaternion a, Quaternion b);
Quaternion quaternion_scale(Quaternion q, double s);
// The logarithm of a unit quaternion, (0, theta n), and its inverse.
Quaternion quaternion_log(Quaternion q);
Quaternion quaternion_exp(Quaternion q);
// Along the great arc from a to b as they are given, the long way round when
// their dot product is negative; u from 0 (a) to 1 (b).
Quaternion quaternion_slerp(Quaternion a, Quaternion b, double u);
// v turned by q.
vec3 quaternion_rotate(Quaternion q, vec3 v);
