// A vector compared component by component.
#pragma once

#include "scene/scene.h"

#include <gtest/gtest.h>

inline void expect_vec(vec3 actual, vec3 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
