/*
 * Blends stances field by field and turns the result into bone turns. Stances speak of forward,
 * out and left, while a Pose holds signed turns about x, y and z, so stance_pose and its two
 * helpers settle every sign and mirror the right side.
 */
#include "datakit/characters/stance.h"

static float mix(float a, float b, float t)
{
    return a + (b - a) * t;
}

static ArmStance mix(const ArmStance& a, const ArmStance& b, float t)
{
    return {mix(a.forward, b.forward, t), mix(a.out, b.out, t), mix(a.twist, b.twist, t), mix(a.elbow, b.elbow, t),
            mix(a.wrist, b.wrist, t)};
}

static LegStance mix(const LegStance& a, const LegStance& b, float t)
{
    return {mix(a.forward, b.forward, t), mix(a.out, b.out, t), mix(a.knee, b.knee, t), mix(a.ankle, b.ankle, t)};
}

// Angles mix as plain numbers, not the short way round: halfway from yaw 170 to -170 is 0. A t
// outside 0 to 1 extrapolates.
Stance mix(const Stance& a, const Stance& b, float t)
{
    Stance s;
    s.lean = mix(a.lean, b.lean, t);
    s.bend = mix(a.bend, b.bend, t);
    s.turn = mix(a.turn, b.turn, t);
    s.nod = mix(a.nod, b.nod, t);
    s.look = mix(a.look, b.look, t);
    s.tilt = mix(a.tilt, b.tilt, t);
    for (int side = 0; side < 2; ++side) {
        s.arm[side] = mix(a.arm[side], b.arm[side], t);
        s.leg[side] = mix(a.leg[side], b.leg[side], t);
    }
    s.pitch = mix(a.pitch, b.pitch, t);
    s.roll = mix(a.roll, b.roll, t);
    s.yaw = mix(a.yaw, b.yaw, t);
    s.lift = mix(a.lift, b.lift, t);
    s.shift = lerp(a.shift, b.shift, t);
    return s;
}

static void set_arm(Pose* pose, Side side, const ArmStance& arm)
{
    float mirror = side == LEFT ? 1.0f : -1.0f;
    Bone upper = side == LEFT ? L_UPPER_ARM : R_UPPER_ARM;
    // A positive pitch swings a hanging bone backward, hence the minus on forward.
    pose->turn[upper] = {mirror * arm.out, -arm.forward, mirror * arm.twist};
    // The forearm and hand are found by counting on from the upper arm, so the enum must keep each
    // limb's bones together and in order.
    pose->turn[upper + 1] = {0.0f, -arm.elbow, 0.0f};
    pose->turn[upper + 2] = {0.0f, -arm.wrist, 0.0f};
}

// Feet stay level unless the ankle says otherwise.
static void set_leg(Pose* pose, Side side, const LegStance& leg)
{
    float mirror = side == LEFT ? 1.0f : -1.0f;
    Bone thigh = side == LEFT ? L_THIGH : R_THIGH;
    pose->turn[thigh] = {mirror * leg.out, -leg.forward, 0.0f};
    pose->turn[thigh + 1] = {0.0f, leg.knee, 0.0f};
    // The foot undoes the pitch it inherits: with forward 30 and knee 50, the thigh turns -30, the
    // shin 50 and the foot -20, which sums to 0.
    pose->turn[thigh + 2] = {-mirror * leg.out, leg.forward - leg.knee + leg.ankle, 0.0f};
}

Pose stance_pose(const Stance& s)
{
    Pose pose = {};
    pose.turn[PELVIS] = {-s.roll, s.pitch, s.yaw};
    // Waist and chest take 0.4 and 0.6 of each trunk angle, which add up to the whole; neck and
    // head share theirs likewise.
    pose.turn[WAIST] = {-0.4f * s.bend, 0.4f * s.lean, 0.4f * s.turn};
    pose.turn[CHEST] = {-0.6f * s.bend, 0.6f * s.lean, 0.6f * s.turn};
    pose.turn[NECK] = {-0.4f * s.tilt, 0.4f * s.nod, 0.4f * s.look};
    pose.turn[HEAD] = {-0.6f * s.tilt, 0.6f * s.nod, 0.6f * s.look};
    set_arm(&pose, LEFT, s.arm[LEFT]);
    set_arm(&pose, RIGHT, s.arm[RIGHT]);
    set_leg(&pose, LEFT, s.leg[LEFT]);
    set_leg(&pose, RIGHT, s.leg[RIGHT]);
    pose.shift = s.shift;
    pose.lift = s.lift;
    return pose;
}
