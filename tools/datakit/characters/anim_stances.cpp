// Standing, running and crouching: the loops and the calm pose.
#include "datakit/characters/animations.h"

#include <algorithm>
#include <cmath>

// Each wave has a period of 40, the length of the animation, so frame 40 would equal frame 0 and
// the loop closes without a jump. The differing offsets keep breath, head and sway from peaking
// together.
Stance stand_idle(const Style& style, float frame)
{
    Stance s = standing(style);
    float breath = wave(frame, 40.0f, 0.0f), sway = wave(frame, 40.0f, 0.25f);
    s.lean += -1.2f * breath;
    s.nod += 1.5f * wave(frame, 40.0f, 0.1f);
    s.look += 4.0f * wave(frame, 40.0f, 0.6f);
    s.roll = 1.2f * sway;
    s.shift = {0.0f, 0.4f * sway, 0.0f};
    for (int side = 0; side < 2; ++side) {
        s.arm[side].out += 1.5f * breath;
        s.arm[side].forward += 2.0f * sway;
        s.arm[side].elbow += 3.0f * breath;
    }
    // The knees trade the bend as the weight sways: at sway 1 the left gains 4 and the right 0.
    // Neither gain drops below 0, so no knee is straightened past its standing angle.
    s.leg[LEFT].knee += 2.0f + 2.0f * sway;
    s.leg[RIGHT].knee += 2.0f - 2.0f * sway;
    return s;
}

// Each leg swings forward with its knee folded, lands nearly straight and
// pushes back; both feet leave the ground when the legs are furthest apart.
Stance run_cycle(const Style& style, float frame)
{
    Stance s = standing(style);
    float stride = style.stride;
    s.lean += 12.0f;
    s.nod -= 8.0f;
    s.turn = 8.0f * wave(frame, 6.0f, 0.0f);
    for (int side = 0; side < 2; ++side) {
        // Half a cycle apart, so one leg swings forward while the other goes back.
        float offset = side == LEFT ? 0.0f : 0.5f;
        // Fold runs a quarter cycle ahead of swing and is cut off at 0, so the knee bends while
        // the leg comes forward and not while it pushes back. At frame 0 with stride 1 the left
        // knee is at 84, the right at 14.
        float swing = wave(frame, 6.0f, offset), fold = std::max(0.0f, wave(frame, 6.0f, offset + 0.25f));
        s.leg[side].forward = stride * (10.0f + 36.0f * swing);
        s.leg[side].knee = 14.0f + stride * 70.0f * fold * fold;
        s.leg[side].ankle = 24.0f * fold;
        // The minus sign sets each arm against the leg on its own side.
        s.arm[side].forward = -stride * 34.0f * swing + 8.0f;
        s.arm[side].elbow = 80.0f;
        s.arm[side].out = style.arm_out + 4.0f;
    }
    // Half the legs' period, so the body rises twice in a cycle. The wave is moved into the range
    // 0 to 1, which keeps the lift from going negative.
    s.lift = 1.4f * stride * (0.5f + 0.5f * wave(frame, 3.0f, 0.0f));
    return s;
}

Stance stand_calm(const Style& style, float frame)
{
    Stance s = standing(style);
    for (int side = 0; side < 2; ++side) s.arm[side] = {10.0f, style.arm_out - 3.0f, 20.0f, 34.0f, 8.0f};
    s.nod += 6.0f + 1.0f * std::sin(frame * 0.5f);
    s.lean += 0.5f * std::sin(frame * 0.7f);
    // True for just the last of the seven calm frames. It is a separate pose and not a blend:
    // frames 0 to 5 stand evenly, frame 6 rests on one hip.
    if (frame >= 6.0f) {
        // Weight onto the right foot: the hip moves over it, the left knee eases.
        s.roll = -2.0f;
        s.shift = {0.0f, -0.8f, 0.0f};
        s.bend = 2.5f;
        s.tilt = 2.0f;
        s.leg[LEFT].knee = 12.0f;
        s.leg[LEFT].forward = 4.0f;
    }
    return s;
}

// The common base of crouch_idle and crouch_walk, so both carry the trunk alike. Lean and nod are
// changed relative to standing, so a hunched figure crouches lower in front.
static Stance crouching(const Style& style)
{
    Stance s = standing(style);
    s.lean += 26.0f;
    s.nod -= 16.0f;
    for (int side = 0; side < 2; ++side) {
        s.leg[side] = {78.0f, 8.0f, 118.0f, 0.0f};
        s.arm[side] = {34.0f, style.arm_out + 6.0f, 10.0f, 46.0f, 8.0f};
    }
    return s;
}

// The period of 19 matches the frame count of the loop. Frame 0 is also the base of the crouched
// actions and crouch_death, so a change here moves those too.
Stance crouch_idle(const Style& style, float frame)
{
    Stance s = crouching(style);
    float breath = wave(frame, 19.0f, 0.0f);
    s.lean += 1.5f * breath;
    s.look = 8.0f * wave(frame, 19.0f, 0.3f);
    for (int side = 0; side < 2; ++side) s.arm[side].elbow += 4.0f * breath;
    return s;
}

Stance crouch_walk(const Style& style, float frame)
{
    Stance s = crouching(style);
    s.turn = 6.0f * wave(frame, 6.0f, 0.0f);
    for (int side = 0; side < 2; ++side) {
        float offset = side == LEFT ? 0.0f : 0.5f;
        float swing = wave(frame, 6.0f, offset), recover = wave(frame, 6.0f, offset + 0.25f);
        s.leg[side].forward = 70.0f + 18.0f * swing;
        // The knee stays between 102 and 122, so the figure never rises out of the crouch while it
        // walks.
        s.leg[side].knee = 112.0f + 10.0f * recover;
        s.arm[side].forward = 34.0f - 16.0f * swing;
    }
    return s;
}
