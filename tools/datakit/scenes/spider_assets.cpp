// The spider part's two pictures. The part adds each spider quad's picture
// onto the backdrop (additive blend, 40 %), so the quad can only brighten:
// its picture is a narrow rim of warm light hugging each spider's outline,
// the spider itself cut out in black. Black adds nothing, so a spider shows
// as the darker backdrop inside a crisp glowing outline, and the black border
// keeps the quad's edges invisible. The rim stays narrow because at the
// part's start all ten quads lie nearly on top of each other and fan out
// only slowly: a wide pool of light from one quad would fill the spiders of
// its neighbours and the pile would add up to white. No see-through key colour: under bilinear filtering its
// magenta would bleed into every edge.
#include "datakit/bmp_writer.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Stroke {
    float x0, y0, x1, y1, width0, width1;
};

// Distance from a tapered segment's edge (negative inside).
float stroke_distance(float px, float py, const Stroke& s)
{
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float t = std::clamp(((px - s.x0) * dx + (py - s.y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - (s.x0 + dx * t), ey = py - (s.y0 + dy * t);
    return std::sqrt(ex * ex + ey * ey) - (s.width0 + (s.width1 - s.width0) * t);
}

// Distance from an ellipse's edge, roughly in units of x (negative inside).
float ellipse_distance(float x, float y, float cx, float cy, float rx, float ry)
{
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
}

// One spider in its own frame: head toward +y, legs reaching to radius 1.
// stride shifts the legs forward and back, alternately on each side.
std::vector<Stroke> spider_legs(float stride)
{
    // Direction of each leg's tip (radians from +x, right side), its reach.
    const float tips[4] = {1.15f, 0.55f, -0.25f, -0.85f};
    const float reach[4] = {0.98f, 0.82f, 0.8f, 0.95f};
    std::vector<Stroke> strokes;
    for (float side : {-1.0f, 1.0f})
        for (int leg = 0; leg < 4; ++leg) {
            const float swing = ((leg + (side > 0.0f ? 0 : 1)) % 2 == 0 ? 1.0f : -1.0f) * stride;
            const float a = tips[leg] + swing;
            const float root_y = 0.1f - 0.05f * static_cast<float>(leg);
            const float hx = side * 0.08f, hy = root_y;
            // The knee sits high and out, toward the tip's direction but
            // bent toward the side; the foot turns in a little.
            const float ka = a * 0.75f + 0.25f * (a > 0 ? 0.3f : -0.3f);
            const float kx = side * 0.45f * std::cos(ka), ky = root_y + 0.45f * std::sin(ka) + 0.06f;
            const float mx = side * 0.75f * reach[leg] * std::cos(a), my = 0.75f * reach[leg] * std::sin(a) + 0.04f;
            const float tx = side * reach[leg] * std::cos(a + 0.12f * (a > 0 ? 1 : -1)),
                        ty = reach[leg] * std::sin(a + 0.12f * (a > 0 ? 1 : -1));
            strokes.push_back({hx, hy, kx, ky, 0.045f, 0.04f});
            strokes.push_back({kx, ky, mx, my, 0.04f, 0.03f});
            strokes.push_back({mx, my, tx, ty, 0.03f, 0.018f});
        }
    // The palps in front of the head.
    for (float side : {-1.0f, 1.0f})
        strokes.push_back({side * 0.04f, 0.28f, side * 0.12f, 0.42f, 0.03f, 0.025f});
    return strokes;
}

// Distance from the spider's outline in its own frame (negative inside).
float spider_distance(float x, float y, const std::vector<Stroke>& legs)
{
    float d = ellipse_distance(x, y, 0.0f, -0.36f, 0.21f, 0.3f);               // abdomen
    d = std::min(d, ellipse_distance(x, y, 0.0f, 0.08f, 0.14f, 0.17f));        // cephalothorax
    d = std::min(d, ellipse_distance(x, y, 0.0f, 0.24f, 0.07f, 0.07f));        // head
    d = std::min(d, ellipse_distance(x, y, 0.0f, -0.08f, 0.06f, 0.08f));       // waist
    for (const Stroke& s : legs) d = std::min(d, stroke_distance(x, y, s));
    return d;
}

struct Placement {
    float u, v;       // centre in the picture, 0 to 1
    float size;       // leg reach, in picture widths
    float heading;    // radians
    float stride;
};

// Spiders away from the middle, so that as the quads spin they spread over
// the whole view instead of piling up where the quads' centres wander.
const Placement SPIDERS[] = {
    {0.25f, 0.33f, 0.08f, 0.6f, 0.12f},
    {0.74f, 0.7f, 0.07f, 2.9f, -0.1f},
    {0.68f, 0.22f, 0.06f, -1.2f, 0.05f},
};

void put(RgbImage* image, int x, int y, float r, float g, float b)
{
    unsigned char* p = &image->rgb[(static_cast<size_t>(y) * image->width + x) * 3];
    const float v[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(std::clamp(v[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[1] = 1;
}

RgbImage draw_spider()
{
    const int size = 512;
    RgbImage image = make_rgb_image(size, size);
    std::vector<std::vector<Stroke>> legs;
    for (const Placement& s : SPIDERS) legs.push_back(spider_legs(s.stride));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            float rim = 0.0f, cover = 0.0f;
            for (size_t i = 0; i < std::size(SPIDERS); ++i) {
                const Placement& s = SPIDERS[i];
                const float dx = (u - s.u) / s.size, dy = (v - s.v) / s.size;
                const float c = std::cos(s.heading), sn = std::sin(s.heading);
                const float lx = c * dx + sn * dy, ly = -sn * dx + c * dy;
                const float r2 = lx * lx + ly * ly;
                if (r2 > 2.5f) continue;
                const float pixel = 1.0f / (s.size * size);
                const float d = spider_distance(lx, ly, legs[i]);
                cover = std::max(cover, std::clamp(0.5f - d / pixel, 0.0f, 1.0f));
                rim = std::max(rim, 0.6f * std::exp(-(d / 0.22f) * (d / 0.22f)));
            }
            // Nothing near the quad's border, which the spin would show.
            const float edge = std::hypot(u - 0.5f, v - 0.5f);
            rim *= std::clamp((0.49f - edge) / 0.06f, 0.0f, 1.0f);
            const float grain = 0.9f + 0.1f * fractal_noise(u * 40.0f, v * 40.0f, 813u, 2);
            const float light = rim * (1.0f - cover) * grain;
            put(&image, x, y, light, 0.86f * light, 0.62f * light);
        }
    return image;
}

// Warm lamplight on an old plaster wall: amber, darker toward the corners,
// with cracks and stains, light enough that the spiders' rims glow on it
// and dark enough that a spider's hole in its pool reads as a spider.
RgbImage draw_backdrop()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float lamp = std::exp(-((u + 0.15f) * (u + 0.15f) + (v - 0.1f) * (v - 0.1f)) * 1.1f);
            const float clouds = fractal_noise(u * 3.0f + 20.0f, v * 3.0f + 20.0f, 911u, 5);
            const float grain = fractal_noise(u * 60.0f + 5.0f, v * 60.0f + 5.0f, 907u, 2);
            const float crack_field = fractal_noise(u * 5.0f + 40.0f, v * 5.0f + 40.0f, 919u, 4);
            const float crack_mask = std::clamp((fractal_noise(u * 1.5f + 3.0f, v * 1.5f + 3.0f, 929u, 2) - 0.5f) * 5.0f,
                                                0.0f, 1.0f);
            const float crack = crack_mask * std::exp(-std::pow((crack_field - 0.5f) * 150.0f, 2.0f));
            const float stain = std::clamp((fractal_noise(u * 2.0f + 7.0f, v * 2.0f + 7.0f, 923u, 3) - 0.55f) * 4.0f,
                                           0.0f, 1.0f);
            float g = (0.15f + 0.3f * lamp) * (0.8f + 0.4f * clouds) * (0.92f + 0.16f * grain);
            g *= 1.0f - 0.45f * crack;
            g *= 1.0f - 0.3f * stain;
            put(&image, x, y, g * 1.15f, g * 0.78f, g * 0.45f);
        }
    return image;
}

}  // namespace

void make_spider_assets(AssetSet* assets)
{
    assets->packed.push_back(PackedFile{"spider7.bmp", encode_bmp_24(draw_spider())});
    assets->packed.push_back(PackedFile{"lightbgd.bmp", encode_bmp_24(draw_backdrop())});
}
