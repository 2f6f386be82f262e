// What the glow stage knows of the depth buffer at the pixels its probes
// read. Every read-back waits for the rasteriser, and a scene may hold
// hundreds of glowing particles, so the probes' pixels are read once, after
// the faces; from then on the depth each sprite writes there is followed on
// the processor. Where the outcome is not certain (a sprite's edge or depth
// too close to call), the track reads the depth buffer again around that
// sprite, so the visibilities are always those of the reads.
#pragma once

#include "render/glows.h"
#include "scene/scene.h"

#include <cstdint>
#include <vector>

// Where one glow is probed, from 0 to 1 across the viewport.
struct GlowProbes {
    float x[GLOW_PROBE_COUNT];
    float y[GLOW_PROBE_COUNT];
};

struct GlowDepthTrack {
    bool exact = false;           // false: read every glow's probes instead
    int width = 0, height = 0;
    float m[16] = {};             // the render's projection
    std::vector<int> pixels;      // y * width + x, ascending
    std::vector<uint32_t> depth;  // the depth buffer's 24-bit value there
    std::vector<float> writer_z;  // view z of the sprite that wrote it; NaN: the scene
    std::vector<uint8_t> drawable;// the stencil test lets sprites draw there
};

// The pixel of a probe coordinate (0 to 1; 1 is the last pixel), and
// whether a probe lies on the viewport at all (off it, a probe reads 0).
int probe_pixel(float t, int size);
bool probe_on_viewport(float x, float y, int width, int height);

// The light's centre through the projection m, and four points around it
// about 0.43 glow half-widths away.
GlowProbes glow_probes(vec3 p, float s, const float m[16]);
// Whether a light draws a glow sprite (and so reads its probes).
bool light_has_glow(const Light* light);

// Reads the depth (and stencil) under every glow's probes in one go.
void begin_glow_track(GlowDepthTrack* track, const Light* lights, int count, const float m[16], int width,
                      int height);
// Reads the tracked pixels again: the depth buffer as it is now.
void refresh_glow_track(GlowDepthTrack* track);
// The tracked values under a glow's probes (0 off the viewport).
void tracked_probe_values(const GlowDepthTrack* track, const GlowProbes* probes, uint32_t out[GLOW_PROBE_COUNT]);
// A glow sprite at the light's depth, half size (s, h) in view units, drawn
// with the depth test (less or equal) and depth writes: the probe values
// before and after it. False, with the track unchanged, when the outcome
// is not certain.
bool track_glow(GlowDepthTrack* track, const GlowProbes* probes, vec3 centre, float s, float h,
                uint32_t before[GLOW_PROBE_COUNT], uint32_t after[GLOW_PROBE_COUNT]);
// A sprite drawn over everything (depth function always) that writes its
// depth. False when its edges are too close to call at a tracked pixel.
bool track_overwrite(GlowDepthTrack* track, vec3 centre, float s, float h);

// How the glow stage learns its probes: followed on the processor after one
// read (the default), or read back before and after every glow.
enum GlowProbeMode { GLOW_PROBES_TRACKED, GLOW_PROBES_READ };
extern GlowProbeMode glow_probe_mode;
