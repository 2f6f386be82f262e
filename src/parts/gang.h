// The gang part: the figure arrives through a warp tube at the end of a
// corridor and walks down it, embers rising from its hand, while a wall
// piece comes loose behind it. Set-up once at start-up, then one update
// per frame before its scene is rendered.
#pragma once

#include "parts/warp_tube.h"
#include "scene/scene.h"

enum {
    GANG_VERTICES = 1630,
    GANG_FACES = 2298,
    GANG_MESHES = 20,
    GANG_LIGHTS = 545,
    GANG_OBJECT_KEYS = 17,
    GANG_CAMERA_KEYS = 17,
    GANG_WARP_VERTICES = WARP_TUBE_VERTICES,
    GANG_WARP_FACES = WARP_TUBE_FACES,
    GANG_FIRST_EMBER = 5,
    GANG_HAND_LIGHT = 44,
    GANG_FIRST_PARTICLE = 45,
    GANG_HAND_VERTEX = 510,
};

void gang_init();
Scene* gang_scene();
void gang_update(float t);

// The rules of one frame, on plain records.

// The figure's animation at time t: which frames it plays and where it
// stands. False outside the figure's windows, where it keeps its last pose.
struct GangPose {
    float time;
    int first_frame, last_frame;
    float rate;
    bool copy_template, blend_in;
    float angle;   // about the y axis
    vec3 offset;
};
bool gang_figure_pose(float t, GangPose* pose);
// While the figure arrives (7 < t < 10) its vertices, one after another,
// travel the 260 units from behind the warp to their places.
void gang_arrive(const Mesh* figure, Vertex* vertices, float t);
// Warp particles first .. count - 1: drawn into the warp's axis, reborn
// at the warp's mouth when their cycle ends; only those reborn while the
// warp is open (5 to 10 s) show.
void gang_move_warp_particles(Light* lights, int first, int count, float t, float d);
// Fades the warp tube in and out and hides it outside its time.
void gang_set_warp_visibility(Mesh* warp, float t);
