// The textures of the projector room: rough stone blocks for the walls,
// worn flagstones, the projector's dark metal, and the five slides.
#include "datakit/scenes/greez_scene.h"

#include "datakit/scenes/scene_fit_check.h"
#include "datakit/scenes/tileable_paint.h"

#include <algorithm>
#include "datakit/textures/noise.h"

#include <cmath>

const SlideText greez_slide_texts[5] = {
    {"greetings to", "SDL", "windows, keys, fonts and sound"},
    {"greetings to", "Mesa", "every pixel drawn in software"},
    {"greetings to", "FLTK & LAME", "the launcher and the tune"},
    {"greetings to", "Debian", "GCC, CMake and GoogleTest"},
    {"and to", "everyone", "who watches demos: thank you!"},
};

// A slide is light thrown onto the room: a glowing coloured field, a thin
// frame, bright lettering, and black at the very edge so that nothing
// spills past the picture where the projection runs off it. The blob and
// its shadow sweep over the middle of the picture; the names stand large
// in the band below them, the small lines at the top and the bottom.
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
    const bool drawn =
        draw_text_line(&image, text.above, 20, false, size / 2, 22, inside, {0.95f, 0.9f, 0.75f}) &&
        draw_text_line(&image, text.names, 64, true, size / 2, 207, inside, {1.0f, 0.95f, 0.6f}) &&
        draw_text_line(&image, text.below, 16, false, size / 2, 240, inside, {0.9f, 0.95f, 1.0f});
    if (!drawn) refuse_scene_if(std::string("cannot draw the greeting \"") + text.names + "\": no font");
    return image;
}

// Four courses of blocks, each course half a block along from the last;
// every block has its own tone, and the mortar is dark and uneven.
RgbImage draw_stone_wall()
{
    const int size = 256, course = 64, block = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            const int row = y / course;
            const int shifted = (x + (row % 2) * block / 2) % size;
            const int column = shifted / block;
            const float wobble = 3.0f * tile_noise(X / 8.0f, Y / 8.0f, 32, 5);
            const float from_joint = std::min({static_cast<float>(y % course), static_cast<float>(course - y % course),
                                               static_cast<float>(shifted % block),
                                               static_cast<float>(block - shifted % block)}) -
                                     wobble;
            const float tone = 0.8f + 0.35f * hash_unit(column, row, 17);
            const float rough = tile_fractal(X / 16.0f, Y / 16.0f, 16, 9, 4);
            Colour stone = scaled(mix(Colour{0.58f, 0.55f, 0.5f}, Colour{0.68f, 0.6f, 0.5f}, rough), tone);
            stone = scaled(stone, 0.75f + 0.5f * tile_noise(X / 4.0f, Y / 4.0f, 64, 23));
            const float mortar = std::clamp((from_joint - 1.0f) / 3.0f, 0.0f, 1.0f);
            set_pixel(&image, x, y, mix(Colour{0.12f, 0.11f, 0.1f}, stone, mortar));
        }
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

// Brushed dark blue-grey metal with a row of cooling slots.
RgbImage draw_projector_metal()
{
    const int size = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            const float brushed = tile_noise(X / 32.0f, Y * 2.0f, 4, 61) * 0.15f + 0.85f;
            Colour c = scaled({0.32f, 0.36f, 0.42f}, brushed);
            const bool slot = y >= 20 && y < 44 && (x % 16) >= 5 && (x % 16) < 10;
            if (slot) c = {0.05f, 0.05f, 0.06f};
            const int edge = std::min({x, y, size - 1 - x, size - 1 - y});
            if (edge < 5) c = scaled(c, 0.6f + static_cast<float>(edge) * 0.1f);
            set_pixel(&image, x, y, c);
        }
    return image;
}
