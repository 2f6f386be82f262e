// A character's surface in its rest pose: vertices bound to bones, with
// texture coordinates in its skin, and triangles clockwise seen from
// outside.
#pragma once

#include "datakit/characters/skeleton.h"
#include "datakit/mdl/mdl_file.h"

#include <functional>
#include <vector>

// Up to three bones that move a vertex, with weights that sum to 1.
struct Influence {
    Bone bone[3];
    float weight[3];
};

Influence bound(Bone bone);
// Moves with a and b, b by the share given.
Influence blend(Bone a, Bone b, float share_of_b);

// A rectangle of the skin, in pixels of the skin as the demo shows it.
struct Chart {
    int x, y, w, h;
};

struct BodyVertex {
    Vec3 rest;
    Influence influence;
    float s, t;   // skin pixels, t from the top
};

struct BodyMesh {
    std::vector<BodyVertex> vertices;
    std::vector<MdlTriangle> triangles;
};

// One cross-section of a tube: an oval around centre whose half-widths are
// front (towards the tube's reference direction), back and side; square
// from 0 (round) to 1 (boxy).
struct Ring {
    Vec3 centre;
    float front, back, side;
    Influence influence;
    float square;
};

// A surface drawn through rings. The columns run around each ring from the
// back (the texture seam, where the first and last column meet) through the
// side to the right of the reference direction, the front and the other
// side; the rings run along the chart from its bottom edge to its top edge.
struct Tube {
    std::vector<Ring> rings;
    int segments;
    Vec3 reference;           // "front" of the rings, across the tube
    Chart chart;
    float front_share;        // share of the chart's width for the front half (0.5: even)
    float start_cap;          // length of the rounded end before the first ring, < 0: open
    float end_cap;            // the same after the last ring
    bool pole_per_column;     // each cap triangle gets its own pole vertex (cleaner texture)
    // Optional: moves a vertex, given its ring, its angle (0 front, +90 the
    // side left of the reference seen from behind) and its place.
    std::function<Vec3(int ring, float angle, Vec3 place)> shape;
    // Optional: the bones of a vertex, given its ring and angle.
    std::function<Influence(int ring, float angle)> influence;
};

// How far along its chart each ring lies, 0 to 1, as add_tube maps it.
std::vector<float> tube_ring_along(const Tube& tube);
// Appends the tube; returns the index of its first vertex.
int add_tube(BodyMesh* mesh, const Tube& tube);
// Where a column angle (degrees, -180 at the back) lands across a tube's
// chart, 0 to 1, and back.
float tube_u(float angle, float front_share);
float tube_angle(float u, float front_share);
// Swaps two vertices, triangles included.
void swap_vertices(BodyMesh* mesh, int a, int b);
