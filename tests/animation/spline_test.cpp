/*
 * Checks calc_spline, which gives the value at time t of a natural cubic spline through n points.
 * A table holds small curves that can be worked out by hand, and uneven keys are compared with
 * reference_spline, a second solution in double precision. The remaining tests cover an empty
 * curve and the inputs that end the program: a time before the first key, and keys that are equal
 * or out of order.
 */
#include "animation/spline.h"

#include "named_case.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SplineCase : NamedCase {
    std::vector<float> x;
    std::vector<float> y;
    float t;
    float expected;
};

class SplineValues : public ::testing::TestWithParam<SplineCase> {};

// By hand, 15u - 5u^3 at u = 0.5 is 7.5 - 0.625 = 6.875. Past the last key the expected value is
// that key's own; the curve is not carried on.
TEST_P(SplineValues, MatchesTheNaturalSpline)
{
    const SplineCase& c = GetParam();
    EXPECT_FLOAT_EQ(calc_spline(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), c.t),
                    c.expected);
}

// The three-point curve is 15u - 5u^3 on its first interval.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplineValues,
    ::testing::Values(SplineCase{{"ThreePointsInside"}, {0, 1, 2}, {0, 10, 0}, 0.5f, 6.875f},
                      SplineCase{{"ThreePointsSecondInterval"}, {0, 1, 2}, {0, 10, 0}, 1.5f, 6.875f},
                      SplineCase{{"ThreePointsAtTheLastKey"}, {0, 1, 2}, {0, 10, 0}, 2.0f, 0.0f},
                      SplineCase{{"ThreePointsBeyondTheLastKey"}, {0, 1, 2}, {0, 10, 0}, 5.0f, 0.0f},
                      SplineCase{{"ThreePointsOnAKey"}, {0, 1, 2}, {0, 10, 0}, 1.0f, 10.0f},
                      SplineCase{{"TwoPointsAreALine"}, {1, 3}, {4, 8}, 2.5f, 7.0f},
                      SplineCase{{"TwoPointsHoldTheLastValue"}, {1, 3}, {4, 8}, 9.0f, 8.0f},
                      SplineCase{{"OnePointIsConstant"}, {2}, {7}, 100.0f, 7.0f},
                      SplineCase{{"OnePointAtItsTime"}, {2}, {7}, 2.0f, 7.0f}),
    case_name<SplineCase>);

// Natural cubic spline through uneven points, by the textbook tridiagonal
// system in double precision.
double reference_spline(const std::vector<double>& x, const std::vector<double>& y, double t)
{
    // Needs at least two points, as n - 2 would wrap round below that, and strictly ascending x,
    // as the steps h are divisors.
    const size_t n = x.size();
    // m holds the second derivative at each point. Both ends stay 0, which is what makes the
    // spline natural.
    std::vector<double> h(n - 1), m(n, 0.0), diag(n, 0.0), rhs(n, 0.0);
    for (size_t i = 0; i + 1 < n; ++i) h[i] = x[i + 1] - x[i];
    for (size_t i = 1; i + 1 < n; ++i) {
        diag[i] = 2 * (h[i - 1] + h[i]);
        rhs[i] = 6 * ((y[i + 1] - y[i]) / h[i] - (y[i] - y[i - 1]) / h[i - 1]);
    }
    // Forward elimination over the inner points; the first needs none because m[0] is 0. For y =
    // 0, 10, 0 at x = 0, 1, 2 there is one row, 4 * m[1] = -120, so m[1] is -30.
    for (size_t i = 2; i + 1 < n; ++i) {
        double f = h[i - 1] / diag[i - 1];
        diag[i] -= f * h[i - 1];
        rhs[i] -= f * rhs[i - 1];
    }
    for (size_t i = n - 2; i >= 1; --i) m[i] = (rhs[i] - h[i] * m[i + 1]) / diag[i];
    // Ends on the interval holding t, at most the last one. A t outside the keys would be
    // extrapolated, unlike in calc_spline, so compare only times between them.
    size_t j = 0;
    while (j + 2 < n && x[j + 1] <= t) ++j;
    double a = x[j + 1] - t, b = t - x[j];
    return (m[j] * a * a * a + m[j + 1] * b * b * b) / (6 * h[j]) +
           (y[j] / h[j] - m[j] * h[j] / 6) * a + (y[j + 1] / h[j] - m[j + 1] * h[j] / 6) * b;
}

TEST(CalcSpline, UnevenKeysFollowTheNaturalSpline)
{
    const std::vector<float> x = {0.0f, 0.4f, 1.5f, 1.75f, 3.0f};
    const std::vector<float> y = {2.0f, -1.0f, 4.0f, 3.5f, -2.0f};
    const std::vector<double> xd(x.begin(), x.end()), yd(y.begin(), y.end());
    // These times fall in all four intervals, the narrow one from 1.5 to 1.75 included.
    for (float t : {0.1f, 0.39f, 0.9f, 1.6f, 2.2f, 2.99f}) {
        EXPECT_NEAR(calc_spline(x.data(), y.data(), 5, t), reference_spline(xd, yd, t), 1e-4)
            << "t = " << t;
    }
}

TEST(CalcSpline, NoPointsGiveZero)
{
    EXPECT_EQ(calc_spline(nullptr, nullptr, 0, 1.0f), 0.0f);
}

TEST(CalcSplineDeathTest, TimeBeforeTheFirstKeyIsFatal)
{
    const float x[] = {1, 2};
    const float y[] = {0, 1};
    EXPECT_EXIT(calc_spline(x, y, 2, 0.5f), ::testing::ExitedWithCode(1),
                "Critical error: t<x\\[0\\] in calc_spline!");
    // With a count of 1 only the first key is used, and a time before it is still refused.
    EXPECT_EXIT(calc_spline(x, y, 1, -1.0f), ::testing::ExitedWithCode(1),
                "Critical error: t<x\\[0\\] in calc_spline!");
}

TEST(CalcSplineDeathTest, TwoKeysAtOneTimeAreFatal)
{
    const float x[] = {0, 1, 1, 2};
    const float y[] = {0, 1, 2, 3};
    // t lies in the sound first interval, yet the equal keys further on still end the program.
    EXPECT_EXIT(calc_spline(x, y, 4, 0.5f), ::testing::ExitedWithCode(1),
                "Critical error: d\\[\\]=0 in calc_spline!");
}

TEST(CalcSplineDeathTest, KeysOutOfOrderAreFatal)
{
    // The step back from 2 to 1 comes after the interval holding t = 0.5, so here too the order is
    // checked beyond the part being evaluated.
    const float x[] = {0, 2, 1};
    const float y[] = {0, 1, 2};
    EXPECT_EXIT(calc_spline(x, y, 3, 0.5f), ::testing::ExitedWithCode(1),
                "Critical error: x\\[\\] not ascending in calc_spline!");
}

} // namespace
