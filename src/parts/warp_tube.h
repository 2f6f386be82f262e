// The warp tube the gang and night parts show: a ring of 16 columns, each
// a pair of vertices at the tube's two ends, joined by two faces per column,
// two-sided, additive and unlit, carrying the corridor part's streaks.
#pragma once

struct PartScene;
struct vec3;

enum {
    WARP_TUBE_COLUMNS = 16,
    WARP_TUBE_VERTICES = 2 * WARP_TUBE_COLUMNS,
    WARP_TUBE_FACES = 2 * WARP_TUBE_COLUMNS,
};

// Where column k (0 to 15) meets end 0 or end 1 of the tube.
using WarpColumnEnd = vec3 (*)(int k, int end);

// Appends the tube to part as the unlit mesh "warp" and returns its index.
// The picture "warp.bmp" was loaded by the corridor part before; without it
// the demo stops with "Texture warp.bmp not found".
int append_warp_tube(PartScene* part, WarpColumnEnd column_end);
