// The night part's records and the pieces its set-up and its choreography
// share.
#pragma once

#include "parts/night.h"
#include "parts/part_scene.h"
#include "shell/pi.h"

const char* const FATHER_MODEL = "father.mdl";
const int WARP_COLUMNS = WARP_TUBE_COLUMNS;

// Each father plays its own loop at its own place around the tube.
struct FatherPose {
    const char* mesh;
    int first_frame, last_frame;
    float rate;
    float angle;
    vec3 offset;
};

const FatherPose FATHERS[NIGHT_FATHERS] = {
    {"1father.mdl", 96, 123, 10.0f, PI, {-120, 20, 240}},
    {"2father.mdl", 0, 39, 13.0f, static_cast<float>(PI_DOUBLE * 5.0 / 3.0), {-260, 20, -10}},
    {"3father.mdl", 72, 83, 7.0f, static_cast<float>(PI_DOUBLE / 3.0), {10, 20, -10}},
};

struct NightState : PartScene {
    NightKeyRuns runs;
    int n0;                  // first light the part appended
    int warp;                // mesh index of the tube
    int fathers[NIGHT_FATHERS];
    int collapse_vertices;   // the scene's vertex count after set-up
};

extern NightState night;

inline Light* first_ball(int k) { return &night.scene->lights[night.n0 + k]; }
inline Light* second_ball(int k) { return &night.scene->lights[night.n0 + NIGHT_BALL_FLARES + 1 + k]; }
