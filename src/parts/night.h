// The night part: a night landscape where three fathers stand around a warp
// tube while two balls of light fly over them; the second ball swallows the
// first and at last draws the whole scene into itself. Set-up once at
// start-up, then one update per frame before its scene is rendered.
#pragma once

#include "parts/warp_tube.h"

struct Scene;
struct ObjectKey;

void night_init();
Scene* night_scene();
void night_update(float t);

// Lights the part appends after the scene file's own: 79 flares and one
// light per ball.
enum {
    NIGHT_FILE_LIGHTS = 1,        // the scene file supplies at most this many
    NIGHT_BALL_FLARES = 79,
    NIGHT_WHITE_FLARES = 59,      // first ball: white sphere orbit, then blue
    NIGHT_RED_FLARES = 20,        // second ball: red flares, then dark ones
    NIGHT_BALL_LIGHTS = 2 * (NIGHT_BALL_FLARES + 1),
    NIGHT_WARP_VERTICES = WARP_TUBE_VERTICES,
    NIGHT_WARP_FACES = WARP_TUBE_FACES,
    NIGHT_FATHERS = 3,
};

// Where the two balls' paths lie among the scene file's object keys: the
// first ball flies along keys ka .. kb, the second along kc .. kd.
struct NightKeyRuns {
    int ka, kb, kc, kd;
};

// The file lists the landscape's keys (all at frame 0) first, then the first
// ball's path, another run of frame-0 keys and the second ball's path; this
// finds the four boundaries in that layout without ever passing the last key.
NightKeyRuns scan_ball_paths(const ObjectKey* keys, int count);
