/*
 * Turns a frame number of the whole model into a stance. stance_at finds the animation holding the
 * frame, makes the number relative to its start and calls that animation's function. Those
 * functions build on standing for the figure's own carriage, and on play_keys for timed poses or
 * wave for loops.
 */
#include "datakit/characters/animations.h"

#include <cmath>

// The ranges must follow on without gaps: each first is the previous first plus count, and the
// last, 198 + 7, gives FRAME_COUNT. The counts of the loops must also match the wave periods in
// their functions, such as 6 for run_cycle.
const Animation animations[] = {
    {"stand", 0, 40, true, stand_idle},
    {"run", 40, 6, true, run_cycle},
    {"attack", 46, 8, false, attack_strike},
    {"paina", 54, 4, false, pain_back},
    {"painb", 58, 4, false, pain_doubled},
    {"painc", 62, 4, false, pain_twisted},
    {"jump", 66, 6, false, jump_up},
    {"flip", 72, 12, false, flip_over},
    {"salute", 84, 11, false, salute_brow},
    {"taunt", 95, 17, false, taunt_beckon},
    {"wave", 112, 11, false, wave_hand},
    {"point", 123, 12, false, point_ahead},
    {"crstand", 135, 19, true, crouch_idle},
    {"crwalk", 154, 6, true, crouch_walk},
    {"crattack", 160, 9, false, crouch_strike},
    {"crpain", 169, 4, false, crouch_pain},
    {"crdeath", 173, 5, false, crouch_death},
    {"deatha", 178, 6, false, death_backward},
    {"deathb", 184, 6, false, death_forward},
    {"deathc", 190, 8, false, death_turning},
    {"calm", 198, 7, false, stand_calm},
};
const int animation_count = static_cast<int>(sizeof animations / sizeof animations[0]);

const Animation& animation_of(int frame)
{
    for (const Animation& animation : animations)
        if (frame >= animation.first && frame < animation.first + animation.count) return animation;
    // A frame outside all ranges falls back to standing.
    return animations[0];
}

Stance stance_at(const Style& style, int frame)
{
    // Frame 48, for example, is in "attack", which begins at 46, so attack_strike gets 2, its
    // windup.
    const Animation& animation = animation_of(frame);
    return animation.stance(style, static_cast<float>(frame - animation.first));
}

// Starts and ends with no speed, so movement slows into each key: a quarter of the time gives
// about 0.16, half gives 0.5.
static float ease(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

// Needs at least one key, with strictly rising times, since the gap between neighbours is a
// divisor. A frame exactly on a key returns that key's stance.
Stance play_keys(const Key* keys, int count, float frame, float period)
{
    if (period > 0.0f) frame = std::fmod(frame, period);
    if (frame <= keys[0].at && period <= 0.0f) return keys[0].stance;
    for (int i = 0; i + 1 < count; ++i)
        if (frame >= keys[i].at && frame <= keys[i + 1].at)
            return mix(keys[i].stance, keys[i + 1].stance, ease((frame - keys[i].at) / (keys[i + 1].at - keys[i].at)));
    const Key& last = keys[count - 1];
    if (period <= 0.0f) return last.stance;
    // Between the last key and the first one of the next round.
    float span = keys[0].at + period - last.at;
    // A frame before the first key belongs to the end of the round, so a period is added. With
    // keys at 2 and 8 and period 10 the span is 4; frame 9 gives 1, frame 1 gives 3.
    float t = frame >= last.at ? frame - last.at : frame + period - last.at;
    return mix(last.stance, keys[0].stance, ease(t / span));
}

Stance standing(const Style& style)
{
    Stance s = {};
    s.lean = style.hunch;
    // The head tips back against the hunch: hunch 10 gives lean 10 and nod -6.
    s.nod = -0.6f * style.hunch;
    for (int side = 0; side < 2; ++side) {
        s.arm[side] = {4.0f, style.arm_out, 0.0f, 12.0f, 4.0f};
        s.leg[side] = {0.0f, 0.0f, 2.0f, 0.0f};
    }
    return s;
}

// The offset is in cycles, not degrees: 0.25 runs a quarter cycle ahead. The period must not be 0.
float wave(float frame, float period, float offset)
{
    return std::sin((frame / period + offset) * 6.2831853f);
}
