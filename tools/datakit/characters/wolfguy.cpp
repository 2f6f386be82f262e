// The wolfguy: a man with a wolf's head and clawed hands, in a leather
// jacket, jeans and sneakers.
#include "datakit/characters/body_parts.h"
#include "datakit/characters/character.h"
#include "datakit/characters/wolfguy_skin.h"

#include <algorithm>
#include <cmath>

// The hip, waist and chest heights (28.5, 33.5 and 39.5) appear again as ring heights in
// torso_tube, so change them together.
static const Figure wolfguy_figure = {
    55.4f, 49.4f, 47.2f, 44.4f,   // top, head, neck, shoulder
    39.5f, 33.5f, 28.5f,          // chest, waist, hip
    15.5f, 2.5f,                  // knee, ankle
    6.6f, 3.3f, 12.0f,            // shoulder and hip half-widths, arm spread
    10.4f, 9.2f, 5.6f,            // upper arm, forearm, hand
    7.6f,                         // foot
};

static Influence torso_influence(int ring, float angle)
{
    static const auto crotch = skirt_influence({0.55f}, -1);
    static const Influence trunk[] = {bound(PELVIS), blend(PELVIS, WAIST, 0.7f), blend(WAIST, CHEST, 0.7f),
                                      bound(CHEST), bound(CHEST), bound(CHEST)};
    // Only ring 0 depends on the angle, where the torso meets the legs. Rings 1 to 6 read the six
    // table entries in order, so a ring added to torso_tube needs an entry here as well.
    return ring == 0 ? crotch(ring, angle) : trunk[ring - 1];
}

// The chest rounds over into sloping shoulders; the sleeves' domes sit on
// their outer ends.
static Tube torso_tube()
{
    // The influences are left empty because torso_influence, set below, supplies them by ring
    // number.
    std::vector<Ring> rings = {
        {{0.0f, 0, 24.6f}, 3.5f, 4.2f, 4.9f, {}, 0.2f},
        {{0.0f, 0, 28.5f}, 3.8f, 4.4f, 5.4f, {}, 0.2f},
        {{0.2f, 0, 33.5f}, 3.5f, 3.7f, 4.9f, {}, 0.15f},
        {{0.5f, 0, 39.5f}, 4.5f, 4.1f, 6.0f, {}, 0.2f},
        {{0.3f, 0, 43.2f}, 3.8f, 4.0f, 6.3f, {}, 0.2f},
        {{0.2f, 0, 45.3f}, 3.0f, 3.3f, 5.0f, {}, 0.05f},
        {{0.2f, 0, 46.8f}, 2.3f, 2.6f, 3.1f, {}, 0.0f},
    };
    Tube tube = tube_of(rings, 10, {1, 0, 0}, wolfguy_charts.torso);
    tube.influence = torso_influence;
    tube.start_cap = 0.3f;
    tube.end_cap = 0.5f;
    return tube;
}

// Brows over the eyes and cheeks below them stand out of the skull's oval.
static Vec3 skull_shape(int ring, float angle, Vec3 place)
{
    // One entry per skull ring, in the order of skull_tube; moving or adding a ring there shifts
    // which height bulges.
    static const float brow[] = {0.0f, 0.0f, 0.35f, 0.7f, 0.3f, 0.0f, 0.0f, 0.0f};
    static const float cheek[] = {0.0f, 0.3f, 0.55f, 0.2f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Ring numbers outside the skull's six rings keep their place and never index the tables.
    if (ring < 0 || ring > 5) return place;
    float a = angle * 0.017453292f;
    // front is 1 straight ahead and held at 0 for the whole back half, so the brows push only the
    // face forward.
    float front = std::max(0.0f, std::cos(a)), side = std::sin(a);
    float forward = brow[ring] * std::pow(front, 2.0f);
    // The cube keeps the bulge close to the sides. On ring 2 it is 0.55 at 90 degrees but only
    // about 0.19 at 45, and half of that at 135, behind the ear line.
    float out = cheek[ring] * std::pow(std::fabs(side), 3.0f) * (front > 0.0f ? 1.0f : 0.5f);
    // side carries the sign, so each cheek moves away from the middle.
    return place + Vec3{forward, std::copysign(out, side), 0.0f};
}

static Tube skull_tube()
{
    // The first ring lies a unit below the torso's top ring, so neck and collar overlap. The two
    // lowest rings blend chest, neck and head to let the neck bend; from ring 2 up the skull is
    // rigid.
    std::vector<Ring> rings = {
        {{-0.3f, 0, 45.8f}, 2.5f, 3.0f, 2.6f, blend(CHEST, NECK, 0.5f), 0.0f},
        {{0.3f, 0, 47.8f}, 2.8f, 3.0f, 3.0f, blend(NECK, HEAD, 0.6f), 0.0f},
        {{0.8f, 0, 49.8f}, 3.1f, 3.0f, 3.8f, bound(HEAD), 0.0f},
        {{0.7f, 0, 51.7f}, 2.9f, 3.4f, 3.5f, bound(HEAD), 0.0f},
        {{0.3f, 0, 53.2f}, 2.2f, 3.2f, 2.8f, bound(HEAD), 0.0f},
        {{-0.1f, 0, 54.3f}, 1.2f, 2.3f, 1.8f, bound(HEAD), 0.0f},
    };
    Tube tube = tube_of(rings, 12, {1, 0, 0}, wolfguy_charts.skull);
    tube.front_share = WOLFGUY_HEAD_FRONT_SHARE;
    tube.end_cap = 0.8f;
    tube.shape = skull_shape;
    return tube;
}

// The snout runs forward from inside the face; its "front" is up. It
// narrows from broad cheeks to the nose, its bridge dips at the stop and
// the jaw under it is deeper at the back.
// The bridge is flatter than the jaw is round, and the nose pad at the tip
// stands a little above the lips.
static Vec3 muzzle_shape(int ring, float angle, Vec3 place)
{
    float a = angle * 0.017453292f, up = std::cos(a);
    Vec3 moved = place;
    // Lowers the top by 0.18 along the middle, but by only about 0.02 at 60 degrees from it, which
    // flattens the bridge. The jaw half is left alone.
    if (up > 0.0f) moved.z -= 0.18f * up * up * up;
    // Ring 4 is the last one, at the nose. The lift of 0.2 outweighs the flattening above, leaving
    // the top of the pad 0.02 higher than the plain ring.
    if (ring >= 4) moved.z += 0.2f * std::max(0.0f, up);
    return moved;
}

static Tube muzzle_tube()
{
    // All rings are bound to the head alone, so the snout moves rigidly with the skull it grows
    // from.
    std::vector<Ring> rings = {
        {{1.8f, 0, 50.4f}, 2.1f, 2.5f, 2.5f, bound(HEAD), 0.1f},
        {{3.6f, 0, 50.1f}, 1.75f, 2.1f, 1.95f, bound(HEAD), 0.15f},
        {{5.2f, 0, 49.9f}, 1.4f, 1.6f, 1.45f, bound(HEAD), 0.15f},
        {{6.5f, 0, 49.8f}, 1.1f, 1.2f, 1.1f, bound(HEAD), 0.1f},
        {{7.4f, 0, 49.85f}, 0.9f, 0.9f, 0.85f, bound(HEAD), 0.05f},
    };
    Tube tube = tube_of(rings, 10, {0, 0, 1}, wolfguy_charts.muzzle);
    tube.end_cap = 0.7f;
    tube.pole_per_column = true;
    tube.shape = muzzle_shape;
    return tube;
}

static Tube ear_tube(Side side)
{
    // Mirrors the ear across the middle, since y points to the figure's left.
    float y = side == LEFT ? 1.0f : -1.0f;
    Vec3 base = {0.0f, 1.9f * y, 53.3f}, tip = {-0.8f, 2.9f * y, 56.9f};
    // The tip itself is no ring; it only sets the direction. The left ear's second ring sits 55
    // percent of the way there, at about z 55.3, and the end cap closes the rest.
    std::vector<Ring> rings = {{base, 0.6f, 0.7f, 1.1f, bound(HEAD), 0.0f},
                               {lerp(base, tip, 0.55f), 0.4f, 0.5f, 0.75f, bound(HEAD), 0.0f}};
    Tube tube = tube_of(rings, 4, {1, 0, 0}, side == LEFT ? wolfguy_charts.ear_left : wolfguy_charts.ear_right);
    tube.end_cap = 1.5f;
    return tube;
}

// The first number is the place along the limb: 0 to 1 covers the upper bone and 1 to 2 the lower,
// so 1.0 is the elbow, where the two bones share the ring evenly. Left bones are named for both
// arms, as limb_tube is told the side separately.
static const std::vector<LimbRing> sleeve_profile = {
    {0.1f, 2.3f, 2.4f, 2.4f, blend(CHEST, L_UPPER_ARM, 0.6f)},
    {0.5f, 2.2f, 2.3f, 2.1f, bound(L_UPPER_ARM)},
    {1.0f, 1.9f, 2.0f, 1.8f, blend(L_UPPER_ARM, L_FOREARM, 0.5f)},
    {1.5f, 1.8f, 1.9f, 1.7f, bound(L_FOREARM)},
    {1.94f, 1.7f, 1.8f, 1.6f, bound(L_FOREARM)},
};

// Laid out like the sleeve: 1.0 is the knee, and the top ring blends into the pelvis so that the
// hip bends without a break.
static const std::vector<LimbRing> leg_profile = {
    {0.05f, 3.1f, 3.3f, 2.9f, blend(PELVIS, L_THIGH, 0.8f)},
    {0.55f, 2.6f, 2.7f, 2.4f, bound(L_THIGH)},
    {1.0f, 2.1f, 2.2f, 2.0f, blend(L_THIGH, L_SHIN, 0.5f)},
    {1.45f, 2.0f, 2.3f, 2.0f, bound(L_SHIN)},
    {1.93f, 1.8f, 1.9f, 1.8f, bound(L_SHIN)},
};

// Called for the mesh and again to measure the rings for the skin, so it must give the same tube
// each time.
static Tube sleeve_tube(const Skeleton& skeleton, Side side)
{
    Tube tube = limb_tube(skeleton, side, L_UPPER_ARM, sleeve_profile, 7,
                          side == LEFT ? wolfguy_charts.sleeve_left : wolfguy_charts.sleeve_right);
    tube.start_cap = 1.3f;
    return tube;
}

static const HandShape wolfguy_hand = {5.8f, 2.6f, 1.2f, 6, false, false};
static const FootShape wolfguy_shoe = {7.8f, 3.0f, 2.8f, 5};

Character make_wolfguy()
{
    Character c;
    c.name = "wolfguy";
    // Must come before the limbs, hands and feet, which are all placed from this skeleton.
    c.skeleton = skeleton_of(wolfguy_figure);
    c.style = {1.1f, 5.0f, 0.0f, 1.0f, false};
    c.u_factor = 1.0f;
    c.eye = {3.6f, 0.0f, 52.0f};
    BodyMesh& mesh = c.mesh;
    add_tube(&mesh, torso_tube());
    add_tube(&mesh, skull_tube());
    add_tube(&mesh, muzzle_tube());
    for (Side side : {LEFT, RIGHT}) {
        bool left = side == LEFT;
        add_tube(&mesh, ear_tube(side));
        add_tube(&mesh, sleeve_tube(c.skeleton, side));
        add_tube(&mesh, limb_tube(c.skeleton, side, L_THIGH, leg_profile, 7,
                                  left ? wolfguy_charts.leg_left : wolfguy_charts.leg_right));
        add_foot(&mesh, c.skeleton, side, wolfguy_shoe, left ? wolfguy_charts.shoe_left : wolfguy_charts.shoe_right);
        add_hand(&mesh, c.skeleton, side, wolfguy_hand, left ? wolfguy_charts.hand_left : wolfguy_charts.hand_right);
    }
    // Measures the tubes the mesh was built from, so that painted details stay on their rings when
    // a profile changes. Only the left limbs are measured; the right ones use the same profiles
    // and hand shape. The values are matched to the fields by position, so their order matters.
    WolfguyRings rings = {
        tube_ring_along(torso_tube()), tube_ring_along(skull_tube()), tube_ring_along(muzzle_tube()),
        tube_ring_along(sleeve_tube(c.skeleton, LEFT)),
        tube_ring_along(limb_tube(c.skeleton, LEFT, L_THIGH, leg_profile, 7, wolfguy_charts.leg_left)),
        tube_ring_along(palm_tube(c.skeleton, LEFT, wolfguy_hand, wolfguy_charts.hand_left.palm))};
    c.skin = paint_wolfguy_skin(rings);
    return c;
}
