// The gang part's records and the pieces its set-up and its choreography
// share.
#pragma once

#include "parts/gang.h"
#include "parts/part_scene.h"
#include "shell/pi.h"

#include <cmath>

static const char* const FIGURE = "messiah.mdl";
static const char* const LOOSE_WALL = "Wand04";
// The figure waits this far behind the warp until it comes through.
static const float ARRIVAL_DEPTH = 260.0f;
// The warp tube: along z through (10, 45), from its mouth at z 50 back.
static const float WARP_X = 10.0f, WARP_Y = 45.0f, WARP_RADIUS = 4.0f, WARP_FRONT = 50.0f, WARP_BACK = -350.0f;

struct GangPart : PartScene {
    int warp;    // mesh indices
    int figure;
};

extern GangPart gang;

inline Mesh* mesh_named(const char* name) { return &gang.meshes[find_mesh(gang.scene, name)]; }

// The warp's ring of 16 columns.
inline float ring_sine(int k) { return static_cast<float>(std::sin(k / 8.0 * PI)); }
inline float ring_cosine(int k) { return static_cast<float>(std::cos(k / 8.0 * PI)); }
