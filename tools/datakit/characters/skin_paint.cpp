/*
 * Holds the canvas and the shading helpers that the skin painters share. Painting happens in
 * unclamped floats, and finish_skin alone rounds them to bytes. The helpers return plain factors
 * to multiply or mix with, and keep no state.
 */
#include "datakit/characters/skin_paint.h"

#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>

Colour rgb(int r, int g, int b)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
}

SkinCanvas make_skin_canvas(int width, int height, Colour fill)
{
    return SkinCanvas{width, height, std::vector<Colour>(static_cast<size_t>(width) * height, fill)};
}

static unsigned char to_byte(float value)
{
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

RgbImage finish_skin(const SkinCanvas& canvas)
{
    RgbImage image = make_rgb_image(canvas.width, canvas.height);
    for (size_t i = 0; i < canvas.pixels.size(); ++i) {
        unsigned char* out = &image.rgb[i * 3];
        out[0] = to_byte(canvas.pixels[i].r);
        out[1] = to_byte(canvas.pixels[i].g);
        out[2] = to_byte(canvas.pixels[i].b);
        // Tested after rounding, so that colours which only become magenta as bytes are caught
        // too.
        if (out[0] == 255 && out[1] == 0 && out[2] == 255) out[1] = 1;
    }
    return image;
}

float cloth_folds(float around, float along, float count, float depth, uint32_t seed)
{
    // Folds wander a little and fade out towards the top.
    float wander = 0.35f * (fractal_noise(around * count, along * 2.0f, seed, 2) - 0.5f);
    float phase = (around * count + wander) * 6.2831853f;
    float fold = 0.5f + 0.5f * std::cos(phase);
    // The power narrows the bright ridges and widens the valleys.
    float sharp = std::pow(fold, 1.6f);
    float strength = depth * (0.55f + 0.45f * (1.0f - along));
    // With depth 0.45 at along 0, a ridge gives about 1.11 and a valley 0.55.
    return 1.0f - strength * (1.0f - sharp) + 0.25f * strength * sharp;
}

float cloth_grain(int x, int y, float strength, uint32_t seed)
{
    float weave = ((x + y) % 2 == 0) ? 1.0f : 0.0f;
    float speck = hash_unit(x, y, seed);
    return 1.0f + strength * (0.6f * (speck - 0.5f) + 0.4f * (weave - 0.5f));
}

float body_light(float around, float along)
{
    float front = 0.5f - 0.5f * std::cos(around * 6.2831853f);  // 1 at the front, 0 at the back
    // Runs from 0.576 at the back of the lowest ring to 1 at the front of the highest.
    return (0.72f + 0.28f * front) * (0.8f + 0.2f * along);
}

float soft_spot(float x, float y, float cx, float cy, float rx, float ry)
{
    float dx = (x - cx) / rx, dy = (y - cy) / ry, d = dx * dx + dy * dy;
    // Falls smoothly from 1 at the centre to 0 at the rim; halfway out, d is 0.25 and the result
    // 0.56. Both radii must be nonzero.
    return d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d);
}
