// The oil room's records and the pieces of its frame, shared by the files
// of the part (set-up, figure, pool, motes).
#pragma once

#include "parts/part_scene.h"
#include "shell/random.h"
#include "shell/pi.h"

static const char* const FIGURE_MODEL = "messiah.mdl";

extern PartScene oil;

inline void set_rgb(float* color, float r, float g, float b)
{
    color[0] = r;
    color[1] = g;
    color[2] = b;
}

inline int rand_offset(int modulo, int shift) { return demo_rand() % modulo - shift; }

// One frame's steps, in the order the update takes them.
void oil_pose_figure(float t);
void oil_update_embers(float t, float d);
void oil_drop_fragments(float t, float d);
// Fragments just under the surface push their cells down.
void oil_splash(float* velocity);
void oil_map_surface_normals(const Mesh* surface);
void oil_update_motes(float d);
