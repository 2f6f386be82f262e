// The shared reverb and echo that every instrument sends into.
#pragma once

#include <vector>

struct DelayLine {
    std::vector<float> buffer;
    int at = 0;
    float store = 0.0f;  // low-pass memory of the damped combs
};

// A room of eight damped combs and four all-passes per side.
struct Reverb {
    DelayLine combs[2][8];
    DelayLine allpasses[2][4];
};

// An echo bouncing from side to side every three eighths.
struct PingPong {
    DelayLine sides[2];
};

void init_reverb(Reverb* reverb);
// Adds the wet signal of one input sample pair to out.
void run_reverb(Reverb* reverb, float in_left, float in_right, float* out_left, float* out_right);

void init_ping_pong(PingPong* echo);
void run_ping_pong(PingPong* echo, float in_left, float in_right, float* out_left, float* out_right);
