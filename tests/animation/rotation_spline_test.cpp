#include "animation/rotation_spline.h"

#include "named_case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const float DEGREE = 0.017453292f;

// Keys about z at the given times and angles (degrees); the turn about z
// the curve has at t, in degrees.
struct TurnCase : NamedCase {
    std::vector<float> times;
    std::vector<float> degrees;
    float t;
    float expected;
};

class TurnsAboutOneAxis : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnsAboutOneAxis, FollowTheKeysAlongTheSphere)
{
    const TurnCase& c = GetParam();
    std::vector<Quaternion> keys;
    for (float angle : c.degrees) keys.push_back(quaternion_from_axis_angle({0, 0, 1}, angle * DEGREE));
    const Quaternion q = interpolate_rotation(c.times.data(), keys.data(), static_cast<int>(keys.size()), c.t);
    // The x axis, turned: its direction in the xy plane is the angle.
    const vec3 x = quaternion_rotate(q, {1, 0, 0});
    EXPECT_NEAR(x.z, 0.0f, 1e-6f);
    float angle = std::atan2(x.y, x.x) / DEGREE;
    if (angle < c.expected - 180) angle += 360;
    EXPECT_NEAR(angle, c.expected, 1e-3f);
}

// Even steps keep an even speed; a key taken the other way round than the
// key before it (negative dot product) is reached the long way, as 3D
// Studio's files turn by more than half a turn between two keys.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnsAboutOneAxis,
    ::testing::Values(TurnCase{{"TwoKeysHalfway"}, {0, 2}, {0, 90}, 1.0f, 45.0f},
                      TurnCase{{"TwoKeysAQuarterOfTheWay"}, {0, 2}, {0, 90}, 0.5f, 22.5f},
                      TurnCase{{"ThreeEvenKeysKeepAnEvenSpeed"}, {0, 1, 2}, {0, 30, 60}, 0.25f, 7.5f},
                      TurnCase{{"ThreeEvenKeysSecondInterval"}, {0, 1, 2}, {0, 30, 60}, 1.5f, 45.0f},
                      TurnCase{{"OnTheMiddleKey"}, {0, 1, 3}, {0, 10, 90}, 1.0f, 10.0f},
                      TurnCase{{"TheLongWayRound"}, {0, 2}, {0, 270}, 1.0f, 135.0f},
                      TurnCase{{"BeforeTheFirstKey"}, {1, 2}, {20, 90}, 0.0f, 20.0f},
                      TurnCase{{"AfterTheLastKey"}, {1, 2}, {20, 90}, 7.0f, 90.0f},
                      TurnCase{{"OneKey"}, {3}, {40}, 9.0f, 40.0f}),
    case_name<TurnCase>);

// A neighbour on the far side of the sphere bends the curve like the same
// key on the near side: the tangents do not depend on a key's sign.
TEST(RotationSpline, TangentsIgnoreTheSignOfANeighbour)
{
    const float times[] = {0, 1, 2, 3};
    std::vector<Quaternion> keys;
    for (float angle : {0.0f, 20.0f, 70.0f, 100.0f})
        keys.push_back(quaternion_from_axis_angle({1, 2, 3}, angle * DEGREE));
    const Quaternion near = interpolate_rotation(times, keys.data(), 4, 1.4f);
    keys[3] = quaternion_scale(keys[3], -1);
    const Quaternion far = interpolate_rotation(times, keys.data(), 4, 1.4f);
    EXPECT_NEAR(std::fabs(quaternion_dot(near, far)), 1.0, 1e-9);
}

// Back and forth between quaternions and (axis, angle) keeps the sign: an
// angle above half a turn is a quaternion of negative w.
TEST(RotationSpline, AxisAndAngleKeepTheQuaternionsSign)
{
    for (float angle : {0.5f, 3.5f, 6.0f}) {
        const Quaternion q = quaternion_from_axis_angle({0, 3, 4}, angle);
        const AxisAngle back = axis_angle_of(q);
        EXPECT_NEAR(back.angle, angle, 1e-6f);
        EXPECT_NEAR(back.axis.y, 0.6f, 1e-6f);
        EXPECT_NEAR(quaternion_dot(q, quaternion_from_axis_angle(back.axis, back.angle)), 1.0, 1e-7);
    }
    EXPECT_EQ(axis_angle_of({1, 0, 0, 0}).angle, 0.0f);
}

} // namespace
