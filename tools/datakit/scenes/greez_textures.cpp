// The textures of the projector room: rough stone blocks for the walls,
// worn flagstones, the projector's dark metal, and the five slides.
#include "datakit/scenes/greez_scene.h"

#include "datakit/scenes/scene_fit_check.h"
#include "datakit/scenes/tileable_paint.h"

#include <algorithm>
#include "datakit/textures/noise.h"

#include <cmath>

const SlideText greez_slide_texts[5] = {
    {"greetings to", "SDL", "windows, keys, fonts and sound", true},
    {"greetings to", "Mesa", "every pixel drawn in software", false},
    {"greetings to", "FLTK & LAME", "the launcher and the tune", true},
    {"greetings to", "Debian", "GCC, CMake and GoogleTest", false},
    {"and to", "everyone", "who watches demos: thank you!", true},
};

// A slide is light thrown onto the room: a glowing coloured field, a thin
// frame, bright lettering, and black at the very edge so that nothing
// spills past the picture where the projection runs off it. The blob's
// shadow sweeps over the middle of the picture, from just under the top
// to the band of the names, never into the top corners: "greetings to"
// stands in the top corner the blob keeps off in that slide's shot, the
// names in the band below, the small line under the top, where the shadow
// may cross it.
RgbImage draw_greez_slide(const SlideText& text)
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    const Colour top = {0.16f, 0.22f, 0.55f}, bottom = {0.45f, 0.14f, 0.42f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y), S = static_cast<float>(size);
            const float fx = (X + 0.5f) / S - 0.5f, fy = (Y + 0.5f) / S - 0.5f;
            const float vignette = 1.0f - 1.2f * (fx * fx + fy * fy);
            const float grain = 0.9f + 0.2f * tile_noise(X / 16.0f, Y / 16.0f, 16, 71);
            Colour c = scaled(mix(top, bottom, (Y + 0.5f) / S), vignette * grain);
            const int edge = std::min({x, y, size - 1 - x, size - 1 - y});
            if (edge == GREEZ_SLIDE_FRAME || edge == GREEZ_SLIDE_FRAME + 1) c = mix(c, {0.95f, 0.85f, 0.55f}, 0.7f);
            if (edge < 4) c = {0, 0, 0};
            set_pixel(&image, x, y, c);
        }
    const int inside = size - 2 * (GREEZ_SLIDE_FRAME + 3);
    const int corner = GREEZ_SLIDE_FRAME + 4;
    const bool drawn =
        draw_text_line(&image, text.above, 17, true,
                       text.above_right ? size - corner - GREEZ_SLIDE_CORNER_WIDTH / 2
                                        : corner + GREEZ_SLIDE_CORNER_WIDTH / 2,
                       corner + 9,
                       GREEZ_SLIDE_CORNER_WIDTH, {1.0f, 0.92f, 0.7f}) &&
        draw_text_line(&image, text.below, 16, false, size / 2, 40, inside, {0.9f, 0.95f, 1.0f}) &&
        draw_text_line(&image, text.names, 64, true, size / 2, 220, inside, {1.0f, 0.95f, 0.6f});
    if (!drawn) refuse_scene_if(std::string("cannot draw the greeting \"") + text.names + "\": no font");
    return image;
}

// Two by two large slabs, darker and browner than the walls, worn smooth
// in the middle.
RgbImage draw_flagstones()
{
    const int size = 256, slab = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            const float wobble = 4.0f * tile_noise(X / 10.0f, Y / 10.0f, 25, 41) - 2.0f;
            const float from_joint =
                static_cast<float>(std::min({x % slab, slab - x % slab, y % slab, slab - y % slab})) + wobble;
            const float tone = 0.75f + 0.3f * hash_unit(x / slab, y / slab, 43);
            const float rough = tile_fractal(X / 32.0f, Y / 32.0f, 8, 47, 5);
            Colour stone = scaled(mix(Colour{0.42f, 0.36f, 0.3f}, Colour{0.6f, 0.52f, 0.42f}, rough), tone);
            const float mortar = std::clamp((from_joint - 1.5f) / 3.0f, 0.0f, 1.0f);
            set_pixel(&image, x, y, mix(Colour{0.08f, 0.07f, 0.06f}, stone, mortar));
        }
    return image;
}

// Brushed enamel, a worn cream over brass, with a row of cooling slots:
// light enough to show in the dark room.
RgbImage draw_projector_metal()
{
    const int size = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            const float brushed = tile_noise(X / 32.0f, Y * 2.0f, 4, 61) * 0.15f + 0.85f;
            const float worn = tile_fractal(X / 16.0f, Y / 16.0f, 8, 63, 3);
            Colour c = scaled(mix(Colour{0.82f, 0.78f, 0.66f}, Colour{0.7f, 0.55f, 0.3f}, worn * worn), brushed);
            const bool slot = y >= 20 && y < 44 && (x % 16) >= 5 && (x % 16) < 10;
            if (slot) c = {0.05f, 0.05f, 0.06f};
            const int edge = std::min({x, y, size - 1 - x, size - 1 - y});
            if (edge < 5) c = scaled(c, 0.6f + static_cast<float>(edge) * 0.1f);
            set_pixel(&image, x, y, c);
        }
    return image;
}
