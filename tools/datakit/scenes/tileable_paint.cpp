/*
 * Value noise is built from hashed lattice corners whose indices wrap at the period, so opposite
 * edges of a tile match. The fractal sums octaves of it. Text is rasterised by the platform into a
 * coverage bitmap, then blended into the image through the same pixel read and write helpers that
 * painters use.
 */
#include "datakit/scenes/tileable_paint.h"

#include "datakit/textures/noise.h"
#include "platform/text_bitmap.h"

#include <algorithm>
#include <cmath>

static int wrap(int value, int period)
{
    // C++ remainders keep the dividend's sign: -1 % 4 is -1, which becomes 3 here. The period must
    // be above zero.
    int r = value % period;
    return r < 0 ? r + period : r;
}

float tile_noise(float x, float y, int period, uint32_t seed)
{
    const float cx = std::floor(x), cy = std::floor(y);
    const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
    auto corner = [&](int dx, int dy) { return hash_unit(wrap(ix + dx, period), wrap(iy + dy, period), seed); };
    auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float tx = smooth(x - cx), ty = smooth(y - cy);
    const float bottom = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * tx;
    const float top = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * tx;
    return bottom + (top - bottom) * ty;
}

float tile_fractal(float x, float y, int period, uint32_t seed, int octaves)
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * tile_noise(x, y, period, seed + static_cast<uint32_t>(octave) * 131u);
        total += weight;
        // Period doubles with the coordinates, so every octave still repeats over the original
        // span: 4 cells become 8 across the same width. At least one octave is needed, or total
        // stays zero.
        x *= 2.0f, y *= 2.0f, period *= 2, weight *= 0.5f;
    }
    return sum / total;
}

Colour mix(Colour a, Colour b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Colour scaled(Colour c, float f) { return {c.r * f, c.g * f, c.b * f}; }

static unsigned char to_byte(float v)
{
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void set_pixel(RgbImage* image, int x, int y, Colour c)
{
    unsigned char* p = &image->rgb[(static_cast<size_t>(y) * image->width + x) * 3];
    p[0] = to_byte(c.r), p[1] = to_byte(c.g), p[2] = to_byte(c.b);
    // Tested after rounding, since a green of 0.001 also becomes byte 0.
    if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[1] = 1;
}

Colour get_pixel(const RgbImage& image, int x, int y)
{
    const unsigned char* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

bool draw_text_line(RgbImage* image, const std::string& text, int pixel_size, bool bold, int centre_x,
                    int middle_y, int max_width, Colour colour)
{
    TextBitmap bitmap;
    // If even the smallest size tried is too wide, that last bitmap is still drawn, clipped at the
    // image's edges. Start at 6 or more, or nothing is rasterised.
    for (int size = pixel_size; size >= 6; size -= 2) {
        if (!platform_text_bitmap(text.c_str(), size, bold, &bitmap)) return false;
        if (bitmap.width <= max_width) break;
    }
    const int left = centre_x - bitmap.width / 2, top = middle_y - bitmap.height / 2;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const int px = left + x, py = top + y;
            if (px < 0 || py < 0 || px >= image->width || py >= image->height) continue;
            const float cover = bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x] / 255.0f;
            if (cover > 0.0f) set_pixel(image, px, py, mix(get_pixel(*image, px, py), colour, cover));
        }
    return true;
}
