// The arc cosine of a cosine that rounding may have pushed past 1.
#pragma once

#include <algorithm>
#include <cmath>

inline double clamped_acos(double x)
{
    return std::acos(std::clamp(x, -1.0, 1.0));
}
