/*
 * Does the quaternion arithmetic behind key rotations: conversion to and from axis and angle,
 * products, logarithm and exponential, and interpolation along a great arc. The functions keep no
 * state and do not renormalise, so the rotation functions depend on callers passing unit
 * quaternions. Signs are carried through rather than made positive, because the sign decides which
 * way round an interpolation goes.
 */
#include "animation/quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const double AXIS_EPSILON = 1e-8;
// Serves both ends of quaternion_slerp: how near the cosine is to -1, and how small the sine may
// get before dividing by it.
const double ARC_EPSILON = 1e-9;

double length_of(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// A quaternion at right angles to q in four dimensions: the way half round
// from q to -q.
Quaternion perpendicular(Quaternion q) { return {-q.x, q.w, -q.z, q.y}; }

} // namespace

Quaternion quaternion_from_axis_angle(vec3 axis, double angle)
{
    const double length = length_of(axis.x, axis.y, axis.z);
    // The negated test sends a NaN length to the identity too.
    if (!(length >= AXIS_EPSILON)) return {1, 0, 0, 0};
    const double s = std::sin(angle / 2) / length;
    return {std::cos(angle / 2), s * axis.x, s * axis.y, s * axis.z};
}

AxisAngle axis_angle_of(Quaternion q)
{
    const double length = length_of(q.x, q.y, q.z);
    // length is not negative, so atan2 gives 0 to pi and the angle runs to 2 pi: (-1, 0, 0, 0)
    // yields 2 pi, and converting back gives cos(pi) = -1 again.
    const float angle = static_cast<float>(2 * std::atan2(length, q.w));
    if (!(length > 0)) return {{0, 0, 1}, angle};
    return {{static_cast<float>(q.x / length), static_cast<float>(q.y / length), static_cast<float>(q.z / length)},
            angle};
}

// The order of a and b matters, as the cross terms change sign when they are swapped.
Quaternion quaternion_multiply(Quaternion a, Quaternion b)
{
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z, a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x};
}

// Equals the inverse only for a unit quaternion.
Quaternion quaternion_conjugate(Quaternion q) { return {q.w, -q.x, -q.y, -q.z}; }

double quaternion_dot(Quaternion a, Quaternion b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

Quaternion quaternion_add(Quaternion a, Quaternion b) { return {a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z}; }

Quaternion quaternion_scale(Quaternion q, double s) { return {q.w * s, q.x * s, q.y * s, q.z * s}; }

Quaternion quaternion_log(Quaternion q)
{
    const double length = length_of(q.x, q.y, q.z);
    // Without a vector part there is no axis to scale, so even (-1, 0, 0, 0) gives zero.
    if (!(length > 0)) return {0, 0, 0, 0};
    // theta is half the turning angle divided by length, which makes the vector part the unit axis
    // times the half angle.
    const double theta = std::atan2(length, q.w) / length;
    return {0, q.x * theta, q.y * theta, q.z * theta};
}

Quaternion quaternion_exp(Quaternion q)
{
    const double theta = length_of(q.x, q.y, q.z);
    // Avoids 0 / 0 in the next step; the limit is the identity.
    if (!(theta > 0)) return {1, 0, 0, 0};
    const double s = std::sin(theta) / theta;
    return {std::cos(theta), q.x * s, q.y * s, q.z * s};
}

Quaternion quaternion_slerp(Quaternion a, Quaternion b, double u)
{
    // Rounding can push the dot product of unit quaternions just past 1, where acos would return
    // NaN.
    const double cosine = std::clamp(quaternion_dot(a, b), -1.0, 1.0);
    if (cosine < -1 + ARC_EPSILON) {
        // Opposite ends: any great half circle leads from a to b.
        const double half = u * std::numbers::pi;
        // At u = 0.5 this is the perpendicular, at u = 1 it is -a, which is b here.
        return quaternion_add(quaternion_scale(a, std::cos(half)), quaternion_scale(perpendicular(a), std::sin(half)));
    }
    const double omega = std::acos(cosine);
    const double s = std::sin(omega);
    // Opposite ends have returned above, so a tiny sine means that a and b almost coincide; a
    // straight blend replaces the division by it.
    if (s < ARC_EPSILON) return quaternion_add(quaternion_scale(a, 1 - u), quaternion_scale(b, u));
    const double from_a = std::sin((1 - u) * omega) / s, to_b = std::sin(u * omega) / s;
    return quaternion_add(quaternion_scale(a, from_a), quaternion_scale(b, to_b));
}

// Computes q p q*, with v as the vector part of p. A q that is not of unit length would also scale
// v by its squared length.
vec3 quaternion_rotate(Quaternion q, vec3 v)
{
    const Quaternion p = {0, v.x, v.y, v.z};
    const Quaternion r = quaternion_multiply(quaternion_multiply(q, p), quaternion_conjugate(q));
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z)};
}
