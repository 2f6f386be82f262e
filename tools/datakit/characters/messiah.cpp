// The messiah: a tall figure in a long dark robe, its face deep in a hood.
#include "datakit/characters/body_parts.h"
#include "datakit/characters/character.h"
#include "datakit/characters/messiah_skin.h"

#include <algorithm>
#include <cmath>

static const Figure messiah_figure = {
    56.5f, 49.6f, 47.4f, 44.8f,   // top, head, neck, shoulder
    40.0f, 34.0f, 29.0f,          // chest, waist, hip
    15.5f, 2.4f,                  // knee, ankle
    6.2f, 3.0f, 11.0f,            // shoulder and hip half-widths, arm spread
    10.5f, 9.2f, 5.6f,            // upper arm, forearm, hand
    7.0f,                         // foot
};

static Tube skirt_tube()
{
    // The top ring has the same height, centre and half-widths as the bodice's lowest, and both
    // tubes have 12 segments, so the two meet at the waistline without a step.
    std::vector<Ring> rings = {
        {{-0.4f, 0, 0.9f}, 6.4f, 7.6f, 8.4f, {}, 0.0f},
        {{-0.2f, 0, 8.0f}, 5.5f, 6.4f, 7.6f, {}, 0.0f},
        {{0.0f, 0, 15.0f}, 4.7f, 5.3f, 6.7f, {}, 0.0f},
        {{0.0f, 0, 22.0f}, 4.1f, 4.7f, 6.1f, {}, 0.1f},
        {{0.0f, 0, 28.8f}, 3.9f, 4.4f, 5.8f, {}, 0.2f},
    };
    Tube tube = tube_of(rings, 12, {1, 0, 0}, messiah_charts.skirt);
    // One share per ring. Rings 0 and 1, at z = 0.9 and 8, lie below the knee at 15.5 and follow
    // the shins; the rest follow the thighs. The last share of 1.0 matches the bodice's lowest
    // ring, bound to the pelvis, so the seam stays closed in motion.
    tube.influence = skirt_influence({0.1f, 0.2f, 0.35f, 0.6f, 1.0f}, 1);
    return tube;
}

static Tube bodice_tube()
{
    std::vector<Ring> rings = {
        {{0.0f, 0, 28.8f}, 3.9f, 4.4f, 5.8f, bound(PELVIS), 0.2f},
        {{0.1f, 0, 33.6f}, 3.4f, 3.5f, 5.0f, blend(PELVIS, WAIST, 0.7f), 0.2f},
        {{0.3f, 0, 39.0f}, 4.1f, 3.9f, 6.0f, blend(WAIST, CHEST, 0.7f), 0.3f},
        {{0.0f, 0, 46.6f}, 2.5f, 2.8f, 4.6f, bound(CHEST), 0.2f},
    };
    Tube tube = tube_of(rings, 12, {1, 0, 0}, messiah_charts.bodice);
    tube.end_cap = 0.8f;
    tube.pole_per_column = true;
    return tube;
}

// The hood and the face deep inside it: the front columns sink in, the
// rim around them stands out.
static Vec3 hood_shape(int ring, float angle, Vec3 place)
{
    // Depth by ring, where a negative value pushes forwards: ring 4 forms the hood's overhang
    // above the face.
    static const float sink[] = {0.0f, 1.2f, 2.0f, 2.3f, -0.5f, 0.0f, 0.0f};
    if (ring < 0 || ring > 5) return place;
    float a = std::fabs(angle);
    // Up to 20 degrees ring 2 sinks by 0.6 of its depth, 1.2, while the columns beside it sink
    // 1.9, so the middle of the face stands out there.
    float depth = a < 20.0f ? sink[ring] * (ring == 2 ? 0.6f : 1.0f) : a < 45.0f ? sink[ring] * 0.95f : 0.0f;
    // Starts at 45 degrees, where the sinking ends, so a vertex gets one or the other. On ring 3,
    // a vertex at 30 degrees goes back 2.185 and one at 60 comes forward 1.2.
    float rim = a >= 45.0f && a < 75.0f && ring >= 1 && ring <= 4 ? 1.2f : 0.0f;
    return place + Vec3{rim - depth, 0.0f, 0.0f};
}

static Tube hood_tube()
{
    std::vector<Ring> rings = {
        {{-0.2f, 0, 46.0f}, 3.8f, 4.6f, 5.0f, blend(CHEST, NECK, 0.6f), 0.2f},
        {{0.2f, 0, 48.4f}, 3.9f, 4.2f, 4.2f, blend(NECK, HEAD, 0.6f), 0.0f},
        {{0.3f, 0, 50.6f}, 4.2f, 4.3f, 3.9f, bound(HEAD), 0.0f},
        {{0.3f, 0, 52.8f}, 4.3f, 4.3f, 3.8f, bound(HEAD), 0.0f},
        {{0.1f, 0, 54.9f}, 3.7f, 4.1f, 3.4f, bound(HEAD), 0.0f},
        {{-0.7f, 0, 56.4f}, 2.0f, 2.8f, 2.1f, bound(HEAD), 0.0f},
    };
    Tube tube = tube_of(rings, 12, {1, 0, 0}, messiah_charts.head);
    // Has to match the share used when the hood is painted, or the face would drift off the sunken
    // columns.
    tube.front_share = MESSIAH_HEAD_FRONT_SHARE;
    tube.end_cap = 0.7f;
    tube.pole_per_column = true;
    tube.shape = hood_shape;
    return tube;
}

static const std::vector<LimbRing> sleeve_profile = {
    {0.0f, 2.1f, 2.2f, 2.2f, blend(CHEST, L_UPPER_ARM, 0.6f)},
    {0.4f, 2.1f, 2.2f, 2.0f, bound(L_UPPER_ARM)},
    {1.0f, 2.0f, 2.1f, 1.9f, blend(L_UPPER_ARM, L_FOREARM, 0.5f)},
    {1.5f, 2.3f, 2.5f, 2.3f, bound(L_FOREARM)},
    {1.96f, 3.0f, 3.4f, 3.0f, bound(L_FOREARM)},
};

static Tube sleeve_tube(const Skeleton& skeleton, Side side)
{
    Tube tube = limb_tube(skeleton, side, L_UPPER_ARM, sleeve_profile, 7,
                          side == LEFT ? messiah_charts.sleeve_left : messiah_charts.sleeve_right);
    // Zero closes the mouth with a flat cap level with the last ring; the hand passes through it.
    tube.end_cap = 0.0f;
    tube.pole_per_column = true;
    return tube;
}

// The last flag gives this hand a separate index finger, whose tip make_messiah needs.
static const HandShape messiah_hand = {5.6f, 2.3f, 1.0f, 6, true, true};
static const FootShape messiah_foot = {7.2f, 2.6f, 2.4f, 4};

// A short cape that falls round over the shoulders (the bodice under it
// runs straight from the chest to the neck).
static Tube mantle_tube()
{
    // Every ring is bound to the chest, so the cape moves as one rigid piece and does not bend
    // with the arms. Its lowest ring is 8.3 to the side against the bodice's widest 6.0, which
    // keeps it outside.
    std::vector<Ring> rings = {
        {{-0.6f, 0, 41.0f}, 4.9f, 5.2f, 8.3f, bound(CHEST), 0.1f},
        {{-0.3f, 0, 44.1f}, 4.4f, 4.8f, 7.8f, bound(CHEST), 0.05f},
        {{-0.1f, 0, 46.0f}, 3.6f, 4.0f, 6.2f, bound(CHEST), 0.0f},
        {{0.0f, 0, 47.0f}, 2.8f, 3.1f, 4.6f, bound(CHEST), 0.0f},
    };
    return tube_of(rings, 12, {1, 0, 0}, messiah_charts.mantle);
}

Character make_messiah()
{
    Character c;
    c.name = "messiah";
    c.skeleton = skeleton_of(messiah_figure);
    c.style = {1.0f, 3.0f, -3.0f, 0.85f, true};
    c.u_factor = 1.0f;
    c.eye = {2.5f, 0.0f, 52.6f};
    BodyMesh& mesh = c.mesh;
    // Tubes are appended in this order, and it decides the vertex numbers. Sleeves, feet and hands
    // need the skeleton set above.
    add_tube(&mesh, skirt_tube());
    add_tube(&mesh, bodice_tube());
    add_tube(&mesh, sleeve_tube(c.skeleton, LEFT));
    add_tube(&mesh, sleeve_tube(c.skeleton, RIGHT));
    for (Side side : {LEFT, RIGHT})
        add_foot(&mesh, c.skeleton, side, messiah_foot, side == LEFT ? messiah_charts.foot_left : messiah_charts.foot_right);
    add_tube(&mesh, mantle_tube());
    add_hand(&mesh, c.skeleton, LEFT, messiah_hand, messiah_charts.hand_left);
    add_tube(&mesh, hood_tube());
    // The right hand's fingertip is kept, while the left hand's result is dropped.
    int tip = add_hand(&mesh, c.skeleton, RIGHT, messiah_hand, messiah_charts.hand_right);
    // Puts the fingertip at the fixed number MESSIAH_HAND_VERTEX, whatever number the build gave
    // it. It comes after the last add_tube, and the mesh has to hold more vertices than that
    // number.
    swap_vertices(&mesh, tip, MESSIAH_HAND_VERTEX);
    // Rebuilds the tubes to measure where their rings fall on the charts, so that the paint
    // follows the shape. The left sleeve and palm stand for both sides.
    MessiahRings rings = {tube_ring_along(skirt_tube()), tube_ring_along(bodice_tube()), tube_ring_along(hood_tube()),
                          tube_ring_along(sleeve_tube(c.skeleton, LEFT)),
                          tube_ring_along(palm_tube(c.skeleton, LEFT, messiah_hand, messiah_charts.hand_left.palm)),
                          tube_ring_along(mantle_tube())};
    c.skin = paint_messiah_skin(rings);
    return c;
}
