/*
 * Draws the icon from formulas rather than from a stored picture, so each size is computed afresh
 * instead of scaled. draw_icon takes a grid of samples in every pixel and asks icon_sample for
 * each one's colour; that function layers sky, glows and letter using the distance helpers.
 * Coordinates run from -1 to 1 with y up, whatever the size.
 */
#include "datakit/icon/icon_drawing.h"

#include <algorithm>
#include <cmath>

const std::vector<int> icon_sizes = {16, 24, 32, 48, 64, 128, 256};

namespace {

struct IconColour {
    float red, green, blue;
};

const IconColour SKY_TOP = {0.22f, 0.10f, 0.40f};
const IconColour SKY_BOTTOM = {0.02f, 0.03f, 0.10f};
const IconColour EMBER = {1.00f, 0.50f, 0.12f};
const IconColour LETTER_TOP = {1.00f, 0.98f, 0.94f};
const IconColour LETTER_BOTTOM = {0.72f, 0.80f, 1.00f};

enum { SAMPLES = 4 };  // per pixel and axis

const float TILE_HALF = 0.92f, TILE_CORNER = 0.28f;
const float LETTER_HALF_WIDTH = 0.115f, OUTLINE = 0.05f;
const float HORIZON = -0.42f;
const float BALL_X = 0.40f, BALL_Y = 0.42f;

IconColour icon_mix(IconColour a, IconColour b, float t)
{
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t};
}

// Adds light without a limit, so channels may pass 1; icon_sample cuts them only once all layers
// are in.
IconColour icon_add(IconColour a, IconColour b, float amount)
{
    return {a.red + b.red * amount, a.green + b.green * amount, a.blue + b.blue * amount};
}

// A bell curve: 1 at 0, about 0.37 at one width and 0.02 at two.
float falloff(float value, float width) { return std::exp(-(value / width) * (value / width)); }

// Negative inside the square of half side half with corners of radius r.
float rounded_square_distance(float x, float y, float half, float r)
{
    // Measured from the centre of the corner's arc. With half 0.92 and radius 0.28, the point
    // (0.92, 0) gives qx 0.28 and qy -0.64, hence 0.28 + 0 - 0.28 = 0: exactly on the edge.
    const float qx = std::fabs(x) - half + r, qy = std::fabs(y) - half + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float segment_distance(float x, float y, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    // The clamp holds the nearest point between the two ends, which gives strokes round caps. The
    // ends must differ, or the division is by zero.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// The K: a stem and two arms.
float letter_distance(float x, float y)
{
    const float stem = segment_distance(x, y, -0.40f, -0.56f, -0.40f, 0.56f);
    const float upper = segment_distance(x, y, -0.34f, -0.04f, 0.38f, 0.56f);
    const float lower = segment_distance(x, y, -0.16f, 0.12f, 0.42f, -0.56f);
    // The nearest stroke decides, so the three merge into one shape without seams and share one
    // outline.
    return std::min({stem, upper, lower});
}

// The colour at (x, y), both -1 to 1 with y up; false outside the tile.
bool icon_sample(float x, float y, IconColour* colour)
{
    if (rounded_square_distance(x, y, TILE_HALF, TILE_CORNER) > 0.0f) return false;
    IconColour c = icon_mix(SKY_BOTTOM, SKY_TOP, std::clamp((y + 1.0f) * 0.5f, 0.0f, 1.0f));
    // Narrow in y and wide in x, the product is a flat band of light at the horizon that fades
    // towards the sides.
    c = icon_add(c, EMBER, 0.55f * falloff(y - HORIZON, 0.05f) * falloff(x, 0.9f));
    const float ball = std::hypot(x - BALL_X, y - BALL_Y);
    c = icon_add(c, EMBER, 0.9f * falloff(ball, 0.32f));
    c = icon_add(c, {1.0f, 0.9f, 0.7f}, falloff(ball, 0.09f));
    const float letter = letter_distance(x, y);
    // The letter replaces the glows beneath it. Distances from 0.115 to 0.165 form the outline,
    // which only darkens the background by 0.7, so some glow shows through.
    if (letter < LETTER_HALF_WIDTH)
        c = icon_mix(LETTER_BOTTOM, LETTER_TOP, std::clamp((y + 0.6f) / 1.2f, 0.0f, 1.0f));
    else if (letter < LETTER_HALF_WIDTH + OUTLINE)
        c = icon_mix(c, SKY_BOTTOM, 0.7f);
    *colour = {std::min(c.red, 1.0f), std::min(c.green, 1.0f), std::min(c.blue, 1.0f)};
    return true;
}

unsigned char icon_byte(float value) { return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

RgbaImage draw_icon(int size)
{
    RgbaImage image{size, size, std::vector<unsigned char>(static_cast<size_t>(size) * size * 4)};
    // The spacing of samples: at size 16 there are 64 per axis, 0.03125 apart.
    const float step = 2.0f / static_cast<float>(size * SAMPLES);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            IconColour sum = {0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    // The added 0.5 samples the middle of each cell, so at size 16 the first x is
                    // -0.984375. y is subtracted because rows count downwards.
                    const float x = -1.0f + step * (static_cast<float>(column * SAMPLES + sx) + 0.5f);
                    const float y = 1.0f - step * (static_cast<float>(row * SAMPLES + sy) + 0.5f);
                    IconColour c;
                    if (!icon_sample(x, y, &c)) continue;
                    sum = icon_add(sum, c, 1.0f);
                    ++covered;
                }
            unsigned char* pixel = &image.rgba[(static_cast<size_t>(row) * size + column) * 4];
            // The colour is averaged over covered samples only, so edge pixels do not darken;
            // alpha alone carries the coverage. With 8 of 16 covered, alpha is 128. A pixel with
            // none avoids the division and stays fully transparent.
            const float share = covered ? 1.0f / static_cast<float>(covered) : 0.0f;
            pixel[0] = icon_byte(sum.red * share);
            pixel[1] = icon_byte(sum.green * share);
            pixel[2] = icon_byte(sum.blue * share);
            pixel[3] = icon_byte(static_cast<float>(covered) / (SAMPLES * SAMPLES));
        }
    return image;
}
