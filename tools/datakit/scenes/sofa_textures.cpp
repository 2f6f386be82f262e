// The sofa room's textures and the television's static.
#include "datakit/scenes/night_paint.h"
#include "datakit/scenes/night_scene.h"
#include "datakit/textures/noise.h"

#include <cmath>

namespace {

const float PI = 3.14159265f;

float tiled(float x, float y, float period_x, float period_y, uint32_t seed, int octaves)
{
    float fx = x / period_x, fy = y / period_y;
    return fractal_noise(x, y, seed, octaves) * (1 - fx) * (1 - fy) +
           fractal_noise(x - period_x, y, seed, octaves) * fx * (1 - fy) +
           fractal_noise(x, y - period_y, seed, octaves) * (1 - fx) * fy +
           fractal_noise(x - period_x, y - period_y, seed, octaves) * fx * fy;
}

template <typename Colour>
RgbImage painted(int width, int height, Colour colour)
{
    RgbImage image = make_rgb_image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) put_paint(&image, x, y, colour(x, y));
    return image;
}

} // namespace

// Four planks across, each with its own shade and grain, dark seams between.
RgbImage paint_sofa_floor()
{
    return painted(256, 256, [](int x, int y) {
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        int plank = x / 64;
        float grain = tiled(px / 32.0f, py / 4.0f + static_cast<float>(plank) * 3.0f, 8.0f, 64.0f, 71u + plank, 3);
        float tone = 0.8f + 0.35f * hash_unit(plank, 0, 72u);
        Paint c = Paint{0.55f, 0.36f, 0.2f} * (tone * (0.7f + 0.5f * grain));
        int joint = (y + plank * 97) % 256;
        if (x % 64 < 2 || joint < 2) c = c * 0.35f;
        return c;
    });
}

// Wallpaper: soft vertical stripes with a small diamond pattern.
RgbImage paint_sofa_wall()
{
    return painted(256, 256, [](int x, int y) {
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        float stripe = 0.5f + 0.5f * std::cos(px / 256.0f * 2 * PI * 8);
        int cx = x % 32 - 16, cy = y % 32 - 16;
        float diamond = std::abs(cx) + std::abs(cy) < 5 ? 1.0f : 0.0f;
        float wear = tiled(px / 32.0f, py / 32.0f, 8.0f, 8.0f, 73u, 3);
        Paint base = blend(Paint{0.56f, 0.6f, 0.68f}, Paint{0.7f, 0.72f, 0.78f}, stripe * 0.6f);
        base = blend(base, Paint{0.62f, 0.58f, 0.48f}, diamond * 0.5f);
        return base * (0.85f + 0.25f * wear);
    });
}

// Upholstery: every side of the sofa's blocks carries the whole picture,
// so it is one padded panel: a damask of lozenges and small flowers in two
// reds on a visible weave, lighter where the padding swells in the middle,
// darker into the seams, with a piped edge all round.
RgbImage paint_sofa_cloth()
{
    return painted(256, 256, [](int x, int y) {
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        const float u = (px + 0.5f) / 256.0f, v = (py + 0.5f) / 256.0f;
        float weave = ((x / 2 + y / 2) % 2) ? 1.0f : 0.86f;
        float fuzz = tiled(px / 8.0f, py / 8.0f, 32.0f, 32.0f, 74u, 2);
        float cu = std::fabs(std::fmod(u * 4.0f, 1.0f) - 0.5f), cv = std::fabs(std::fmod(v * 4.0f, 1.0f) - 0.5f);
        float lozenge = cu + cv;
        float flower = std::cos(std::atan2(cv, cu) * 8.0f) * 0.04f + 0.13f;
        float figure = (std::fabs(lozenge - 0.42f) < 0.025f || lozenge < flower) ? 1.0f : 0.0f;
        Paint c = blend(Paint{0.62f, 0.13f, 0.12f}, Paint{0.85f, 0.55f, 0.32f}, figure * 0.55f);
        float edge = std::fmin(std::fmin(u, 1.0f - u), std::fmin(v, 1.0f - v));
        float swell = 0.7f + 0.45f * smooth_step(0.0f, 0.3f, edge);
        float piping = std::fabs(edge - 0.025f) < 0.012f ? 1.25f : 1.0f;
        if (edge < 0.012f) piping = 0.45f;
        return c * (weave * (0.85f + 0.3f * fuzz) * swell * piping);
    });
}

RgbImage paint_sofa_wood()
{
    return painted(128, 128, [](int x, int y) {
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        float rings = std::sin((py + 14.0f * tiled(px / 32.0f, py / 32.0f, 4.0f, 4.0f, 75u, 2)) * 0.35f);
        float grain = tiled(px / 16.0f, py / 2.0f, 8.0f, 64.0f, 76u, 2);
        return Paint{0.45f, 0.28f, 0.15f} * (0.75f + 0.15f * rings + 0.25f * grain);
    });
}

// A rug with a border and a lozenge in the middle.
RgbImage paint_sofa_rug()
{
    return painted(256, 256, [](int x, int y) {
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        float u = (px + 0.5f) / 256.0f - 0.5f, v = (py + 0.5f) / 256.0f - 0.5f;
        float edge = std::fmax(std::fabs(u), std::fabs(v));
        float lozenge = std::fabs(u) + std::fabs(v);
        Paint c = {0.2f, 0.24f, 0.42f};
        if (edge > 0.42f) c = {0.55f, 0.42f, 0.2f};
        else if (edge > 0.38f) c = {0.6f, 0.2f, 0.15f};
        else if (lozenge < 0.25f) c = lozenge < 0.12f ? Paint{0.6f, 0.2f, 0.15f} : Paint{0.58f, 0.5f, 0.3f};
        float pile = tiled(px / 4.0f, py / 4.0f, 64.0f, 64.0f, 77u, 2);
        return c * (0.8f + 0.3f * pile);
    });
}

// The night outside the window: deep blue with stars, lighter near the
// bottom where the town's lights glow.
RgbImage paint_sofa_sky()
{
    return painted(128, 128, [](int x, int y) {
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        float v = 1.0f - (py + 0.5f) / 128.0f;
        Paint c = blend(Paint{0.18f, 0.2f, 0.38f}, Paint{0.03f, 0.05f, 0.16f}, v);
        if (hash_unit(x, y, 78u) > 0.985f && v > 0.25f) c = c + Paint{0.7f, 0.7f, 0.8f} * hash_unit(x, y, 79u);
        // Roofs of the houses across the street.
        float roof = 0.12f + 0.08f * std::fabs(std::sin(px * 0.09f)) + (x % 40 < 18 ? 0.06f : 0.0f);
        if (v < roof) {
            c = {0.02f, 0.02f, 0.04f};
            if (hash_unit(x / 4, y / 4, 80u) > 0.9f) c = {0.6f, 0.5f, 0.25f};
        }
        return c;
    });
}

RgbImage paint_sofa_moon()
{
    return painted(64, 64, [](int x, int y) {
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        float u = (px + 0.5f) / 32.0f - 1.0f, v = (py + 0.5f) / 32.0f - 1.0f;
        float r = std::sqrt(u * u + v * v);
        float maria = fractal_noise(u * 3.0f + 5.0f, v * 3.0f + 5.0f, 81u, 3);
        Paint c = Paint{1.0f, 0.97f, 0.86f} * (0.75f + 0.3f * maria);
        return blend(c, c * 0.7f, smooth_step(0.6f, 1.0f, r));
    });
}

// Parchment lampshade, warm where the bulb shines through.
RgbImage paint_sofa_lamp()
{
    return painted(64, 64, [](int x, int y) {
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        float fibre = tiled(px / 4.0f, py / 8.0f, 16.0f, 8.0f, 82u, 2);
        float v = (py + 0.5f) / 64.0f;
        return Paint{0.95f, 0.8f, 0.55f} * (0.75f + 0.2f * fibre + 0.15f * v);
    });
}

RgbImage paint_noise()
{
    return painted(256, 256, [](int x, int y) {
        const float py = static_cast<float>(y);
        float snow = hash_unit(x, y, 91u);
        float band = 0.85f + 0.15f * std::sin(py / 256.0f * 2 * PI * 3);
        float tint = hash_unit(x / 2, y, 92u) * 0.08f;
        float g = snow * band;
        return Paint{g - tint, g - tint * 0.5f, g + tint};
    });
}
