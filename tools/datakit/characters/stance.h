// A readable description of a pose, in degrees, that keyframes can mix:
// how far the trunk leans and turns, where each arm and leg swings, and
// how the whole body tips. stance_pose turns it into bone turns.
#pragma once

#include "datakit/characters/skeleton.h"

enum Side { LEFT, RIGHT };

struct ArmStance {
    float forward;   // swing forward from hanging (90: pointing ahead)
    float out;       // swing out to the side (90: sideways)
    float twist;     // turn about the upper arm's length, outward
    float elbow;     // bend
    float wrist;     // bend of the hand towards the palm
};

struct LegStance {
    float forward;   // swing of the thigh forward (90: thigh level)
    float out;       // swing out to the side
    float knee;      // bend
    float ankle;     // toes down from level
};

struct Stance {
    float lean;      // trunk forward, spread over waist and chest
    float bend;      // trunk to the figure's left
    float turn;      // trunk turned to the left (seen from above, anticlockwise)
    float nod;       // head down
    float look;      // head turned to the left
    float tilt;      // head tipped to the left
    ArmStance arm[2];
    LegStance leg[2];
    float pitch;     // whole body tipped forward (negative: backward)
    float roll;      // whole body tipped to the left
    float yaw;       // whole body turned to the left
    float lift;      // lowest point above the ground
    Vec3 shift;      // pelvis moved
};

Stance mix(const Stance& a, const Stance& b, float t);
Pose stance_pose(const Stance& stance);
