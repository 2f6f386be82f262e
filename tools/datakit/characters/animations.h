// The frames every character has, first to last: standing, running,
// fighting, gestures, crouching and dying, 205 in all, and the stance of
// each frame.
#pragma once

#include "datakit/characters/stance.h"

// How a character carries itself.
struct Style {
    float vigour;     // 1: full gestures; less for slow, heavy figures
    float hunch;      // extra forward lean of the trunk
    float arm_out;    // arms at rest, away from the rest pose (negative: closer in)
    float stride;     // 1: full running stride
    bool reach;       // the flip frames are a reach ahead with the right hand instead
};

struct Animation {
    const char* name;   // frames are named name + number from 1
    int first;
    int count;
    bool loop;          // the last frame leads back into the first
    Stance (*stance)(const Style& style, float frame);  // frame from 0 within the range
};

enum { FRAME_COUNT = 205 };

extern const Animation animations[];
extern const int animation_count;

Stance stance_at(const Style& style, int frame);
const Animation& animation_of(int frame);

// Building blocks of the animations.
struct Key {
    float at;
    Stance stance;
};
// Smooth steps between keys, held before the first and after the last
// (or, with a period, wrapping round from the last key to the first).
Stance play_keys(const Key* keys, int count, float frame, float period);
Stance standing(const Style& style);
float wave(float frame, float period, float offset);  // sine of a loop's phase

// The animations, by group.
Stance stand_idle(const Style& style, float frame);
Stance run_cycle(const Style& style, float frame);
Stance stand_calm(const Style& style, float frame);
Stance attack_strike(const Style& style, float frame);
Stance pain_back(const Style& style, float frame);
Stance pain_doubled(const Style& style, float frame);
Stance pain_twisted(const Style& style, float frame);
Stance jump_up(const Style& style, float frame);
Stance flip_over(const Style& style, float frame);
Stance salute_brow(const Style& style, float frame);
Stance taunt_beckon(const Style& style, float frame);
Stance wave_hand(const Style& style, float frame);
Stance point_ahead(const Style& style, float frame);
Stance crouch_idle(const Style& style, float frame);
Stance crouch_walk(const Style& style, float frame);
Stance crouch_strike(const Style& style, float frame);
Stance crouch_pain(const Style& style, float frame);
Stance crouch_death(const Style& style, float frame);
Stance death_backward(const Style& style, float frame);
Stance death_forward(const Style& style, float frame);
Stance death_turning(const Style& style, float frame);
