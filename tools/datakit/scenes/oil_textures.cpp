// The oil room's pictures, painted pixel by pixel from hashed noise.
#include "datakit/scenes/oil_scene.h"

#include "datakit/scenes/room_walls.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>

namespace {

struct Rgb {
    float r, g, b;
};

unsigned char channel(float value)
{
    return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L));
}

// Paints every pixel with colour(x, y), x and y in pixels from the top left.
template <typename Colour>
RgbImage painted(int width, int height, Colour colour)
{
    RgbImage image = make_rgb_image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = colour(static_cast<float>(x), static_cast<float>(y));
            unsigned char* p = &image.rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = channel(c.r);
            p[1] = channel(c.g);
            p[2] = channel(c.b);
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[1] = 1;  // never the transparent key
        }
    return image;
}

// Block masonry: rows of stones, every other row shifted by half a stone,
// with dark mortar and mottled faces.
Rgb stone_block(float x, float y, float stone_w, float stone_h, Rgb base, uint32_t seed)
{
    const int row = static_cast<int>(y / stone_h);
    const float shifted = x + (row % 2 ? stone_w / 2 : 0.0f);
    const int column = static_cast<int>(shifted / stone_w);
    const float in_x = std::fmod(shifted, stone_w), in_y = std::fmod(y, stone_h);
    const float edge = std::min(std::min(in_x, stone_w - 1 - in_x), std::min(in_y, stone_h - 1 - in_y));
    const float mortar = std::clamp(edge / 2.0f, 0.0f, 1.0f);
    const float tone = 0.75f + 0.35f * hash_unit(column, row, seed);
    const float grain = 0.7f + 0.5f * fractal_noise(x / 9.0f, y / 9.0f, seed + 1, 4);
    const float shade = (0.25f + 0.75f * mortar) * tone * grain;
    return {base.r * shade, base.g * shade, base.b * shade};
}

RgbImage floor_image()
{
    return painted(128, 128, [](float x, float y) {
        Rgb c = stone_block(x, y, 64, 64, {175, 160, 140}, 83);
        const float wet = fractal_noise(x / 20.0f, y / 20.0f, 85, 3);
        const float f = 0.85f + 0.3f * wet;
        return Rgb{c.r * f, c.g * f, c.b * f};
    });
}

// The passage is drawn unlit, so its picture is already as dark as the
// light in there: black stone with a dull ember glow low down.
RgbImage passage_image()
{
    return painted(64, 64, [](float x, float y) {
        const Rgb c = stone_block(x, y, 32, 16, {80, 55, 45}, 97);
        const float glow = 0.6f + 0.4f * fractal_noise(x / 8.0f, y / 8.0f, 98, 3);
        return Rgb{c.r * glow + 12, c.g * glow + 4, c.b * glow + 2};
    });
}

// Broken sandstone for the fragments: warm layers, dark cracks, a few
// bright grains; light enough to read against the dark hall.
RgbImage fragment_image()
{
    return painted(128, 128, [](float x, float y) {
        const float n = fractal_noise(x / 10.0f, y / 10.0f, 111, 4);
        const float layer = 0.5f + 0.5f * std::sin(y / 5.0f + 3.0f * fractal_noise(x / 30.0f, y / 30.0f, 113, 2));
        const float crack = std::fabs(value_noise(x / 14.0f, y / 7.0f, 112) - 0.5f) < 0.025f ? 0.35f : 1.0f;
        const float grain = hash_unit(static_cast<int>(x), static_cast<int>(y), 114) > 0.97f ? 1.3f : 1.0f;
        const float v = (105 + 70 * n + 35 * layer) * crack * grain;
        return Rgb{v * 1.1f, v * 0.9f, v * 0.7f};
    });
}

// The pool's kerb: pale polished marble with grey veins, so the edge
// catches the hall's light and frames the dark oil.
RgbImage rim_image()
{
    return painted(64, 64, [](float x, float y) {
        const float vein = std::fabs(fractal_noise(x / 12.0f + y / 30.0f, y / 12.0f, 141, 4) - 0.5f);
        const float v = 200 + 40 * fractal_noise(x / 6.0f, y / 6.0f, 143, 3) - 90 * std::exp(-vein * vein * 900.0f);
        return Rgb{v, v * 0.96f, v * 0.88f};
    });
}

} // namespace

// An environment for the oil: near black at the centre, where a calm
// surface looks, and a film of oily colours with the hall's warm light
// further out, where the waves tilt the surface.
RgbImage oil_environment_image()
{
    return painted(128, 128, [](float x, float y) {
        const float dx = (x - 64.0f) / 64.0f, dy = (y - 64.0f) / 64.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float swirl = fractal_noise(x / 14.0f, y / 14.0f, 131, 4);
        // Small tilts already reach the film: it starts a few texels out.
        const float phase = r * 26.0f + swirl * 6.0f;
        const float film = std::clamp((r - 0.025f) * 6.0f, 0.0f, 1.0f);
        const Rgb sheen = {0.5f + 0.5f * std::sin(phase), 0.5f + 0.5f * std::sin(phase + 2.1f),
                           0.5f + 0.5f * std::sin(phase + 4.2f)};
        const float glare = std::exp(-((dx - 0.22f) * (dx - 0.22f) + (dy + 0.18f) * (dy + 0.18f)) * 40.0f);
        // Black-brown oil; its film runs through bronze, green and violet.
        const float base = 10 + 8 * swirl;
        return Rgb{base * 1.2f + film * (130 * sheen.r + 40) + glare * 230,
                   base + film * (100 * sheen.g + 25) + glare * 190, base * 0.7f + film * 110 * sheen.b + glare * 120};
    });
}

void make_oil_textures(AssetSet* assets)
{
    assets->packed.push_back({"oil.bmp", encode_bmp_24(oil_environment_image())});
    assets->packed.push_back({"oilwall.bmp", encode_bmp_24(draw_glazed_tiles())});
    assets->packed.push_back({"oilfloor.bmp", encode_bmp_24(floor_image())});
    assets->packed.push_back({"oilpass.bmp", encode_bmp_24(passage_image())});
    assets->packed.push_back({"oilfrag.bmp", encode_bmp_24(fragment_image())});
    assets->packed.push_back({"oilrim.bmp", encode_bmp_24(rim_image())});
}
