// Painting a character's skin chart by chart: each chart is painted in the
// coordinates its tube maps onto it, "around" from 0 (back seam) through
// the right side, the front (0.5) and the left side to 1, and "along" from
// 0 at the first ring to 1 at the last.
#pragma once

#include "datakit/bmp_writer.h"
#include "datakit/characters/body_mesh.h"

#include <cstdint>
#include <vector>

struct Colour {
    float r, g, b;
};

inline Colour operator*(Colour c, float s) { return {c.r * s, c.g * s, c.b * s}; }
inline Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Colour mix(Colour a, Colour b, float t) { return a * (1.0f - t) + b * t; }
Colour rgb(int r, int g, int b);

struct SkinCanvas {
    int width, height;
    std::vector<Colour> pixels;  // top row first
};

SkinCanvas make_skin_canvas(int width, int height, Colour fill);

template <typename Painter>
void paint_chart(SkinCanvas* canvas, Chart chart, Painter painter)
{
    for (int y = chart.y; y < chart.y + chart.h; ++y)
        for (int x = chart.x; x < chart.x + chart.w; ++x) {
            float around = (static_cast<float>(x - chart.x) - 0.5f) / static_cast<float>(chart.w - 2);
            float along = (static_cast<float>(chart.y + chart.h - y) - 1.5f) / static_cast<float>(chart.h - 2);
            around = around < 0.0f ? 0.0f : around > 1.0f ? 1.0f : around;
            along = along < 0.0f ? 0.0f : along > 1.0f ? 1.0f : along;
            canvas->pixels[static_cast<size_t>(y) * canvas->width + x] = painter(around, along);
        }
}

// 24-bit pixels, clamped; pure magenta (the demo's colour key) never comes out.
RgbImage finish_skin(const SkinCanvas& canvas);

// Shading helpers, all deterministic.
// Soft vertical folds of cloth: 1 on average, darker in the valleys.
float cloth_folds(float around, float along, float count, float depth, uint32_t seed);
// Fine woven grain around 1.
float cloth_grain(int x, int y, float strength, uint32_t seed);
// Light from above and the front: darker at the back and low down.
float body_light(float around, float along);
// 1 inside a soft ellipse around (cx, cy), 0 outside.
float soft_spot(float x, float y, float cx, float cy, float rx, float ry);
