// The deaths: the figure ends lying still on the ground.
#include "datakit/characters/animations.h"

#include <iterator>

// Clears the hunch that standing puts into lean and nod, so the trunk lies straight, and tips the
// whole body by pitch: about -90 lies on the back, 90 on the front. The limbs are still those of a
// standing figure until the caller sets them.
static Stance lying(const Style& style, float pitch)
{
    Stance s = standing(style);
    s.lean = 0.0f;
    s.nod = 0.0f;
    s.pitch = pitch;
    return s;
}

// The poses are chained: sag starts from hit and fall from sag, so the thrown-back trunk and head
// carry on while pitch goes from -28 to -62. down starts afresh from lying, which drops that lean
// and nod.
Stance death_backward(const Style& style, float frame)
{
    Stance rest = standing(style), hit = rest, sag = rest, fall = rest;
    hit.lean -= 12.0f;
    hit.nod -= 20.0f;
    hit.arm[LEFT] = hit.arm[RIGHT] = {40.0f, 30.0f, 0.0f, 50.0f, -10.0f};
    hit.leg[LEFT].knee = hit.leg[RIGHT].knee = 20.0f;
    sag = hit;
    sag.pitch = -28.0f;
    sag.leg[LEFT] = sag.leg[RIGHT] = {30.0f, 6.0f, 60.0f, 0.0f};
    sag.arm[LEFT] = sag.arm[RIGHT] = {70.0f, 40.0f, 0.0f, 30.0f, 0.0f};
    fall = sag;
    fall.pitch = -62.0f;
    fall.leg[LEFT] = fall.leg[RIGHT] = {40.0f, 8.0f, 50.0f, 0.0f};
    fall.arm[LEFT] = fall.arm[RIGHT] = {100.0f, 60.0f, 0.0f, 20.0f, 0.0f};
    Stance down = lying(style, -90.0f);
    down.arm[LEFT] = down.arm[RIGHT] = {40.0f, 66.0f, 0.0f, 24.0f, 0.0f};
    down.leg[LEFT] = {8.0f, 10.0f, 12.0f, 30.0f};
    down.leg[RIGHT] = {16.0f, 6.0f, 26.0f, 30.0f};
    down.nod = -6.0f;
    down.look = 20.0f;
    down.tilt = 20.0f;
    // A last small settling: the arms sink and the right knee eases, while the body itself stays
    // as it is in down.
    Stance still = down;
    still.arm[LEFT].forward = still.arm[RIGHT].forward = 20.0f;
    still.arm[LEFT].out = 70.0f;
    still.leg[RIGHT].knee = 18.0f;
    // There is no rest key: frame 0 already shows the hit. The final key falls on the last of the
    // six frames, so the animation ends in the settled pose.
    const Key keys[] = {{0, hit}, {1, sag}, {2, fall}, {3, down}, {4, mix(down, still, 0.7f)}, {5, still}};
    return play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f);
}

// The figure drops to its knees before it tips over: pitch is just 10 at the knees, then 50, then
// 88 on the ground.
Stance death_forward(const Style& style, float frame)
{
    Stance rest = standing(style), hit = rest, knees = rest, fall = rest;
    hit.lean += 20.0f;
    hit.nod += 10.0f;
    hit.arm[LEFT] = hit.arm[RIGHT] = {30.0f, 10.0f, 0.0f, 60.0f, 0.0f};
    knees = hit;
    knees.leg[LEFT] = knees.leg[RIGHT] = {40.0f, 4.0f, 90.0f, 0.0f};
    knees.pitch = 10.0f;
    fall = knees;
    fall.pitch = 50.0f;
    fall.arm[LEFT] = fall.arm[RIGHT] = {120.0f, 20.0f, 0.0f, 20.0f, 0.0f};
    fall.leg[LEFT] = fall.leg[RIGHT] = {10.0f, 4.0f, 40.0f, 0.0f};
    Stance down = lying(style, 88.0f);
    down.arm[LEFT] = {150.0f, 30.0f, 0.0f, 30.0f, 0.0f};
    down.arm[RIGHT] = {60.0f, 50.0f, 0.0f, 60.0f, 0.0f};
    down.leg[LEFT] = {0.0f, 8.0f, 10.0f, 40.0f};
    down.leg[RIGHT] = {20.0f, 8.0f, 40.0f, 40.0f};
    down.look = 60.0f;
    down.nod = -20.0f;
    // Frame 2 has no key of its own and falls halfway from knees to fall, between pitch 10 and 50.
    // Keys 4 and 5 are equal, so the body lies still at the end.
    const Key keys[] = {{0, hit}, {1, knees}, {3, fall}, {4, down}, {5, down}};
    return play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f);
}

// Yaw turns the whole figure through 60 and 100 to 110 while roll lays it on its side, from 20 in
// the slump to 86. Pitch therefore stays small here, at 10.
Stance death_turning(const Style& style, float frame)
{
    Stance rest = standing(style), hit = rest, spin = rest, slump = rest;
    hit.turn = 30.0f;
    hit.tilt = 14.0f;
    hit.arm[RIGHT] = {30.0f, 50.0f, 0.0f, 30.0f, 0.0f};
    hit.arm[LEFT] = {50.0f, 10.0f, 0.0f, 90.0f, 0.0f};
    spin = hit;
    spin.yaw = 60.0f;
    spin.leg[LEFT] = spin.leg[RIGHT] = {20.0f, 6.0f, 40.0f, 0.0f};
    slump = spin;
    slump.yaw = 100.0f;
    slump.leg[LEFT] = slump.leg[RIGHT] = {60.0f, 10.0f, 110.0f, 0.0f};
    slump.lean += 20.0f;
    slump.roll = 20.0f;
    Stance down = lying(style, 10.0f);
    down.yaw = 110.0f;
    down.roll = 86.0f;
    down.leg[LEFT] = {30.0f, 0.0f, 50.0f, 10.0f};
    down.leg[RIGHT] = {50.0f, 0.0f, 80.0f, 10.0f};
    down.arm[LEFT] = {60.0f, 20.0f, 0.0f, 40.0f, 0.0f};
    down.arm[RIGHT] = {100.0f, 20.0f, 0.0f, 20.0f, 0.0f};
    down.tilt = 10.0f;
    // The keys are two frames apart up to frame 6, so the odd frames are halfway poses: frame 3
    // lies between yaw 60 and 100. Frame 7 repeats the lying pose.
    const Key keys[] = {{0, hit}, {2, spin}, {4, slump}, {6, down}, {7, down}};
    return play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f);
}

// The lying pose is a copy of the crouch rolled over by 88, so the legs stay folded instead of
// stretching out. Unlike the standing deaths, it begins with an unhurt frame.
Stance crouch_death(const Style& style, float frame)
{
    Stance rest = crouch_idle(style, 0.0f), hit = rest;
    hit.lean -= 10.0f;
    hit.roll = 20.0f;
    hit.nod -= 10.0f;
    Stance down = rest;
    down.roll = 88.0f;
    down.lean = 30.0f;
    down.nod = 10.0f;
    down.arm[LEFT] = {80.0f, 20.0f, 0.0f, 40.0f, 0.0f};
    down.arm[RIGHT] = {40.0f, 30.0f, 0.0f, 60.0f, 0.0f};
    const Key keys[] = {{0, rest}, {1, hit}, {3, mix(hit, down, 0.7f)}, {4, down}};
    return play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f);
}
