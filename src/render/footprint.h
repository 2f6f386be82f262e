// Where a triangle lands in the window, for the face batch to tell whether
// two faces can share a pixel.
#pragma once

#include "scene/scene.h"

enum { FOOTPRINT_MAX_CORNERS = 4 };

// The part of a triangle that survives the near plane, in window pixels,
// corners in order around it; beside each, the view-space point it comes
// from (an own corner, or where an edge meets the near plane, worked out
// the same way for both faces that share the edge). Not known when the
// projection puts a surviving point at or behind the eye.
struct Footprint {
    bool known;
    int count;
    double x[FOOTPRINT_MAX_CORNERS], y[FOOTPRINT_MAX_CORNERS];
    double source[FOOTPRINT_MAX_CORNERS][3];
};

// The footprint of a triangle of view-space corners through the projection
// m onto a viewport of width x height pixels.
Footprint footprint_of(const vec3 corners[3], const float m[16], int width, int height);
// True when no point lies inside both (closer than a small margin), so the
// rasteriser gives no pixel to both; points from the same source count as
// the same point.
bool footprints_apart(const Footprint* a, const Footprint* b);
