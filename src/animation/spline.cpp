/*
 * Evaluates a natural cubic spline through a set of points at one time. Every call solves for all
 * coefficients afresh, finds the interval holding t and evaluates that interval's cubic; nothing
 * is kept between calls.
 */
#include "animation/spline.h"
#include "shell/log.h"

#include <cstddef>
#include <vector>

namespace {

// The cubic coefficients b, c, d of every interval (natural spline); the
// arrays come zeroed and hold n floats each.
void spline_coefficients(const float* x, const float* y, int n, float* b, float* c, float* d)
{
    const int m = n - 1;
    float r_prev = 0;
    for (int i = 0; i < m; ++i) {
        d[i] = x[i + 1] - x[i];
        if (d[i] == 0) fatal_error("Critical error: d[]=0 in calc_spline!\n");
        if (!(d[i] > 0)) fatal_error("Critical error: x[] not ascending in calc_spline!\n");
        float r = (y[i + 1] - y[i]) / d[i];
        c[i] = r - r_prev;
        r_prev = r;
    }
    // Zero curvature at both ends; this also overwrites the slope that the first loop left in
    // c[0].
    c[0] = 0;
    c[m] = 0;
    float q = 0;
    float e = 0;
    // Forward elimination of the tridiagonal system, solved by back substitution below. For (0,
    // 0), (1, 1), (2, 0), c[1] is -2 and b[1] is -4, so c[1] ends as 0.5 / -1 = -0.5. Two points
    // skip both loops and give a straight line.
    for (int i = 1; i < m; ++i) {
        c[i] = c[i] + q * c[i - 1];
        b[i] = 2 * (x[i - 1] - x[i + 1]) - q * e;
        e = d[i];
        q = e / b[i];
    }
    for (int i = m - 1; i >= 1; --i) c[i] = (d[i] * c[i + 1] - c[i]) / b[i];
    for (int i = 0; i < m; ++i) {
        float h = d[i];
        // Needs c[i + 1] before it is tripled, so the loop must run upwards.
        float r = c[i + 1] - c[i];
        d[i] = r / h;
        c[i] = 3 * c[i];
        b[i] = (y[i + 1] - y[i]) / h - (c[i] + r) * h;
    }
}

// The interval that holds t: the last point at or before it.
int interval_at(const float* x, int n, float t)
{
    int j = -1;
    for (int k = 0; k < n; ++k)
        if (x[k] <= t) j = k;
    if (j < 0) fatal_error("Critical error: t<x[0] in calc_spline!\n");
    return j;
}

} // namespace

float calc_spline(const float* x, const float* y, int n, float t)
{
    if (n < 1) return 0;
    std::vector<float> work(3 * static_cast<size_t>(n), 0.0f);
    float* b = work.data();
    float* c = b + n;
    float* d = c + n;
    spline_coefficients(x, y, n, b, c, d);
    const int j = interval_at(x, n, t);
    const float u = t - x[j];
    // At or after the last point b, c and d are still zero, so the result is y[n - 1]; a single
    // point works the same way.
    return ((d[j] * u + c[j]) * u + b[j]) * u + y[j];
}
