// The rock tunnel's pictures: rough rock, a night sky of stars, and clouds
// whose gaps are the transparent key colour.
#include "datakit/scenes/tunnel_scene.h"

#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>

namespace {

unsigned char channel(float value)
{
    return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L));
}

void put(RgbImage* image, int x, int y, float r, float g, float b)
{
    unsigned char* p = &image->rgb[(static_cast<size_t>(y) * image->width + x) * 3];
    p[0] = channel(r);
    p[1] = channel(g);
    p[2] = channel(b);
}

// Noise that wraps around the picture's edges, so that it tiles.
float tiling_noise(int x, int y, int size, float cell, uint32_t seed)
{
    const float fx = static_cast<float>(x) / static_cast<float>(size), fy = static_cast<float>(y) / static_cast<float>(size);
    const float a = fractal_noise(fx * cell, fy * cell, seed, 4), b = fractal_noise((fx - 1) * cell, fy * cell, seed, 4);
    const float c = fractal_noise(fx * cell, (fy - 1) * cell, seed, 4);
    const float d = fractal_noise((fx - 1) * cell, (fy - 1) * cell, seed, 4);
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

// The nearest and second nearest of a jittered grid of block centres, on a
// grid that wraps around the picture's edges, and the nearest one's number.
struct Blocks {
    float nearest, second;
    int block;
};

Blocks nearest_blocks(float fx, float fy, int cells, uint32_t seed)
{
    Blocks found = {9.0f, 9.0f, 0};
    const float px = fx * static_cast<float>(cells), py = fy * static_cast<float>(cells);
    const int cx = static_cast<int>(px), cy = static_cast<int>(py);
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            const int wi = (i + cells) % cells, wj = (j + cells) % cells;
            const float bx = static_cast<float>(i) + 0.15f + 0.7f * hash_unit(wi, wj, seed);
            const float by = static_cast<float>(j) + 0.15f + 0.7f * hash_unit(wi, wj, seed + 1);
            const float d = std::hypot(px - bx, py - by);
            if (d < found.nearest) {
                found.second = found.nearest;
                found = {d, found.second, wj * cells + wi};
            } else if (d < found.second) {
                found.second = d;
            }
        }
    return found;
}

// Broken rock: blocks of their own shade split by dark cracks that close
// up here and there, lighter edges where the rock breaks, bent strata and
// fine grit on top.
RgbImage rock_image()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) / size, fy = static_cast<float>(y) / size;
            const float n = tiling_noise(x, y, size, 6.0f, 601);
            const float fine = tiling_noise(x, y, size, 48.0f, 602);
            const float strata = 0.5f + 0.5f * std::sin((fy * 8.0f + n * 1.6f) * 6.2831853f);
            const Blocks b = nearest_blocks(fx + 0.04f * (fine - 0.5f), fy + 0.04f * (n - 0.5f), 7, 603);
            const float gap = b.second - b.nearest;
            // Some cracks close up, so that blocks run into each other.
            const float open = std::clamp(tiling_noise(x, y, size, 5.0f, 607) * 2.6f - 0.6f, 0.0f, 1.0f);
            const float crack = open * std::exp(-gap * gap * 900.0f);
            const float edge = open * std::exp(-(gap - 0.09f) * (gap - 0.09f) * 900.0f);
            const float tone = hash_unit(b.block, 3, 606);
            const float grit = hash_unit(x, y, 605);
            float v = 60 + 100 * n + 50 * fine + 26 * strata + 22 * grit + 30 * tone;
            v = v * (1.0f - 0.7f * crack) + 18 * edge;
            const float warm = tiling_noise(x, y, size, 3.0f, 604);
            put(&image, x, y, v * (0.88f + 0.12f * warm), v * (0.84f + 0.06f * warm), v * (0.86f - 0.08f * warm));
        }
    return image;
}

RgbImage stars_image()
{
    RgbImage image = make_rgb_image(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Blue haze with violet and teal nebulae and dark dust lanes.
            const float haze = tiling_noise(x, y, 256, 4.0f, 611);
            const float nebula = std::clamp((tiling_noise(x, y, 256, 3.0f, 613) - 0.45f) * 3.0f, 0.0f, 1.0f);
            const float tint = tiling_noise(x, y, 256, 2.0f, 614);
            const float dust = std::clamp((tiling_noise(x, y, 256, 12.0f, 615) - 0.55f) * 4.0f, 0.0f, 1.0f);
            const float glow = nebula * nebula * (1.0f - 0.7f * dust);
            put(&image, x, y, 4 + 14 * haze * haze + 110 * glow * tint, 6 + 12 * haze * haze + 55 * glow * (1 - tint),
                14 + 30 * haze + 120 * glow);
        }
    NoiseStream stream = {612};
    for (int k = 0; k < 700; ++k) {
        const int x = static_cast<int>(next_unit(&stream) * 256), y = static_cast<int>(next_unit(&stream) * 256);
        const float brightness = 120 + 135 * next_unit(&stream);
        const float tint = next_unit(&stream);
        put(&image, x, y, brightness * (0.8f + 0.2f * tint), brightness * 0.9f, brightness * (1.0f - 0.2f * tint));
        if (brightness > 235) {  // the brightest have a faint halo
            for (int d = -1; d <= 1; d += 2) {
                put(&image, (x + d + 256) % 256, y, brightness * 0.4f, brightness * 0.4f, brightness * 0.45f);
                put(&image, x, (y + d + 256) % 256, brightness * 0.4f, brightness * 0.4f, brightness * 0.45f);
            }
        }
    }
    return image;
}

// Where the cloud cover is thin the sky shows through: magenta, the key.
// Filtering blends the key's magenta into the clouds' edges for half a
// texel: 512 texels keep that fringe too thin to see.
RgbImage clouds_image()
{
    const int size = 512;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = tiling_noise(x, y, size, 5.0f, 621);
            if (n < 0.47f) {
                put(&image, x, y, 255, 0, 255);
                continue;
            }
            const float body = std::min((n - 0.47f) * 5.0f, 1.0f);
            put(&image, x, y, 70 + 110 * body, 76 + 112 * body, 96 + 118 * body);
        }
    return image;
}

} // namespace

void make_tunnel_textures(AssetSet* assets)
{
    assets->packed.push_back({"tunrock.bmp", encode_bmp_24(rock_image())});
    assets->packed.push_back({"tunstars.bmp", encode_bmp_24(stars_image())});
    assets->packed.push_back({"tunclouds.bmp", encode_bmp_24(clouds_image())});
}
