/*
 * Turns a figure's measurements into joint positions and grows limbs, hands and feet from them as
 * tubes. skeleton_of comes first, since the limb, hand and foot builders read their joints from
 * its result. A profile of cross-sections then passes through rings_along, which places it on a
 * chain of joints, and tube_of, which adds the shared settings; callers adjust caps or shape
 * afterwards and hand the tube to add_tube. The functions share no state beyond the skeleton and
 * mesh passed to them.
 */
#include "datakit/characters/body_parts.h"

#include <algorithm>
#include <cmath>

// Joints lie in the plane x = 0 with z up and the left side at positive y. The arms hang straight,
// tilted outwards by arm_spread: with shoulder 43.2, half-width 7, upper arm 9.8 and 14 degrees,
// the left elbow lands at y = 7 + 9.8 * 0.242 = 9.37 and z = 43.2 - 9.8 * 0.970 = 33.69.
Skeleton skeleton_of(const Figure& f)
{
    Skeleton s;
    s.joint[PELVIS] = {0.0f, 0.0f, f.hip};
    s.joint[WAIST] = {0.0f, 0.0f, f.waist};
    s.joint[CHEST] = {0.0f, 0.0f, f.chest};
    s.joint[NECK] = {0.0f, 0.0f, f.neck};
    s.joint[HEAD] = {0.0f, 0.0f, f.head};
    float spread = f.arm_spread * 0.017453292f;
    for (Side side : {LEFT, RIGHT}) {
        float y = side == LEFT ? 1.0f : -1.0f;
        Vec3 down = {0.0f, y * std::sin(spread), -std::cos(spread)};
        Vec3 shoulder = {0.0f, y * f.shoulder_half, f.shoulder};
        s.joint[side_bone(side, L_UPPER_ARM)] = shoulder;
        s.joint[side_bone(side, L_FOREARM)] = shoulder + down * f.upper_arm;
        s.joint[side_bone(side, L_HAND)] = shoulder + down * (f.upper_arm + f.forearm);
        s.joint[side_bone(side, L_THIGH)] = {0.0f, y * f.hip_half, f.hip};
        s.joint[side_bone(side, L_SHIN)] = {0.0f, y * f.hip_half, f.knee};
        s.joint[side_bone(side, L_FOOT)] = {0.0f, y * f.hip_half, f.ankle};
    }
    return s;
}

Bone side_bone(Side side, Bone left_bone)
{
    bool sided = (left_bone >= L_UPPER_ARM && left_bone <= L_HAND) || (left_bone >= L_THIGH && left_bone <= L_FOOT);
    // Relies on the enum placing each right bone three after its left twin. Bones outside the two
    // left ranges, such as PELVIS, pass through unchanged.
    return side == RIGHT && sided ? static_cast<Bone>(left_bone + 3) : left_bone;
}

std::function<Influence(int ring, float angle)> skirt_influence(std::vector<float> pelvis_share, int last_shin_ring)
{
    // Both values are captured by copy, so the function may outlive this call. pelvis_share needs
    // at least one entry, or the clamp below has no valid range.
    return [pelvis_share, last_shin_ring](int ring, float angle) {
        float p = pelvis_share[std::clamp(ring, 0, static_cast<int>(pelvis_share.size()) - 1)];
        // Degrees in, share of the left leg out: 0.5 at the front and back, reaching 1 from about
        // 39 degrees towards the left. With p = 0.35, the front gets weights 0.35, 0.325, 0.325
        // and the left side 0.35, 0.65, 0; they add up to 1.
        float left = std::clamp(0.5f + 0.8f * std::sin(angle * 0.017453292f), 0.0f, 1.0f);
        bool shin = ring <= last_shin_ring;
        Influence influence = {{PELVIS, shin ? L_SHIN : L_THIGH, shin ? R_SHIN : R_THIGH},
                               {p, (1.0f - p) * left, (1.0f - p) * (1.0f - left)}};
        return influence;
    };
}

// A point at "at" along a chain of points, one unit per link, carried on
// straight beyond both ends.
static Vec3 along_chain(const std::vector<Vec3>& chain, float at)
{
    int last = static_cast<int>(chain.size()) - 2;
    // The link is clamped but the fraction is not, which is what carries points past the ends: at
    // = -0.12 gives link 0 and fraction -0.12. The chain needs two points or more.
    int link = std::clamp(static_cast<int>(std::floor(at)), 0, last);
    return lerp(chain[link], chain[link + 1], at - static_cast<float>(link));
}

std::vector<Ring> rings_along(const std::vector<Vec3>& chain, const std::vector<LimbRing>& profile, float square)
{
    std::vector<Ring> rings;
    for (const LimbRing& r : profile)
        rings.push_back({along_chain(chain, r.at), r.front, r.back, r.side, r.influence, square});
    return rings;
}

Tube tube_of(std::vector<Ring> rings, int segments, Vec3 reference, Chart chart)
{
    Tube tube;
    tube.rings = std::move(rings);
    tube.segments = segments;
    tube.reference = reference;
    tube.chart = chart;
    tube.front_share = 0.5f;
    // A negative cap leaves that end open; a builder that wants it closed sets zero or more
    // afterwards.
    tube.start_cap = -1.0f;
    tube.end_cap = -1.0f;
    tube.pole_per_column = false;
    return tube;
}

Tube limb_tube(const Skeleton& skeleton, Side side, Bone first, const std::vector<LimbRing>& profile, int segments,
               Chart chart)
{
    Bone bone = side_bone(side, first);
    // Takes three consecutive bones, so first has to be the top bone of an arm or leg.
    std::vector<Vec3> chain = {skeleton.joint[bone], skeleton.joint[bone + 1], skeleton.joint[bone + 2]};
    std::vector<LimbRing> sided = profile;
    for (LimbRing& ring : sided)
        for (Bone& b : ring.influence.bone) b = side_bone(side, b);
    return tube_of(rings_along(chain, sided, 0.0f), segments, {1.0f, 0.0f, 0.0f}, chart);
}

struct HandFrame {
    Vec3 wrist, dir;
    float l, w, k;
    Bone hand, forearm;
};

static HandFrame hand_frame(const Skeleton& skeleton, Side side, const HandShape& shape)
{
    Bone hand = side_bone(side, L_HAND), forearm = side_bone(side, L_FOREARM);
    Vec3 wrist = skeleton.joint[hand];
    return {wrist, normalized(wrist - skeleton.joint[forearm]), shape.length, shape.width * 0.5f,
            shape.thickness * 0.5f, hand, forearm};
}

Tube palm_tube(const Skeleton& skeleton, Side side, const HandShape& shape, Chart chart)
{
    HandFrame f = hand_frame(skeleton, side, shape);
    float w = f.w, k = f.k, fingers = shape.index_finger ? 0.72f : 0.9f;
    std::vector<Vec3> chain = {f.wrist, f.wrist + f.dir * f.l};
    std::vector<LimbRing> profile = {
        {-0.12f, w * 0.8f, w * 0.8f, k * 0.95f, blend(f.forearm, f.hand, 0.5f)},
        {0.22f, w * 0.98f, w * 0.95f, k * 1.05f, bound(f.hand)},
        {0.48f, w, w, k, bound(f.hand)},
        {0.74f, w * fingers, w * fingers, k * 0.8f, bound(f.hand)},
    };
    std::vector<Ring> rings = rings_along(chain, profile, 0.35f);
    // Moves the knuckle end back to make room for the separate finger. With w = 1.15 it spans x
    // from -1.13 to 0.53, while the finger's root is centred at 0.76.
    if (shape.index_finger) rings[3].centre = rings[3].centre - Vec3{w * 0.26f, 0.0f, 0.0f};
    Tube palm = tube_of(rings, shape.segments, {1.0f, 0.0f, 0.0f}, chart);
    palm.end_cap = (shape.index_finger ? 0.15f : 0.2f) * f.l;
    palm.pole_per_column = shape.pole_per_column;
    return palm;
}

static void add_thumb(BodyMesh* mesh, const HandFrame& f, Chart chart)
{
    // The root's centre lies at 0.75 of the half-width, inside the palm's edge, so the thumb's
    // open end is buried.
    Vec3 base = f.wrist + f.dir * (0.18f * f.l) + Vec3{f.w * 0.75f, 0.0f, 0.0f};
    Vec3 thumb_dir = normalized(f.dir + Vec3{0.7f, 0.0f, 0.0f});
    std::vector<Vec3> chain = {base, base + thumb_dir * (0.5f * f.l)};
    std::vector<LimbRing> profile = {{0.0f, f.k * 0.9f, f.k * 0.9f, f.k * 0.9f, bound(f.hand)},
                                     {0.6f, f.k * 0.75f, f.k * 0.75f, f.k * 0.7f, bound(f.hand)}};
    Tube thumb = tube_of(rings_along(chain, profile, 0.0f), 5, {0.0f, 0.0f, -1.0f}, chart);
    thumb.end_cap = 0.2f * f.l;
    add_tube(mesh, thumb);
}

// Returns the index of the fingertip's pole.
static int add_index_finger(BodyMesh* mesh, const HandFrame& f, Chart chart)
{
    Vec3 base = f.wrist + f.dir * (0.45f * f.l) + Vec3{f.w * 0.66f, 0.0f, 0.0f};
    std::vector<Vec3> chain = {base, base + f.dir * (0.56f * f.l)};
    std::vector<LimbRing> profile = {{0.0f, f.k * 0.8f, f.k * 0.8f, f.k * 0.8f, bound(f.hand)},
                                     {0.8f, f.k * 0.68f, f.k * 0.68f, f.k * 0.66f, bound(f.hand)}};
    Tube finger = tube_of(rings_along(chain, profile, 0.2f), 4, {1.0f, 0.0f, 0.0f}, chart);
    finger.end_cap = 0.14f * f.l;
    add_tube(mesh, finger);
    // Holds because add_tube appends the end cap's pole last.
    return static_cast<int>(mesh->vertices.size()) - 1;
}

int add_hand(BodyMesh* mesh, const Skeleton& skeleton, Side side, const HandShape& shape, const HandCharts& charts)
{
    HandFrame f = hand_frame(skeleton, side, shape);
    add_tube(mesh, palm_tube(skeleton, side, shape, charts.palm));
    // Has to be read before the thumb goes in, because the thumb's vertices then become the last
    // ones.
    int tip = static_cast<int>(mesh->vertices.size()) - 1;
    add_thumb(mesh, f, charts.thumb);
    if (shape.index_finger) tip = add_index_finger(mesh, f, charts.index);
    return tip;
}

void add_foot(BodyMesh* mesh, const Skeleton& skeleton, Side side, const FootShape& shape, Chart chart)
{
    Bone foot = side_bone(side, L_FOOT);
    float y = skeleton.joint[foot].y, l = shape.length, w = shape.width * 0.5f, h = shape.height;
    // Heights are measured from the ground, not from the ankle joint, which gives y alone. The
    // reference points up, so "back" is the half-height below the centre; it equals the centre's
    // height in all three rings, which keeps the sole flat on z = 0. Lengthwise the rings run from
    // -0.18 to 0.62, and the caps' 0.06 and 0.14 bring the total to one foot length.
    std::vector<Ring> rings = {
        {{-0.18f * l, y, 0.45f * h}, 0.45f * h, 0.45f * h, w * 0.8f, bound(foot), 0.4f},
        {{0.2f * l, y, 0.52f * h}, 0.42f * h, 0.52f * h, w * 0.98f, bound(foot), 0.4f},
        {{0.62f * l, y, 0.32f * h}, 0.24f * h, 0.32f * h, w * 0.9f, bound(foot), 0.5f},
    };
    Tube tube = tube_of(rings, shape.segments, {0.0f, 0.0f, 1.0f}, chart);
    tube.start_cap = 0.06f * l;
    tube.end_cap = 0.14f * l;
    add_tube(mesh, tube);
}
