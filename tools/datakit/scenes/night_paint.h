// Small painting helpers for the night and sofa textures: colours as floats
// from 0 to 1, written into an RgbImage.
#pragma once

#include "datakit/bmp_writer.h"

struct Paint {
    float r, g, b;
};

inline Paint operator*(Paint c, float s) { return {c.r * s, c.g * s, c.b * s}; }
inline Paint operator+(Paint a, Paint b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Paint blend(Paint a, Paint b, float t) { return a * (1.0f - t) + b * t; }

// Stores c at (x, y), top row first, clamped to 0..1. Pure magenta is the
// colour key, so it is nudged off it.
void put_paint(RgbImage* image, int x, int y, Paint c);
Paint get_paint(const RgbImage& image, int x, int y);
float smooth_step(float edge0, float edge1, float x);
