/*
 * Turns a pose into a rotation and a joint position for each bone by walking from the pelvis
 * outwards, then carries rest-pose points along with a bone. pose.lift is not applied here.
 */
#include "datakit/characters/skeleton.h"

// Every parent comes before its children in the enum; pose_skeleton relies on that to finish in
// one pass.
const Bone bone_parent[BONE_COUNT] = {
    PELVIS, PELVIS, WAIST, CHEST, NECK,                  // trunk and head
    CHEST, L_UPPER_ARM, L_FOREARM,                       // left arm
    CHEST, R_UPPER_ARM, R_FOREARM,                       // right arm
    PELVIS, L_THIGH, L_SHIN,                             // left leg
    PELVIS, R_THIGH, R_SHIN,                             // right leg
};

Mat3 bone_turn(Vec3 turn)
{
    return turn_y(turn.y) * turn_x(turn.x) * turn_z(turn.z);
}

PosedSkeleton pose_skeleton(const Skeleton& skeleton, const Pose& pose)
{
    PosedSkeleton posed;
    posed.bone[PELVIS] = {bone_turn(pose.turn[PELVIS]), skeleton.joint[PELVIS] + pose.shift};
    for (int b = 1; b < BONE_COUNT; ++b) {
        const BoneFrame& parent = posed.bone[bone_parent[b]];
        Vec3 offset = skeleton.joint[b] - skeleton.joint[bone_parent[b]];
        posed.bone[b] = {parent.rotation * bone_turn(pose.turn[b]), parent.joint + parent.rotation * offset};
    }
    return posed;
}

Vec3 move_with(const Skeleton& skeleton, const PosedSkeleton& posed, Bone bone, Vec3 rest)
{
    const BoneFrame& frame = posed.bone[bone];
    // Rest rotations are the identity, so the offset from the rest joint needs no unturning first.
    return frame.joint + frame.rotation * (rest - skeleton.joint[bone]);
}
