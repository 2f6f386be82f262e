// Salute, taunt, wave and point: the right arm speaks.
#include "datakit/characters/animations.h"

#include <iterator>

// Replaces the whole arm, so nothing of the resting arm, such as the style's arm_out, is left in
// it. The stance is taken by value and the caller's copy stays unchanged.
static Stance with_right_arm(Stance s, ArmStance arm)
{
    s.arm[RIGHT] = arm;
    return s;
}

Stance salute_brow(const Style& style, float frame)
{
    Stance rest = standing(style);
    Stance up = with_right_arm(rest, {30.0f, 86.0f, -15.0f, 152.0f, 0.0f});
    up.nod -= 4.0f;
    up.lean -= 2.0f;
    // Built on up, so its nod adds to the one there: 6 below the standing value in all. The small
    // drift between frames 3 and 7 keeps the held salute from freezing.
    Stance held = up;
    held.nod -= 2.0f;
    held.arm[LEFT].out -= 4.0f;
    const Key keys[] = {{0, rest}, {3, up}, {7, held}, {10, rest}};
    // Even a figure without vigour keeps 0.7 of the gesture, so it stays readable; vigour 0.5
    // gives 0.85 and vigour 1 the whole of it.
    return mix(rest, play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f), style.vigour * 0.3f + 0.7f);
}

Stance taunt_beckon(const Style& style, float frame)
{
    Stance rest = standing(style), pose = rest;
    pose.arm[LEFT] = {-14.0f, 40.0f, -60.0f, 110.0f, 20.0f};  // hand on the hip
    pose.bend = 5.0f;
    pose.tilt = -10.0f;
    pose.roll = 2.0f;
    pose.leg[RIGHT].knee = 14.0f;
    pose.leg[RIGHT].forward = 6.0f;
    Stance open = with_right_arm(pose, {64.0f, 16.0f, -70.0f, 20.0f, -20.0f});
    Stance curl = with_right_arm(pose, {60.0f, 12.0f, -70.0f, 96.0f, 30.0f});
    curl.nod = -4.0f;
    // Three beckons, open then curl, at 3 and 5, 7 and 9, 11 and 13. Both poses come from pose, so
    // the left arm and the hips hold still meanwhile.
    const Key keys[] = {{0, rest}, {3, open}, {5, curl}, {7, open}, {9, curl}, {11, open}, {13, curl}, {16, rest}};
    return mix(rest, play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f), style.vigour * 0.3f + 0.7f);
}

Stance wave_hand(const Style& style, float frame)
{
    Stance rest = standing(style);
    Stance high = with_right_arm(rest, {20.0f, 112.0f, 80.0f, 50.0f, 0.0f});
    high.bend = 4.0f;
    high.tilt = -4.0f;
    // The upper arm keeps the angles of high; the elbow swings between 20 and 70 and passes high's
    // 50 on the way in and out.
    Stance there = with_right_arm(high, {20.0f, 112.0f, 80.0f, 20.0f, -10.0f});
    Stance back = with_right_arm(high, {20.0f, 112.0f, 80.0f, 70.0f, 15.0f});
    const Key keys[] = {{0, rest}, {2, high}, {3, there}, {5, back}, {7, there}, {8, high}, {10, rest}};
    return play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f);
}

Stance point_ahead(const Style& style, float frame)
{
    Stance rest = standing(style);
    Stance aim = with_right_arm(rest, {84.0f, 4.0f, 0.0f, 0.0f, 0.0f});
    aim.lean += 4.0f;
    aim.turn = 10.0f;
    aim.look = -4.0f;
    aim.arm[LEFT].out += 4.0f;
    aim.leg[LEFT].forward = 8.0f;
    aim.leg[LEFT].knee = 8.0f;
    Stance firm = aim;
    firm.arm[RIGHT].forward = 88.0f;
    firm.lean += 2.0f;
    // The point is held from frame 5 to 9, and the last frame is still 0.7 of the way to rest.
    const Key keys[] = {{0, rest}, {3, aim}, {5, firm}, {9, firm}, {11, mix(firm, rest, 0.7f)}};
    return play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f);
}
