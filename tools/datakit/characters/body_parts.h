// Parts that several characters share: arms, hands, legs and feet, built
// along the bones of the rest pose.
#pragma once

#include "datakit/characters/character.h"

// A cross-section along a limb: where (0 at its first joint, 1 at the
// next), its half-widths and how it moves.
struct LimbRing {
    float at;
    float front, back, side;
    Influence influence;
};

// Rings along a chain of points; "at" counts links (1.5: halfway along
// the second) and carries on straight beyond both ends.
std::vector<Ring> rings_along(const std::vector<Vec3>& chain, const std::vector<LimbRing>& profile, float square);

// A closed tube of the given rings: fills in the fields every part shares.
Tube tube_of(std::vector<Ring> rings, int segments, Vec3 reference, Chart chart);

// The bone of that side for a left bone; bones of the middle stay.
Bone side_bone(Side side, Bone left_bone);

// The bones of a skirt's vertices: each ring moves with the pelvis by its
// share and otherwise with the leg of its side (both legs at the front and
// back); rings up to last_shin_ring follow the shins, the others the thighs.
std::function<Influence(int ring, float angle)> skirt_influence(std::vector<float> pelvis_share, int last_shin_ring);

// A tube along an arm (first L_UPPER_ARM) or a leg (first L_THIGH) of a
// side, open at both ends; the profile names left bones and "at" runs from
// 0 at the first joint to 2 at the wrist or ankle.
Tube limb_tube(const Skeleton& skeleton, Side side, Bone first, const std::vector<LimbRing>& profile, int segments,
               Chart chart);

struct HandShape {
    float length;      // wrist to fingertips
    float width;       // across the knuckles
    float thickness;
    int segments;
    bool pole_per_column;
    bool index_finger; // the index finger apart from the other three
};

struct HandCharts {
    Chart palm, thumb, index;
};

// The mitten of fingers and palm, from the wrist.
Tube palm_tube(const Skeleton& skeleton, Side side, const HandShape& shape, Chart chart);
// The mitten with a thumb (and an index finger); returns the vertex at the
// tip of the index finger, or of the mitten without one.
int add_hand(BodyMesh* mesh, const Skeleton& skeleton, Side side, const HandShape& shape, const HandCharts& charts);

struct FootShape {
    float length, width, height;
    int segments;
};
void add_foot(BodyMesh* mesh, const Skeleton& skeleton, Side side, const FootShape& shape, Chart chart);
