// The sections' transition effects.
#pragma once

// Section 3: marks the stencil buffer with 1 above a wavy edge that sweeps
// down the screen; t is the demo time, wave_start the section's start.
void draw_wave_mask(float t, float wave_start);
// Section 3: only the rows where part 0 (stencil not 1) or part 1 (stencil
// 1) can show are drawn, through the scissor test; the mask above turns it
// on, and the section turns it off before the frame ends.
void clip_to_wave_part(int part);
// The y of the wave's k-th point (0 to 99) at demo time t.
float wave_point_y(int k, float t, float wave_start);
enum { WAVE_POINTS = 100 };
// Every point's y at demo time t.
void wave_points(float t, float wave_start, float y[WAVE_POINTS]);
// The area above the wave through those points, as a triangle fan in device
// coordinates, drawn with whatever state is set.
void draw_wave_fan(const float y[WAVE_POINTS]);
// Section 13: the noise image, randomly shifted, blended over the scene with
// an opacity that rises from local second 46.
void draw_noise_overlay(int noise_texture, float t, float local_time);
// The same in a frame that is played without drawing: it draws the random
// shift and nothing else.
void pass_noise_overlay();

struct Scene;
// Section 1: renders the mirror room at 128 x 128 and copies that corner of
// the back buffer into the mirror's texture.
void capture_mirror(Scene* scene, float local_time, int mirror_texture);
