// The bones every character is built on and posed by. Coordinates are the
// model file's: x forward, y to the figure's left, z up, feet on z = 0.
#pragma once

#include "datakit/mdl/vector_math.h"

enum Bone {
    PELVIS,
    WAIST,
    CHEST,
    NECK,
    HEAD,
    L_UPPER_ARM,
    L_FOREARM,
    L_HAND,
    R_UPPER_ARM,
    R_FOREARM,
    R_HAND,
    L_THIGH,
    L_SHIN,
    L_FOOT,
    R_THIGH,
    R_SHIN,
    R_FOOT,
    BONE_COUNT
};

extern const Bone bone_parent[BONE_COUNT];  // PELVIS is its own parent

// Where each bone turns, in the rest pose (standing, arms hanging a little
// away from the body). Every bone's rest rotation is the identity.
struct Skeleton {
    Vec3 joint[BONE_COUNT];
};

// Degrees per bone, applied to the rest pose in the parent's frame: first
// twist about z, then roll about x, then pitch about y (turn_y(pitch) x
// turn_x(roll) x turn_z(twist)). Pitch leans an upright bone forward and
// swings a hanging one backward.
struct Pose {
    Vec3 turn[BONE_COUNT];
    Vec3 shift;   // moves the pelvis
    float lift;   // height of the lowest point above the ground (jumps)
};

// A bone's place in a pose.
struct BoneFrame {
    Mat3 rotation;
    Vec3 joint;
};

struct PosedSkeleton {
    BoneFrame bone[BONE_COUNT];
};

Mat3 bone_turn(Vec3 turn);
PosedSkeleton pose_skeleton(const Skeleton& skeleton, const Pose& pose);
// Where a point of the rest pose that moves with one bone goes.
Vec3 move_with(const Skeleton& skeleton, const PosedSkeleton& posed, Bone bone, Vec3 rest);
