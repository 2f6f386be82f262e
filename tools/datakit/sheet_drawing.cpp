/*
 * Draws boxes, filtered pictures and bitmap text into an RGB page held in memory. All drawing ends
 * in put_pixel, which clips to the page, so callers may pass positions that lie partly or wholly
 * outside it. Pictures pass through sample, which blends four texels, while text becomes one small
 * box per set glyph pixel.
 */
#include "datakit/sheet_drawing.h"

#include "datakit/font/font.h"

#include <algorithm>
#include <cmath>

static void put_pixel(RgbImage* page, int x, int y, Colour colour)
{
    if (x < 0 || y < 0 || x >= page->width || y >= page->height) return;
    // The cast comes first so that the whole index is computed as size_t rather than int.
    unsigned char* pixel = &page->rgb[(static_cast<size_t>(y) * page->width + x) * 3];
    pixel[0] = colour.red;
    pixel[1] = colour.green;
    pixel[2] = colour.blue;
}

void fill_box(RgbImage* page, int x, int y, int width, int height, Colour colour)
{
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) put_pixel(page, column, row, colour);
}

// The picture's channel at a texel position, clamped to its edges.
static float texel(const RgbImage& picture, int x, int y, int channel)
{
    x = std::clamp(x, 0, picture.width - 1);
    y = std::clamp(y, 0, picture.height - 1);
    return picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3 + channel];
}

static unsigned char sample(const RgbImage& picture, float u, float v, int channel)
{
    // Texel centres lie at half positions, hence the 0.5. Near an edge this goes negative: 64
    // texels at u = 0.5 / 128 give fx = -0.25, so cell -1 with tx = 0.75, and texel clamps the
    // missing neighbour to column 0.
    float fx = u * static_cast<float>(picture.width) - 0.5f, fy = v * static_cast<float>(picture.height) - 0.5f;
    float x0 = std::floor(fx), y0 = std::floor(fy);
    float tx = fx - x0, ty = fy - y0;
    int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
    float top = texel(picture, ix, iy, channel) * (1 - tx) + texel(picture, ix + 1, iy, channel) * tx;
    float bottom = texel(picture, ix, iy + 1, channel) * (1 - tx) + texel(picture, ix + 1, iy + 1, channel) * tx;
    return static_cast<unsigned char>(std::lround(top * (1 - ty) + bottom * ty));
}

void draw_scaled(RgbImage* page, const RgbImage& picture, int x, int y, int width, int height)
{
    // Shrinking by more than half would skip texels: average over the
    // texels a page pixel covers instead.
    int steps_x = std::max(1, picture.width / width), steps_y = std::max(1, picture.height / height);
    // A 256 x 256 picture in a 128 x 128 square takes 2 x 2 samples per page pixel, each on a
    // texel centre, so every texel counts once. When enlarging, the step count stays 1 and sample
    // does the smoothing.
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            int sum[3] = {0, 0, 0};
            for (int sy = 0; sy < steps_y; ++sy) {
                for (int sx = 0; sx < steps_x; ++sx) {
                    float u = (static_cast<float>(column * steps_x + sx) + 0.5f) / static_cast<float>(width * steps_x);
                    float v = (static_cast<float>(row * steps_y + sy) + 0.5f) / static_cast<float>(height * steps_y);
                    for (int c = 0; c < 3; ++c) sum[c] += sample(picture, u, v, c);
                }
            }
            int count = steps_x * steps_y;
            Colour colour{static_cast<unsigned char>(sum[0] / count), static_cast<unsigned char>(sum[1] / count),
                          static_cast<unsigned char>(sum[2] / count)};
            put_pixel(page, x + column, y + row, colour);
        }
    }
}

// Looks only at the first of a pixel's three bytes and counts it as set at exactly 255. Reads past
// the end of a short font give unset pixels.
static bool glyph_pixel(const std::vector<unsigned char>& font, int code, int row, int column)
{
    size_t at = static_cast<size_t>(code) * FONT_GLYPH_BYTES + (row * FONT_GLYPH_SIZE + column) * 3;
    return at < font.size() && font[at] == 255;
}

void draw_label(RgbImage* page, const std::vector<unsigned char>& font, const std::string& text, int x, int y,
                int scale, Colour colour)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // The mask keeps the glyph index within 0 to 127, also for bytes above 127: 0xC1 draws the
        // glyph of 0x41.
        int code = static_cast<unsigned char>(text[i]) & 127;
        int left = x + static_cast<int>(i) * FONT_GLYPH_SIZE * scale;
        for (int row = 0; row < FONT_GLYPH_SIZE; ++row)
            for (int column = 0; column < FONT_GLYPH_SIZE; ++column)
                if (glyph_pixel(font, code, row, column))
                    fill_box(page, left + column * scale, y + row * scale, scale, scale, colour);
    }
}
