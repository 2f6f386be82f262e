// The water's textures: what the drop shows of the world through its
// surface, and the rippled light on the sheet behind it.
#include "datakit/scenes/water_scene.h"

#include "datakit/scenes/tileable_paint.h"

#include <algorithm>
#include <cmath>

// Clear water seen into: deep blue-green depths with the bright net of
// caustics and a few glints. The part lights the drop over-bright in the
// middle, so the picture stays dark and saturated enough to keep its
// colour there; slid over the drop along its normals it bends like a view
// through water.
RgbImage draw_drop_texture()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    const Colour deep = {0.02f, 0.16f, 0.32f}, shallow = {0.06f, 0.48f, 0.58f};
    const Colour caustic = {0.35f, 0.75f, 0.85f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            const float depth = tile_fractal(X / 64.0f, Y / 64.0f, 4, 31, 3);
            Colour c = mix(deep, shallow, std::clamp(depth * 1.3f - 0.15f, 0.0f, 1.0f));
            const float a = tile_fractal(X / 32.0f, Y / 32.0f, 8, 33, 3);
            const float b = tile_fractal(X / 32.0f + 5.3f, Y / 32.0f + 2.9f, 8, 35, 3);
            const float net = std::exp(-std::pow((a - b) * 12.0f, 2.0f));
            c = mix(c, caustic, net * 0.4f);
            const float glint = std::clamp((tile_noise(X / 4.0f, Y / 4.0f, 64, 39) - 0.82f) * 8.0f, 0.0f, 1.0f);
            c = mix(c, {0.8f, 0.95f, 1.0f}, glint * net);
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
            c = mix(c, Colour{0.6f, 0.85f, 1.0f}, line * 0.55f);
            set_pixel(&image, x, y, c);
        }
    return image;
}
