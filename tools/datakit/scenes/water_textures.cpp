// The water's textures: what the drop shows of the world through its
// surface, and the rippled light on the sheet behind it.
#include "datakit/scenes/water_scene.h"

#include "datakit/scenes/tileable_paint.h"

#include <algorithm>
#include <cmath>

// A bright sky over a dark sea with a glittering horizon and a few soft
// window-like highlights: slid over the drop along its normals, the
// picture bends around it the way a world seen through water does.
RgbImage draw_drop_texture()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    const Colour sky_high = {0.35f, 0.6f, 0.95f}, sky_low = {0.8f, 0.92f, 1.0f};
    const Colour sea_near = {0.02f, 0.1f, 0.25f}, sea_far = {0.1f, 0.35f, 0.55f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y), S = static_cast<float>(size);
            const float v = (Y + 0.5f) / S;
            const float wave = 0.04f * std::sin(X / S * 6.2831853f * 2.0f);
            const float horizon = 0.5f + wave;
            Colour c = v < horizon ? mix(sky_high, sky_low, v / horizon)
                                   : mix(sea_far, sea_near, (v - horizon) / (1.0f - horizon));
            const float glitter = std::exp(-std::pow((v - horizon) * 30.0f, 2.0f));
            c = mix(c, {1, 1, 1}, glitter * (0.6f + 0.4f * tile_noise(X / 4.0f, Y / 4.0f, 64, 3)));
            const float clouds = tile_fractal(X / 32.0f, Y / 32.0f, 8, 11, 4);
            if (v < horizon) c = mix(c, {1, 1, 1}, std::clamp((clouds - 0.5f) * 2.0f, 0.0f, 1.0f) * 0.7f);
            else c = scaled(c, 0.8f + 0.4f * tile_noise(X / 8.0f, Y / 3.0f, 32, 13));
            set_pixel(&image, x, y, c);
        }
    return image;
}

// Deep blue with the bright net that light draws on the floor of a pool:
// thin lines where two noise fields meet.
RgbImage draw_sheet_texture()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            const float a = tile_fractal(X / 32.0f, Y / 32.0f, 8, 21, 3);
            const float b = tile_fractal(X / 32.0f + 3.1f, Y / 32.0f + 1.7f, 8, 37, 3);
            const float line = std::exp(-std::pow((a - b) * 14.0f, 2.0f));
            const float depth = tile_noise(X / 64.0f, Y / 64.0f, 4, 53);
            Colour c = mix(Colour{0.02f, 0.12f, 0.3f}, Colour{0.05f, 0.3f, 0.5f}, depth);
            c = mix(c, Colour{0.7f, 0.95f, 1.0f}, line * 0.8f);
            set_pixel(&image, x, y, c);
        }
    return image;
}
