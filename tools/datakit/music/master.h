// The last stage of the mix: the track's overall level and the limiter.
#pragma once

#include <cstdint>

// The overall gain at time t: fades of the music as a whole.
float master_gain(double t);
// Keeps the signal below -1 dBFS with a soft knee; linear below -6 dBFS.
float limit_peak(float x);
int16_t to_pcm(float x);
