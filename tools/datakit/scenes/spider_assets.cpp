// The spider part's two pictures: a spider seen from above, drawn as light
// (the part adds it over the backdrop) on the see-through key colour, and
// the bright, warm backdrop it crawls over. The scene itself is built by
// the part.
#include "datakit/bmp_writer.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Stroke {
    float x0, y0, x1, y1, width;
};

float segment_distance(float px, float py, const Stroke& s)
{
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float t = std::clamp(((px - s.x0) * dx + (py - s.y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - (s.x0 + dx * t), ey = py - (s.y0 + dy * t);
    return std::sqrt(ex * ex + ey * ey);
}

// Eight legs of three segments each, bent outward then down toward the
// tips, mirrored left and right; coordinates from -1 to 1, head up.
std::vector<Stroke> spider_legs()
{
    struct Leg {
        float angle, reach, bend;
    };
    const Leg legs[4] = {{-1.05f, 0.9f, 0.55f}, {-0.35f, 0.85f, 0.35f}, {0.3f, 0.85f, -0.2f}, {0.95f, 0.95f, -0.5f}};
    std::vector<Stroke> strokes;
    for (float side : {-1.0f, 1.0f})
        for (const Leg& leg : legs) {
            const float hx = side * 0.1f, hy = 0.12f - 0.07f * leg.angle;
            const float kx = hx + side * 0.45f * std::cos(leg.angle), ky = hy - 0.45f * std::sin(leg.angle) + 0.25f;
            const float mx = kx + side * 0.3f * std::cos(leg.angle), my = ky - 0.1f + 0.25f * leg.bend;
            const float tx = side * leg.reach * std::cos(leg.angle * 0.9f), ty = my + 0.45f * leg.bend - 0.12f;
            strokes.push_back({hx, hy, kx, ky, 0.024f});
            strokes.push_back({kx, ky, mx, my, 0.018f});
            strokes.push_back({mx, my, tx, ty, 0.012f});
        }
    return strokes;
}

float ellipse(float x, float y, float cx, float cy, float rx, float ry)
{
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return std::sqrt(dx * dx + dy * dy);
}

void put(RgbImage* image, int x, int y, float r, float g, float b)
{
    unsigned char* p = &image->rgb[(static_cast<size_t>(y) * image->width + x) * 3];
    const float v[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(std::clamp(v[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[1] = 1;
}

// Pale violet light where the spider is (the key colour's fringe melts into
// it), magenta everywhere else: the body
// glows brighter in the middle, the legs thin toward their tips, a pattern
// of dark spots on the abdomen lets the backdrop through.
RgbImage draw_spider()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    const std::vector<Stroke> legs = spider_legs();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The spider fills the middle 80 % of the picture.
            const float px = ((static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f) / 0.8f;
            const float py = (1.0f - (static_cast<float>(y) + 0.5f) / size * 2.0f) / 0.8f;
            float cover = 0.0f, light = 0.0f;
            const float abdomen = ellipse(px, py, 0.0f, -0.3f, 0.26f, 0.36f);
            const float head = ellipse(px, py, 0.0f, 0.15f, 0.17f, 0.19f);
            const float pixel = 2.0f / (0.8f * size);
            if (abdomen < 1.0f) {
                cover = 1.0f;
                const float spots = fractal_noise(px * 9.0f + 3.0f, py * 9.0f + 3.0f, 811u, 2);
                light = (0.08f + 0.14f * (1.0f - abdomen)) * (spots > 0.6f ? 0.3f : 1.0f);
            } else if (head < 1.0f) {
                cover = 1.0f;
                light = 0.1f + 0.1f * (1.0f - head);
            } else {
                for (const Stroke& s : legs) {
                    const float d = segment_distance(px, py, s);
                    const float c = std::clamp((s.width - d) / pixel + 0.5f, 0.0f, 1.0f);
                    cover = std::max(cover, c);
                }
                light = 0.2f * cover;
            }
            if (cover <= 0.0f) {
                unsigned char* p = &image.rgb[(static_cast<size_t>(y) * size + x) * 3];
                p[0] = 255, p[1] = 0, p[2] = 255;
                continue;
            }
            put(&image, x, y, 0.8f * light, 0.6f * light, light);
        }
    return image;
}

// Warm light through paper: bright toward the middle, amber toward the
// edges, with soft fibres.
RgbImage draw_backdrop()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float centre = std::exp(-(u * u + v * v) * 1.3f);
            const float fibres = fractal_noise(u * 6.0f + 10.0f, v * 40.0f + 10.0f, 907u, 3);
            const float clouds = fractal_noise(u * 3.0f + 20.0f, v * 3.0f + 20.0f, 911u, 4);
            const float g = 0.18f + 0.32f * centre + 0.12f * clouds + 0.06f * fibres;
            put(&image, x, y, g * 1.05f, g * 0.82f, g * 0.55f);
        }
    return image;
}

}  // namespace

void make_spider_assets(AssetSet* assets)
{
    assets->packed.push_back(PackedFile{"spider7.bmp", encode_bmp_24(draw_spider())});
    assets->packed.push_back(PackedFile{"lightbgd.bmp", encode_bmp_24(draw_backdrop())});
}
