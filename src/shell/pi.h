// Pi, the one value every angle in the demo is measured with, in the two
// precisions the code computes in.
#pragma once

inline constexpr double PI_DOUBLE = 3.1415926536;
inline constexpr float PI = static_cast<float>(PI_DOUBLE);
inline constexpr float HALF_PI = PI / 2.0f;
