// Strikes, hits, jumps and the flip (or, for a figure that reaches, the
// reach ahead that touches something at its sixth frame).
#include "datakit/characters/animations.h"

#include <iterator>

// Blends a gesture towards standing for figures of little vigour.
static Stance tempered(const Style& style, const Stance& s)
{
    // The share is the vigour itself: 1 keeps the whole gesture, 0 leaves the plain standing
    // stance.
    return mix(standing(style), s, style.vigour);
}

// Each pose starts as a copy of the standing stance, so whatever a line doesn't set keeps the
// figure's own carriage. Lean is added to, because standing already puts the hunch there; the arms
// and legs are replaced whole.
Stance attack_strike(const Style& style, float frame)
{
    Stance rest = standing(style), windup = rest, strike = rest, follow = rest;
    windup.turn = -28.0f;
    windup.lean += 4.0f;
    windup.arm[RIGHT] = {-10.0f, 70.0f, 40.0f, 110.0f, 20.0f};
    windup.arm[LEFT] = {30.0f, 10.0f, 0.0f, 50.0f, 0.0f};
    windup.leg[RIGHT] = {-8.0f, 4.0f, 10.0f, 0.0f};
    strike.turn = 24.0f;
    strike.lean += 16.0f;
    strike.arm[RIGHT] = {86.0f, 6.0f, 0.0f, 6.0f, -10.0f};
    strike.arm[LEFT] = {-20.0f, 12.0f, 0.0f, 60.0f, 0.0f};
    strike.leg[LEFT] = {26.0f, 2.0f, 24.0f, 0.0f};
    strike.leg[RIGHT] = {-14.0f, 2.0f, 10.0f, 0.0f};
    follow = mix(strike, rest, 0.35f);
    // Frames between keys are blended, so frame 3 lies halfway from windup to strike. The last key
    // stops 0.7 of the way back to rest, so the strike doesn't end in the exact standing stance.
    const Key keys[] = {{0, rest}, {2, windup}, {4, strike}, {5, follow}, {7, mix(follow, rest, 0.7f)}};
    return tempered(style, play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f));
}

// Struck at frame 1, then back towards the rest stance by frame 3.
static Stance recoil(const Stance& rest, const Stance& hit, float frame)
{
    // The keys sit on whole frames 0 to 3, the four frames of a pain animation, so each baked
    // frame shows one key exactly. The last is 0.82 of the way back, not fully at rest.
    const Key keys[] = {{0, rest}, {1, hit}, {2, mix(hit, rest, 0.35f)}, {3, mix(hit, rest, 0.82f)}};
    return play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f);
}

// The trunk and head are thrown back relative to the figure's own hunch, then recoil supplies the
// timing.
Stance pain_back(const Style& style, float frame)
{
    Stance rest = standing(style), hit = rest;
    hit.lean -= 16.0f;
    hit.nod -= 22.0f;
    hit.tilt = 8.0f;
    for (int side = 0; side < 2; ++side) hit.arm[side] = {36.0f, 30.0f, 0.0f, 60.0f, -20.0f};
    hit.leg[LEFT].knee = 16.0f;
    hit.leg[RIGHT].knee = 10.0f;
    return recoil(rest, hit, frame);
}

// The opposite of pain_back: the trunk folds forward over bent knees while both elbows close. The
// knee and forward angles are set one by one, so the other leg values stay as standing gives them.
Stance pain_doubled(const Style& style, float frame)
{
    Stance rest = standing(style), hit = rest;
    hit.lean += 34.0f;
    hit.nod += 14.0f;
    for (int side = 0; side < 2; ++side) {
        hit.arm[side] = {52.0f, -6.0f, -20.0f, 104.0f, 10.0f};
        hit.leg[side].knee = 22.0f;
        hit.leg[side].forward = 10.0f;
    }
    return recoil(rest, hit, frame);
}

// The two sides get different arms and only the right knee gives way, so the twist doesn't look
// mirrored.
Stance pain_twisted(const Style& style, float frame)
{
    Stance rest = standing(style), hit = rest;
    hit.turn = 30.0f;
    hit.bend = -14.0f;
    hit.tilt = -16.0f;
    hit.look = 20.0f;
    hit.arm[RIGHT] = {20.0f, 40.0f, 0.0f, 40.0f, 0.0f};
    hit.arm[LEFT] = {40.0f, 6.0f, 0.0f, 100.0f, 0.0f};
    hit.leg[RIGHT].knee = 20.0f;
    return recoil(rest, hit, frame);
}

static Stance bent_legs(Stance s, float forward, float knee)
{
    for (int side = 0; side < 2; ++side) {
        s.leg[side].forward = forward;
        s.leg[side].knee = knee;
    }
    return s;
}

static Stance arms(Stance s, ArmStance arm)
{
    s.arm[LEFT] = s.arm[RIGHT] = arm;
    return s;
}

// One key for each of the six frames, starting already crouched instead of at rest. Vigour scales
// the height alone; the poses themselves are the same for every figure.
Stance jump_up(const Style& style, float frame)
{
    Stance rest = standing(style);
    Stance ready = arms(bent_legs(rest, 40.0f, 70.0f), {-30.0f, 10.0f, 0.0f, 20.0f, 0.0f});
    ready.lean += 22.0f;
    Stance push = arms(bent_legs(rest, 0.0f, 0.0f), {150.0f, 20.0f, 0.0f, 10.0f, 0.0f});
    push.leg[LEFT].ankle = push.leg[RIGHT].ankle = 40.0f;
    // The height has to come from lift: posed_vertices sets the lowest vertex at the pose's lift,
    // so folding the legs alone wouldn't take the figure off the ground. With vigour 0.5 the three
    // heights 5, 13 and 6 become 2.5, 6.5 and 3.
    push.lift = 5.0f * style.vigour;
    Stance top = arms(bent_legs(rest, 50.0f, 80.0f), {120.0f, 40.0f, 0.0f, 20.0f, 0.0f});
    top.lift = 13.0f * style.vigour;
    Stance fall = arms(bent_legs(rest, 24.0f, 30.0f), {60.0f, 50.0f, 0.0f, 20.0f, 0.0f});
    fall.lift = 6.0f * style.vigour;
    Stance land = arms(bent_legs(rest, 46.0f, 80.0f), {30.0f, 30.0f, 0.0f, 40.0f, 0.0f});
    land.lean += 20.0f;
    const Key keys[] = {{0, ready}, {1, push}, {2, top}, {3, fall}, {4, land}, {5, mix(land, rest, 0.6f)}};
    return play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f);
}

// The right hand goes straight ahead, fingers stretched, and touches at
// frame 6 what stands a short step in front (about 19 units ahead of the
// figure's middle), then comes back.
static Stance reach_ahead(const Style& style, float frame)
{
    Stance rest = standing(style), lift = rest, near = rest, touch = rest;
    lift.arm[RIGHT] = {36.0f, 4.0f, 0.0f, 76.0f, 10.0f};
    lift.lean += 2.0f;
    touch.arm[RIGHT] = {45.0f, 2.0f, 0.0f, 80.0f, -30.0f};
    touch.arm[LEFT] = {-8.0f, 6.0f, 0.0f, 20.0f, 0.0f};
    touch.lean += 6.0f;
    touch.nod -= 8.0f;
    touch.turn = 8.0f;
    touch.leg[RIGHT] = {10.0f, 0.0f, 10.0f, 0.0f};
    near = mix(lift, touch, 0.6f);
    // The elbow is bent more than in lift (76) or touch (80), which holds the hand back at frame 5
    // and leaves the final stretch to frame 6.
    near.arm[RIGHT].elbow = 90.0f;
    // Two equal keys at 6 and 8 hold the touch for three frames. The result isn't tempered, so
    // vigour doesn't change how far the hand gets.
    const Key keys[] = {{0, rest}, {3, lift}, {5, near}, {6, touch}, {8, touch}, {11, rest}};
    return play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f);
}

// A backward somersault from a crouch, tucked, landing in a crouch.
Stance flip_over(const Style& style, float frame)
{
    // The reach takes over the same twelve frames, so the animation table stays the same for both
    // kinds of figure. Its last key must therefore not go past frame 11.
    if (style.reach) return reach_ahead(style, frame);
    Stance rest = standing(style);
    Stance ready = arms(bent_legs(rest, 40.0f, 70.0f), {-20.0f, 10.0f, 0.0f, 20.0f, 0.0f});
    ready.lean += 18.0f;
    Stance push = arms(bent_legs(rest, 0.0f, 0.0f), {160.0f, 14.0f, 0.0f, 10.0f, 0.0f});
    push.lift = 4.0f;
    Stance tuck = arms(bent_legs(rest, 100.0f, 120.0f), {70.0f, 10.0f, 0.0f, 80.0f, 0.0f});
    tuck.lean += 20.0f;
    Stance land = arms(bent_legs(rest, 44.0f, 76.0f), {40.0f, 40.0f, 0.0f, 30.0f, 0.0f});
    land.lean += 16.0f;
    land.pitch = -360.0f;
    // One key per frame, not const because the loop below writes pitch and lift into each of them.
    // This table, spin and height must keep the same twelve entries in step.
    Key keys[] = {{0, rest}, {1, ready}, {2, push}, {3, tuck}, {4, tuck}, {5, tuck}, {6, tuck}, {7, tuck},
                  {8, tuck}, {9, land}, {10, land}, {11, rest}};
    // Whole-body pitch by frame, negative for backwards. It stays at -360 through the final rest
    // key, which looks like 0 but keeps a blend between the last keys from unwinding the whole
    // turn.
    const float spin[] = {0, 0, -20, -80, -150, -215, -275, -320, -345, -360, -360, -360};
    const float height[] = {0, 0, 4, 12, 16, 16, 14, 9, 3, 0, 0, 0};
    for (int i = 0; i < 12; ++i) {
        // At frame 5, for example, the tucked figure is pitched -215 and lifted 16 times the
        // vigour. The turn isn't scaled, since a partial one would not bring the figure back
        // upright.
        keys[i].stance.pitch = spin[i];
        keys[i].stance.lift = height[i] * style.vigour;
    }
    return play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f);
}

// Takes the first frame of the crouching loop as the base, so the crouched actions start from a
// stance that loop really shows, including its slight sideways look.
static Stance crouched(const Style& style)
{
    Stance s = crouch_idle(style, 0.0f);
    return s;
}

Stance crouch_strike(const Style& style, float frame)
{
    Stance rest = crouched(style), windup = rest, strike = rest;
    windup.turn = -24.0f;
    windup.arm[RIGHT] = {0.0f, 60.0f, 40.0f, 110.0f, 20.0f};
    strike.turn = 20.0f;
    strike.lean += 8.0f;
    strike.arm[RIGHT] = {84.0f, 6.0f, 0.0f, 6.0f, -10.0f};
    strike.arm[LEFT] = {0.0f, 12.0f, 0.0f, 70.0f, 0.0f};
    // The strike is held over frames 5 and 6, and the last key is rest itself, unlike
    // attack_strike, which stops short of it.
    const Key keys[] = {{0, rest}, {3, windup}, {5, strike}, {6, strike}, {8, rest}};
    return tempered(style, play_keys(keys, static_cast<int>(std::size(keys)), frame, 0.0f));
}

// Shares recoil with the standing pains, but passes the crouch as the rest stance, so the figure
// recovers towards the crouch.
Stance crouch_pain(const Style& style, float frame)
{
    Stance rest = crouched(style), hit = rest;
    hit.lean -= 14.0f;
    hit.nod -= 18.0f;
    hit.arm[LEFT] = hit.arm[RIGHT] = {50.0f, 30.0f, 0.0f, 70.0f, -10.0f};
    return recoil(rest, hit, frame);
}
