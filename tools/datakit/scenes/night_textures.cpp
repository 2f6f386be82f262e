// The night landscape's textures. The landscape is drawn without lighting,
// so the pictures themselves are the night: dark, blue, lit by the moon.
#include "datakit/scenes/night_paint.h"
#include "datakit/scenes/night_scene.h"
#include "datakit/textures/noise.h"

#include <cmath>

namespace {

const float PI = 3.14159265f;

// Fractal noise that repeats every period_x by period_y lattice cells, so
// the texture tiles without a seam.
float tiled_noise(float x, float y, float period_x, float period_y, uint32_t seed, int octaves)
{
    float fx = x / period_x, fy = y / period_y;
    float a = fractal_noise(x, y, seed, octaves);
    float b = fractal_noise(x - period_x, y, seed, octaves);
    float c = fractal_noise(x, y - period_y, seed, octaves);
    float d = fractal_noise(x - period_x, y - period_y, seed, octaves);
    return a * (1 - fx) * (1 - fy) + b * fx * (1 - fy) + c * (1 - fx) * fy + d * fx * fy;
}

} // namespace

// Moonlit grass in tussocks: each clump lit on the side toward the moon and
// shaded on the other, frosted tips, bare dark earth between the clumps and
// a few pale pebbles, so the flat ground shows relief of its own.
RgbImage paint_night_grass()
{
    RgbImage image = make_rgb_image(256, 256);
    const Paint earth = {0.03f, 0.05f, 0.07f};
    const Paint dark = {0.06f, 0.1f, 0.13f};
    const Paint moonlit = {0.17f, 0.26f, 0.32f};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            float fx = px / 256.0f * 8.0f, fy = py / 256.0f * 8.0f;
            float patches = tiled_noise(fx, fy, 8.0f, 8.0f, 11u, 3);
            // The slope of the clumps toward the moon (up the picture).
            float ahead = tiled_noise(fx, fy - 0.12f, 8.0f, 8.0f, 11u, 3);
            float relief = std::fmax(std::fmin((ahead - patches) * 9.0f + 0.5f, 1.0f), 0.0f);
            float blades = tiled_noise(fx * 8.0f, fy * 2.0f, 64.0f, 16.0f, 12u, 2);
            float shade = std::pow(patches, 1.3f) * (0.45f + 0.75f * relief) + blades * 0.35f;
            Paint c = blend(dark, moonlit, std::fmin(shade, 1.0f));
            c = blend(earth, c, smooth_step(0.28f, 0.42f, patches));
            // Frost on the tips facing the moon.
            if (blades > 0.68f && relief > 0.6f) c = c + Paint{0.08f, 0.1f, 0.12f};
            // Pebbles, and sparse dew catching the moon.
            if (hash_unit(x / 3, y / 3, 14u) > 0.997f) c = Paint{0.3f, 0.32f, 0.36f};
            if (hash_unit(x, y, 13u) > 0.994f) c = c + Paint{0.12f, 0.16f, 0.2f};
            put_paint(&image, x, y, c);
        }
    return image;
}

// Across: a full turn of azimuth; down: from the zenith to ten degrees below
// the horizon. The moon is an oval that the dome turns round again.
RgbImage paint_night_sky()
{
    const int w = 1024, h = 256;
    RgbImage image = make_rgb_image(w, h);
    const Paint zenith = {0.01f, 0.015f, 0.06f};
    const Paint horizon = {0.10f, 0.13f, 0.28f};
    const float moon_u = 240.0f / 360.0f, moon_elevation = 16.0f;
    for (int y = 0; y < h; ++y) {
        float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h);            // 0 at -10 degrees, 1 at the zenith
        float elevation = v * 100.0f - 10.0f;
        float toward_horizon = std::exp(-std::fmax(elevation, 0.0f) / 18.0f);
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x);
            float u = (px + 0.5f) / static_cast<float>(w);
            Paint c = blend(zenith, horizon, toward_horizon);
            // A faint band of the galaxy across the sky.
            float band = std::exp(-std::pow((elevation - 50.0f - 25.0f * std::sin(u * 2 * PI)) / 9.0f, 2.0f));
            float dust = tiled_noise(u * 16.0f, v * 8.0f, 16.0f, 80.0f, 21u, 4);
            c = c + Paint{0.05f, 0.05f, 0.09f} * (band * dust * 1.4f);
            // Stars: more of them higher up, a few bright.
            float star = hash_unit(x, y, 22u);
            if (elevation > 2.0f && star > 0.992f) {
                float bright = 0.35f + 0.65f * hash_unit(x, y, 23u);
                if (hash_unit(x, y, 24u) > 0.9f) bright = 1.0f;
                c = c + Paint{0.9f, 0.9f, 1.0f} * bright;
            }
            // The moon and its halo; an oval in the picture, round on the dome.
            float du = (u - moon_u) * 360.0f * std::cos(moon_elevation * PI / 180.0f);
            float dv = elevation - moon_elevation;
            float distance = std::sqrt(du * du + dv * dv);
            c = c + Paint{0.25f, 0.28f, 0.35f} * std::exp(-distance / 9.0f);
            if (distance < 4.6f) {
                // Maria and a darker limb, with a soft edge a pixel wide.
                float craters = fractal_noise(du * 0.7f + 40.0f, dv * 0.7f, 25u, 4);
                float maria = smooth_step(0.5f, 0.65f, fractal_noise(du * 0.35f + 9.0f, dv * 0.35f, 26u, 2));
                Paint moon = Paint{0.97f, 0.95f, 0.85f} * (0.85f + 0.2f * craters - 0.25f * maria);
                moon = moon * (1.0f - 0.2f * smooth_step(2.5f, 4.4f, distance));
                c = blend(c, moon, smooth_step(4.4f, 3.8f, distance));
            }
            put_paint(&image, x, y, c);
        }
    }
    return image;
}

// The far ridge: a dark band that its outline (the mesh) cuts out of the
// sky, with a thin moonlit rim along the top row.
RgbImage paint_night_hills()
{
    RgbImage image = make_rgb_image(256, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            float v = 1.0f - (py + 0.5f) / 64.0f;
            float n = tiled_noise(px / 16.0f, py / 16.0f, 16.0f, 4.0f, 31u, 3);
            Paint c = Paint{0.03f, 0.045f, 0.08f} * (0.7f + 0.6f * n);
            c = c + Paint{0.05f, 0.06f, 0.1f} * smooth_step(0.8f, 1.0f, v);
            put_paint(&image, x, y, c);
        }
    return image;
}

RgbImage paint_night_fir()
{
    RgbImage image = make_rgb_image(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            float needles = tiled_noise(px / 4.0f, py / 16.0f, 32.0f, 8.0f, 41u, 2);
            float clumps = tiled_noise(px / 16.0f, py / 16.0f, 8.0f, 8.0f, 42u, 2);
            Paint c = Paint{0.02f, 0.06f, 0.05f} + Paint{0.06f, 0.12f, 0.12f} * (needles * clumps * 1.5f);
            put_paint(&image, x, y, c);
        }
    return image;
}

RgbImage paint_night_stone()
{
    RgbImage image = make_rgb_image(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            float grain = tiled_noise(px / 8.0f, py / 8.0f, 16.0f, 16.0f, 51u, 4);
            float lichen = tiled_noise(px / 24.0f, py / 24.0f, 128.0f / 24.0f, 128.0f / 24.0f, 52u, 3);
            Paint c = Paint{0.22f, 0.24f, 0.3f} * (0.6f + 0.6f * grain);
            if (lichen > 0.62f) c = blend(c, Paint{0.18f, 0.26f, 0.2f}, 0.6f);
            // Cracks: thin dark lines where the noise crosses one level.
            float crack = std::fabs(tiled_noise(px / 20.0f, py / 20.0f, 6.4f, 6.4f, 53u, 2) - 0.5f);
            if (crack < 0.015f) c = c * 0.45f;
            put_paint(&image, x, y, c);
        }
    return image;
}
