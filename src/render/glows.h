// The pieces of the glow and flare stage (draw_light_glows, glow_pass.h):
// which glow texture a colour picks, the depth probes that tell how much of
// a glow was left visible, and the size of a flare.
#pragma once

#include <cstdint>

enum {
    GLOW_PROBE_COUNT = 5,      // centre, left, right, below, above
    GLOW_FLARE_TEXTURES = 9,   // flare_texture 0 to 8 of the preloaded set
    GLOW_GHOST_TEXTURE = 9,    // the lens ghosts' texture in the flare set
    GLOW_TALL_FLARES = 4,      // flare_texture from here on: twice as high
};

// 4 if red >= 0.5, plus 2 for green, plus 1 for blue: 1 blue ... 7 white,
// 0 for a dark colour, which has no glow.
int glow_colour_index(const float color[3]);

// The depth buffer under (x, y), given from 0 to 1 from the viewport's lower
// left corner, as the raw bits of the float read back; 0 off the viewport
// (and for coordinates that are not numbers). 1 counts as the last pixel.
uint32_t read_depth_at(float x, float y);
// The depths under several such points at once, with one read-back of the
// rectangle that holds them: the same bits read_depth_at gives for each.
void read_depths_at(const float* x, const float* y, int count, uint32_t* depth);
// Read-backs of depth values from OpenGL since the program started.
extern long long depth_readbacks;

// Visibility of a glow from its probes before and after the sprite: 2 for a
// changed centre, 1 for each changed outer probe, over 6.
float probe_visibility(const uint32_t before[GLOW_PROBE_COUNT], const uint32_t after[GLOW_PROBE_COUNT]);

// The flare's size as a multiple of the glow's: flare_strength x 3.3, kept
// between 3 and 7.
float flare_scale(float flare_strength);
