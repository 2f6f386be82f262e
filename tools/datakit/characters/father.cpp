// The father: a heavy, older man in a long coat, bald, with a white beard.
#include "datakit/characters/body_parts.h"
#include "datakit/characters/character.h"
#include "datakit/characters/father_skin.h"

#include <cmath>

static const Figure father_figure = {
    54.6f, 48.6f, 46.4f, 43.2f,   // top, head, neck, shoulder
    38.0f, 32.5f, 27.5f,          // chest, waist, hip
    15.0f, 2.6f,                  // knee, ankle
    7.0f, 3.7f, 14.0f,            // shoulder and hip half-widths, arm spread
    9.8f, 8.8f, 5.4f,             // upper arm, forearm, hand
    7.8f,                         // foot
};

// The coat's skirt follows the legs; above the hip it moves with the trunk.
static Influence coat_influence(int ring, float angle)
{
    // Static because this runs for many vertices and the function needs building once. The shares
    // belong to rings 0 to 2; ring 2 is wholly the pelvis's, so the legs stop pulling at the hip.
    // The -1 puts those rings on the thighs, none on the shins.
    static const auto skirt = skirt_influence({0.15f, 0.4f, 1.0f}, -1);
    static const Influence trunk[] = {blend(PELVIS, WAIST, 0.6f), blend(WAIST, CHEST, 0.7f), bound(CHEST), bound(CHEST),
                                      bound(CHEST)};
    // Rings 3 to 7 use trunk[0] to trunk[4], so a ring added to or taken from coat_tube needs the
    // same change in these tables.
    return ring <= 2 ? skirt(ring, angle) : trunk[ring - 3];
}

static Tube coat_tube()
{
    // The rings' own influences stay empty because coat_influence supplies them. The belly is the
    // ring at z = 32: its centre is 1.4 forward and its front 9.0, so it reaches x = 10.4 against
    // -4.2 behind.
    std::vector<Ring> rings = {
        {{-0.3f, 0, 13.0f}, 6.4f, 7.0f, 8.0f, {}, 0.1f},
        {{-0.1f, 0, 20.0f}, 6.5f, 6.5f, 7.9f, {}, 0.1f},
        {{0.3f, 0, 27.5f}, 7.0f, 6.0f, 8.0f, {}, 0.2f},
        {{1.4f, 0, 32.0f}, 9.0f, 5.6f, 8.4f, {}, 0.2f},
        {{0.6f, 0, 37.5f}, 7.2f, 5.8f, 8.4f, {}, 0.2f},
        {{0.0f, 0, 42.8f}, 5.0f, 5.3f, 8.3f, {}, 0.2f},
        {{0.1f, 0, 45.0f}, 3.9f, 4.2f, 6.6f, {}, 0.05f},
        {{0.2f, 0, 46.6f}, 3.1f, 3.3f, 4.3f, {}, 0.0f},
    };
    Tube tube = tube_of(rings, 10, {1, 0, 0}, father_charts.coat);
    tube.influence = coat_influence;
    tube.start_cap = 0.0f;
    tube.end_cap = 0.6f;
    return tube;
}

// Nose, moustache, brow and a full beard stand out of the head's oval.
static Vec3 face_shape(int ring, float angle, Vec3 place)
{
    // Full push on the front column, 0.45 of it up to 40 degrees, none beyond. Ring 3, the nose,
    // thus moves 1.3 forward in the middle and 0.585 at 30 degrees.
    float a = std::fabs(angle), front = a < 1.0f ? 1.0f : a < 40.0f ? 0.45f : 0.0f;
    static const float push[] = {0.0f, 1.1f, 0.5f, 1.3f, 0.3f, 0.0f, 0.0f, 0.0f};
    if (ring < 0 || ring > 6) return place;
    Vec3 moved = place + Vec3{push[ring] * front, 0.0f, 0.0f};
    // The drop fades sideways: 0.9 at the front, 0.45 at 30 degrees, nothing from 60.
    if (ring == 1 && a < 60.0f) moved.z -= 0.9f * (1.0f - a / 60.0f);   // the beard hangs down
    return moved;
}

static Tube head_tube()
{
    // The neck starts at z = 45.4, below the coat's top ring at 46.6 and narrower than it, so its
    // open end stays hidden in the collar.
    std::vector<Ring> rings = {
        {{0.0f, 0, 45.4f}, 2.6f, 2.8f, 2.8f, blend(CHEST, NECK, 0.5f), 0.0f},
        {{0.5f, 0, 47.3f}, 3.9f, 3.1f, 3.5f, blend(NECK, HEAD, 0.6f), 0.0f},
        {{0.5f, 0, 49.1f}, 3.9f, 3.5f, 3.7f, bound(HEAD), 0.0f},
        {{0.4f, 0, 50.7f}, 3.8f, 3.8f, 3.7f, bound(HEAD), 0.0f},
        {{0.3f, 0, 52.2f}, 3.7f, 3.9f, 3.6f, bound(HEAD), 0.0f},
        {{0.1f, 0, 53.5f}, 3.1f, 3.5f, 3.2f, bound(HEAD), 0.0f},
    };
    Tube tube = tube_of(rings, 10, {1, 0, 0}, father_charts.head);
    // The face painter turns chart positions into angles with the same constant; a different value
    // here would slide the painted face off the modelled one.
    tube.front_share = FATHER_HEAD_FRONT_SHARE;
    tube.end_cap = 1.5f;  // a domed crown
    tube.shape = face_shape;
    return tube;
}

// Ends at 1.95, which is 0.44 before the wrist on a forearm of 8.8. The palm begins 0.12 * 5.6 =
// 0.67 before the wrist, so it starts inside the cuff.
static const std::vector<LimbRing> sleeve_profile = {
    {0.1f, 2.9f, 3.0f, 2.9f, blend(CHEST, L_UPPER_ARM, 0.6f)},
    {0.5f, 2.75f, 2.85f, 2.65f, bound(L_UPPER_ARM)},
    {1.0f, 2.4f, 2.5f, 2.3f, blend(L_UPPER_ARM, L_FOREARM, 0.5f)},
    {1.5f, 2.3f, 2.4f, 2.2f, bound(L_FOREARM)},
    {1.95f, 2.2f, 2.3f, 2.1f, bound(L_FOREARM)},
};

// The top ring lies near z = 25.6, well above the coat's hem at 13, so the open upper end is
// covered.
static const std::vector<LimbRing> leg_profile = {
    {0.15f, 3.0f, 3.2f, 3.0f, blend(PELVIS, L_THIGH, 0.8f)},
    {1.0f, 2.2f, 2.3f, 2.2f, blend(L_THIGH, L_SHIN, 0.5f)},
    {1.45f, 2.1f, 2.4f, 2.1f, bound(L_SHIN)},
    {1.92f, 1.9f, 2.0f, 1.9f, bound(L_SHIN)},
};

// The sleeve's top is a dome: the shoulder under the coat.
static Tube sleeve_tube(const Skeleton& skeleton, Side side)
{
    Tube tube = limb_tube(skeleton, side, L_UPPER_ARM, sleeve_profile, 7,
                          side == LEFT ? father_charts.sleeve_left : father_charts.sleeve_right);
    tube.start_cap = 1.5f;
    return tube;
}

static const HandShape father_hand = {5.6f, 3.0f, 1.4f, 5, false, false};
static const FootShape father_boot = {7.8f, 3.2f, 3.0f, 4};

// The skeleton has to exist before the limbs, which are placed on its joints. The skin comes last
// and is painted from ring positions measured on the same tubes.
Character make_father()
{
    Character c;
    c.name = "father";
    c.skeleton = skeleton_of(father_figure);
    c.style = {0.65f, 7.0f, 2.0f, 0.6f, false};
    c.u_factor = FATHER_U_FACTOR;
    c.eye = {3.2f, 0.0f, 52.0f};
    BodyMesh& mesh = c.mesh;
    add_tube(&mesh, coat_tube());
    add_tube(&mesh, head_tube());
    for (Side side : {LEFT, RIGHT}) {
        bool left = side == LEFT;
        add_tube(&mesh, sleeve_tube(c.skeleton, side));
        add_tube(&mesh, limb_tube(c.skeleton, side, L_THIGH, leg_profile, 7,
                                  left ? father_charts.leg_left : father_charts.leg_right));
        add_foot(&mesh, c.skeleton, side, father_boot, left ? father_charts.boot_left : father_charts.boot_right);
        add_hand(&mesh, c.skeleton, side, father_hand, left ? father_charts.hand_left : father_charts.hand_right);
    }
    // The tubes are built again just to learn where their rings fall on the charts. The left limbs
    // serve for both sides, since the right ones use the same profiles on mirrored joints.
    FatherRings rings = {tube_ring_along(coat_tube()), tube_ring_along(head_tube()),
                         tube_ring_along(sleeve_tube(c.skeleton, LEFT)),
                         tube_ring_along(limb_tube(c.skeleton, LEFT, L_THIGH, leg_profile, 7, father_charts.leg_left)),
                         tube_ring_along(palm_tube(c.skeleton, LEFT, father_hand, father_charts.hand_left.palm))};
    c.skin = paint_father_skin(rings);
    return c;
}
