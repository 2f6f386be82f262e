// The closing picture: the title, the production and the year, light on a
// deep night blue, drawn from text. The demo stretches it over the whole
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

struct Picture {
    std::vector<float> rgb;  // SIZE x SIZE, top row first
};

void add(Picture* picture, int x, int y, float r, float g, float b)
{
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
    if (!platform_text_bitmap(text, pixel_size, bold, &bitmap)) {
        std::fprintf(stderr, "karvel-data: endscreen.bmp: no font for \"%s\"\n", text);
        std::exit(1);
    }
    const int width = static_cast<int>(static_cast<float>(bitmap.width) * ASPECT_SQUEEZE);
    const int left = (SIZE - width) / 2;
    std::vector<float> cover(static_cast<size_t>(width) * bitmap.height, 0.0f);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < width; ++x) {
            // Box filter over the source columns that fall into this one.
            const float from = static_cast<float>(x) / ASPECT_SQUEEZE, to = static_cast<float>(x + 1) / ASPECT_SQUEEZE;
            float sum = 0.0f, weight = 0.0f;
            for (int sx = static_cast<int>(from); sx < bitmap.width && static_cast<float>(sx) < to; ++sx) {
                const float w = std::min(to, static_cast<float>(sx + 1)) - std::max(from, static_cast<float>(sx));
                sum += w * bitmap.coverage[static_cast<size_t>(y) * bitmap.width + sx] / 255.0f;
                weight += w;
            }
            cover[static_cast<size_t>(y) * width + x] = weight > 0.0f ? sum / weight : 0.0f;
        }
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
            const float k = c + glow * halo / 40.0f;
            add(picture, left + x, top + y, colour[0] * k, colour[1] * k, colour[2] * k);
        }
}

RgbImage develop(const Picture& picture)
{
    RgbImage image = make_rgb_image(SIZE, SIZE);
    for (size_t i = 0; i < picture.rgb.size(); ++i)
        image.rgb[i] = static_cast<unsigned char>(std::clamp(picture.rgb[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        if (image.rgb[i] == 255 && image.rgb[i + 1] == 0 && image.rgb[i + 2] == 255) image.rgb[i + 1] = 1;
    return image;
}

RgbImage draw_endscreen()
{
    Picture picture;
    picture.rgb.assign(static_cast<size_t>(SIZE) * SIZE * 3, 0.0f);
    // Night blue, lighter behind the title, with a faint haze.
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / SIZE - 0.5f, v = (static_cast<float>(y) + 0.5f) / SIZE - 0.42f;
            const float light = std::exp(-(u * u * 3.0f + v * v * 9.0f));
            const float haze = fractal_noise(static_cast<float>(x) / 48.0f, static_cast<float>(y) / 48.0f, 1201u, 4);
            add(&picture, x, y, 0.02f + 0.06f * light + 0.02f * haze, 0.03f + 0.09f * light + 0.03f * haze,
                0.07f + 0.2f * light + 0.05f * haze);
        }
    const float title[3] = {0.85f, 0.93f, 1.0f};
    const float line[3] = {0.6f, 0.7f, 0.85f};
    const float year[3] = {0.9f, 0.55f, 0.35f};
    stamp(&picture, "KARVEL", 150, true, 120, title, 0.9f);
    for (int x = 150; x < SIZE - 150; ++x) {
        const float fade = 1.0f - std::fabs(static_cast<float>(x) - SIZE / 2.0f) / (SIZE / 2.0f - 150.0f);
        add(&picture, x, 300, 0.5f * fade, 0.6f * fade, 0.75f * fade);
    }
    stamp(&picture, "a real-time demo production", 34, false, 320, line, 0.0f);
    stamp(&picture, "2026", 40, true, 390, year, 0.5f);
    return develop(picture);
}

}  // namespace

void make_endscreen_assets(AssetSet* assets)
{
    assets->packed.push_back(PackedFile{"endscreen.bmp", encode_bmp_24(draw_endscreen())});
}
