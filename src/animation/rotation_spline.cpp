#include "animation/rotation_spline.h"

namespace {

// The control points of key i: one for the curve arriving at it, one for
// the curve leaving it.
struct KeyControls {
    Quaternion arriving;
    Quaternion leaving;
};

// Key q as seen from key near: on near's side of the sphere.
Quaternion beside(Quaternion q, Quaternion near)
{
    return quaternion_dot(q, near) < 0 ? quaternion_scale(q, -1) : q;
}

KeyControls controls_of(const float* x, const Quaternion* q, int n, int i)
{
    if (i == 0 || i == n - 1) return {q[i], q[i]};
    const Quaternion from = quaternion_log(quaternion_multiply(quaternion_conjugate(beside(q[i - 1], q[i])), q[i]));
    const Quaternion to = quaternion_log(quaternion_multiply(quaternion_conjugate(q[i]), beside(q[i + 1], q[i])));
    const double before = x[i] - x[i - 1], after = x[i + 1] - x[i];
    const double mean = (before + after) / 2;
    // The tangent is the mean turn per key, scaled to each side's spacing.
    const Quaternion both = quaternion_add(from, to);
    const Quaternion tangent_in = quaternion_scale(both, 0.5 * before / mean);
    const Quaternion tangent_out = quaternion_scale(both, 0.5 * after / mean);
    const Quaternion arriving = quaternion_scale(quaternion_add(from, quaternion_scale(tangent_in, -1)), 0.5);
    const Quaternion leaving = quaternion_scale(quaternion_add(tangent_out, quaternion_scale(to, -1)), 0.5);
    return {quaternion_multiply(q[i], quaternion_exp(arriving)), quaternion_multiply(q[i], quaternion_exp(leaving))};
}

} // namespace

Quaternion interpolate_rotation(const float* x, const Quaternion* q, int n, float t)
{
    if (n < 1) return {1, 0, 0, 0};
    if (!(t > x[0])) return q[0];
    if (t >= x[n - 1]) return q[n - 1];
    int j = 0;
    while (x[j + 1] <= t) ++j;
    const double u = (static_cast<double>(t) - x[j]) / (static_cast<double>(x[j + 1]) - x[j]);
    const Quaternion outer = quaternion_slerp(q[j], q[j + 1], u);
    const Quaternion inner = quaternion_slerp(controls_of(x, q, n, j).leaving, controls_of(x, q, n, j + 1).arriving, u);
    return quaternion_slerp(outer, inner, 2 * u * (1 - u));
}
