// The one pseudo-random sequence of the process, shared by the renderer and
// every demo part. It is never reseeded: every run draws the same numbers.
#pragma once

enum { DEMO_RAND_MAX = 32767 };

// The next value, 0 to 32767.
int demo_rand();
