// The fixed table of unit directions that packed vertices name by index:
// 162 directions spread evenly over the sphere (the corners of an
// icosahedron whose faces are split twice, pushed out onto the sphere).
#pragma once

#include "datakit/mdl/vector_math.h"

#include <vector>

enum { NORMAL_DIRECTION_COUNT = 162 };

const std::vector<Vec3>& normal_directions();
// The index of the table direction closest to a direction (any length;
// the zero vector gets 0).
int nearest_normal(Vec3 direction);
