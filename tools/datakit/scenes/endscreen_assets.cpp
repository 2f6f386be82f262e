// The closing picture: the title, the production and the year, light on a
// night sky with stars and a faint aurora over a line of hills and firs,
// drawn from text. The demo stretches it over the whole
// view, 4:3, so the words are drawn three quarters as wide as they are set.
#include "datakit/bmp_writer.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/noise.h"
#include "platform/text_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int SIZE = 512;
const float ASPECT_SQUEEZE = 0.75f;

// Light is summed in floats, three per pixel, and may pass 1 where sky, halo and letters overlap;
// only develop clamps it.
struct Picture {
    std::vector<float> rgb;  // SIZE x SIZE, top row first
};

void add(Picture* picture, int x, int y, float r, float g, float b)
{
    // Pixels off the picture are dropped, so stamp can run its halo or an overlong line past the
    // edges without checking.
    if (x < 0 || y < 0 || x >= SIZE || y >= SIZE) return;
    float* p = &picture->rgb[(static_cast<size_t>(y) * SIZE + x) * 3];
    p[0] += r, p[1] += g, p[2] += b;
}

// The line's coverage, squeezed across and centred, from row top down;
// glow adds a soft halo of the same colour around it.
void stamp(Picture* picture, const char* text, int pixel_size, bool bold, int top, const float colour[3],
           float glow)
{
    TextBitmap bitmap;
    // A line that can't be drawn ends the whole program, so no picture is packed with words left
    // out.
    if (!platform_text_bitmap(text, pixel_size, bold, &bitmap)) {
        std::fprintf(stderr, "karvel-data: endscreen.bmp: no font for \"%s\"\n", text);
        std::exit(1);
    }
    // Rounded down so the filter never needs columns beyond the bitmap: 101 source columns give
    // 75, the last ending at source position 100.
    const int width = static_cast<int>(static_cast<float>(bitmap.width) * ASPECT_SQUEEZE);
    const int left = (SIZE - width) / 2;
    std::vector<float> cover(static_cast<size_t>(width) * bitmap.height, 0.0f);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < width; ++x) {
            // Box filter over the source columns that fall into this one.
            const float from = static_cast<float>(x) / ASPECT_SQUEEZE, to = static_cast<float>(x + 1) / ASPECT_SQUEEZE;
            float sum = 0.0f, weight = 0.0f;
            for (int sx = static_cast<int>(from); sx < bitmap.width && static_cast<float>(sx) < to; ++sx) {
                // The weight is the overlap of source column sx with the span. Column 1 spans 1.33
                // to 2.67, so source columns 1 and 2 count 0.67 each.
                const float w = std::min(to, static_cast<float>(sx + 1)) - std::max(from, static_cast<float>(sx));
                sum += w * bitmap.coverage[static_cast<size_t>(y) * bitmap.width + sx] / 255.0f;
                weight += w;
            }
            cover[static_cast<size_t>(y) * width + x] = weight > 0.0f ? sum / weight : 0.0f;
        }
    // At 14 pixels straight out the halo's weight is down to exp(-4.9), under 0.01, so cutting it
    // there leaves no visible edge.
    const int reach = glow > 0.0f ? 14 : 0;
    for (int y = -reach; y < bitmap.height + reach; ++y)
        for (int x = -reach; x < width + reach; ++x) {
            float c = 0.0f, halo = 0.0f;
            if (y >= 0 && y < bitmap.height && x >= 0 && x < width) c = cover[static_cast<size_t>(y) * width + x];
            if (glow > 0.0f)
                for (int dy = -reach; dy <= reach; dy += 2)
                    for (int dx = -reach; dx <= reach; dx += 2) {
                        const int sy = y + dy, sx = x + dx;
                        if (sy < 0 || sy >= bitmap.height || sx < 0 || sx >= width) continue;
                        const float d2 = static_cast<float>(dx * dx + dy * dy);
                        halo += cover[static_cast<size_t>(sy) * width + sx] * std::exp(-d2 / 40.0f);
                    }
            // The halo's weights sum to about 31 on its two-pixel grid, so deep inside a solid
            // area it adds about 0.78 times glow to the letter's own coverage.
            const float k = c + glow * halo / 40.0f;
            add(picture, left + x, top + y, colour[0] * k, colour[1] * k, colour[2] * k);
        }
}

// Turns the summed light into bytes, rounding to the nearest: 0.5 becomes 128.
RgbImage develop(const Picture& picture)
{
    RgbImage image = make_rgb_image(SIZE, SIZE);
    for (size_t i = 0; i < picture.rgb.size(); ++i)
        image.rgb[i] = static_cast<unsigned char>(std::clamp(picture.rgb[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    // Pure magenta is the colour key in the kit's cut-out textures, so a pixel that lands on it
    // gets a green of 1.
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        if (image.rgb[i] == 255 && image.rgb[i + 1] == 0 && image.rgb[i + 2] == 255) image.rgb[i + 1] = 1;
    return image;
}

// Night sky: deep blue, lighter toward a low horizon glow, stars, and a
// faint band of aurora behind the title.
void paint_sky(Picture* picture)
{
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / SIZE - 0.5f, v = (static_cast<float>(y) + 0.5f) / SIZE;
            // The glow peaks at v 0.86, about row 440, close to the hills' base height, and falls
            // to 0.6 of its strength at the sides.
            const float glow = std::exp(-std::pow((v - 0.86f) / 0.16f, 2.0f)) * (1.0f - 0.8f * std::fabs(u));
            const float haze = fractal_noise(static_cast<float>(x) / 48.0f, static_cast<float>(y) / 48.0f, 1201u, 4);
            // Sampled at a fixed second coordinate, so it changes only from column to column and
            // bends the whole band up or down; at 0.5 the band centres near row 154.
            const float curtain = fractal_noise(static_cast<float>(x) / 70.0f, 3.0f, 1203u, 3);
            const float band = std::exp(-std::pow((v - 0.3f - 0.12f * (curtain - 0.5f)) / 0.09f, 2.0f));
            const float folds = 0.6f + 0.4f * std::sin(static_cast<float>(x) / 9.0f + curtain * 12.0f);
            const float aurora = band * folds * (0.5f + 0.5f * haze);
            add(picture, x, y, 0.01f + 0.03f * haze + 0.35f * glow + 0.02f * aurora,
                0.02f + 0.04f * haze + 0.18f * glow + 0.16f * aurora, 0.06f + 0.09f * haze + 0.22f * glow + 0.1f * aurora);
            const float star = hash_unit(x, y, 1205u);
            if (star > 0.996f && v < 0.8f) {
                // Brightness needs its own seed: the value that picked the star is above 0.996,
                // and reusing it would make every star almost equally bright.
                const float b = 0.4f + 0.6f * hash_unit(x, y, 1207u);
                add(picture, x, y, 0.8f * b, 0.85f * b, b);
            }
        }
}

// Hills and firs against the glow along the bottom.
void paint_horizon(Picture* picture)
{
    for (int x = 0; x < SIZE; ++x) {
        const float fx = static_cast<float>(x);
        float top = 448.0f - 26.0f * fractal_noise(fx / 90.0f, 7.0f, 1209u, 3);
        // Each fir has a slot of 23 columns with its tip at the twelfth, and hashing the slot
        // number gives all its columns the same height.
        const int tree = x / 23;
        const float centre = static_cast<float>(tree * 23 + 11), height = 18.0f + 34.0f * hash_unit(tree, 1, 1211u);
        // The sides drop 2.6 rows per column: a fir of height 40 has its tip at row 412 and
        // reaches 440.6 at the slot's edge. The smaller row wins, so the hill shows wherever it
        // stands higher.
        if (hash_unit(tree, 2, 1213u) > 0.45f) top = std::min(top, 452.0f - height + std::fabs(fx - centre) * 2.6f);
        for (int y = static_cast<int>(top); y < SIZE; ++y) {
            // This overwrites instead of adding, to hide the sky, so it must run after paint_sky
            // and before any words are stamped.
            float* p = &picture->rgb[(static_cast<size_t>(y) * SIZE + x) * 3];
            p[0] = 0.005f, p[1] = 0.01f, p[2] = 0.025f;
        }
    }
}

RgbImage draw_endscreen()
{
    Picture picture;
    picture.rgb.assign(static_cast<size_t>(SIZE) * SIZE * 3, 0.0f);
    paint_sky(&picture);
    paint_horizon(&picture);
    const float title[3] = {0.85f, 0.93f, 1.0f};
    const float line[3] = {0.6f, 0.72f, 0.88f};
    const float year[3] = {0.95f, 0.6f, 0.35f};
    stamp(&picture, "KARVEL", 150, true, 110, title, 1.1f);
    for (int x = 130; x < SIZE - 130; ++x) {
        // The rule under the title fades from 1 at column 256 through 0.5 at 193 to 0 at 130.
        const float fade = 1.0f - std::fabs(static_cast<float>(x) - SIZE / 2.0f) / (SIZE / 2.0f - 130.0f);
        add(&picture, x, 292, 0.6f * fade, 0.7f * fade, 0.85f * fade);
        add(&picture, x, 293, 0.25f * fade, 0.3f * fade, 0.4f * fade);
    }
    stamp(&picture, "a real-time demo production", 34, false, 310, line, 0.3f);
    stamp(&picture, "2026", 44, true, 365, year, 0.7f);
    // With no glow the reach is 0 and only the letters are added, here over the dark hills.
    stamp(&picture, "thank you for watching", 22, false, 470, line, 0.0f);
    return develop(picture);
}

}  // namespace

void make_endscreen_assets(AssetSet* assets)
{
    assets->packed.push_back(PackedFile{"endscreen.bmp", encode_bmp_24(draw_endscreen())});
}
