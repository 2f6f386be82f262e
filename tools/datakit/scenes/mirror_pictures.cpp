#include "datakit/scenes/mirror_pictures.h"

#include "datakit/textures/noise.h"
#include "platform/text_bitmap.h"

#include <algorithm>
#include <cmath>

static unsigned char byte_of(float value)
{
    return static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

static void put(RgbImage* image, int x, int y, float r, float g, float b)
{
    unsigned char* p = &image->rgb[(static_cast<size_t>(y) * image->width + x) * 3];
    p[0] = byte_of(r), p[1] = byte_of(g), p[2] = byte_of(b);
}

// Distance to the nearest mortar line of a course of blocks, in texels.
static float mortar_distance(int x, int y, int block_w, int block_h, int size)
{
    int row = y / block_h;
    int shift = (row % 2) * block_w / 2;
    int bx = (x + shift) % block_w, by = y % block_h;
    (void)size;
    return static_cast<float>(std::min(std::min(bx, block_w - 1 - bx), std::min(by, block_h - 1 - by)));
}

// Rough grey-blue blocks in courses with dark joints; repeats seamlessly.
// brightness 1 for the walls, less for stone in shadow.
static RgbImage stone_blocks(float brightness)
{
    const int size = 128, block_w = 64, block_h = 32;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int row = y / block_h;
            int block = ((x + (row % 2) * block_w / 2) % size) / block_w;
            float tone = 0.8f + 0.3f * hash_unit(block, row, 17u);
            float grain = fractal_noise(static_cast<float>(x) / 16.0f, static_cast<float>(y) / 16.0f, 5u, 3);
            float joint = std::min(mortar_distance(x, y, block_w, block_h, size) / 2.0f, 1.0f);
            float v = (120.0f + 90.0f * (grain - 0.5f)) * tone * (0.35f + 0.65f * joint);
            v *= brightness;
            put(&image, x, y, v * 0.95f, v * 0.97f, v * 1.08f);
        }
    return image;
}

RgbImage draw_niche_stone() { return stone_blocks(0.2f); }

// Large worn flagstones, warmer than the walls.
RgbImage draw_room_floor()
{
    const int size = 128, slab = 64;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int bx = x % slab, by = y % slab;
            float edge = static_cast<float>(std::min(std::min(bx, slab - 1 - bx), std::min(by, slab - 1 - by)));
            float joint = std::min(edge / 2.5f, 1.0f);
            float tone = 0.85f + 0.25f * hash_unit(x / slab, y / slab, 29u);
            float grain = fractal_noise(static_cast<float>(x) / 12.0f, static_cast<float>(y) / 12.0f, 11u, 4);
            float v = (115.0f + 90.0f * (grain - 0.5f)) * tone * (0.3f + 0.7f * joint);
            put(&image, x, y, v * 1.05f, v, v * 0.9f);
        }
    return image;
}

// Dark, tarnished bronze with brighter streaks.
RgbImage draw_room_bronze()
{
    const int size = 64;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float streak = fractal_noise(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 24.0f, 41u, 3);
            float patina = fractal_noise(static_cast<float>(x) / 10.0f, static_cast<float>(y) / 10.0f, 43u, 2);
            float v = 110.0f + 120.0f * (streak - 0.5f);
            put(&image, x, y, v * 1.25f - 30.0f * patina, v * 0.95f, v * 0.6f + 25.0f * patina);
        }
    return image;
}

// Cold silver with soft diagonal sheens: the glass before it reflects.
RgbImage draw_mirror_glass()
{
    const int size = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            float sheen = std::pow(0.5f + 0.5f * std::sin((u + v) * 9.0f), 6.0f);
            float haze = fractal_noise(u * 6.0f, v * 6.0f, 53u, 3);
            float base = 70.0f + 60.0f * (1.0f - v) + 40.0f * haze;
            put(&image, x, y, base + 80.0f * sheen, base + 85.0f * sheen, base * 1.15f + 90.0f * sheen);
        }
    return image;
}

// The demo stretches each credit over a quad of this width to height.
static const float CREDIT_ASPECT[5] = {0.25f / 0.15f, 0.25f / 0.15f, 0.12f / 0.0675f, 0.05f / 0.0375f,
                                       0.1f / 0.075f};

// A title of one or two lines over a smaller line.
struct CreditText {
    const char* title;
    const char* title_more;  // a second title line, or null
    const char* small;
};
static const CreditText CREDIT_TEXTS[5] = {
    {"Karvel", nullptr, "a real-time production"},
    {"code", nullptr, "the Karvel crew"},
    {"music", nullptr, "the Karvel crew"},
    {"models and", "scenes", "the Karvel crew"},
    {"design", nullptr, "the Karvel crew"},
};

// Adds the text's coverage from row top down, centred across, its width
// scaled by stretch but never wider than fit_width; a smaller line keeps
// its middle where the full-size one would have had it. Returns the size
// used, 0 when no text came out.
static int stamp_text(RgbImage* image, const char* text, int pixel_size, bool bold, float stretch, int top,
                       float fit_width, int shift = 0, float level = 1.0f)
{
    TextBitmap full;
    if (!platform_text_bitmap(text, pixel_size, bold, &full)) return 0;
    int bitmap_height_hint = full.height;
    // A line too long for the picture gets a smaller size, not squeezed.
    TextBitmap bitmap;
    for (;; pixel_size -= 2) {
        if (!platform_text_bitmap(text, pixel_size, bold, &bitmap)) return 0;
        if (static_cast<float>(bitmap.width) * stretch <= fit_width || pixel_size <= 12) break;
    }
    float scale_x = stretch;
    if (static_cast<float>(bitmap.width) * scale_x > fit_width) scale_x = fit_width / static_cast<float>(bitmap.width);
    top += (bitmap_height_hint - bitmap.height) / 2;
    int width = static_cast<int>(static_cast<float>(bitmap.width) * scale_x);
    int left = (image->width - width) / 2 + shift;
    top += shift;
    for (int y = 0; y < bitmap.height; ++y) {
        int iy = top + y;
        if (iy < 0 || iy >= image->height) continue;
        for (int x = 0; x < width; ++x) {
            int ix = left + x;
            if (ix < 0 || ix >= image->width) continue;
            // Linear sampling along the stretched row.
            float sx = (static_cast<float>(x) + 0.5f) / scale_x - 0.5f;
            int x0 = std::clamp(static_cast<int>(std::floor(sx)), 0, bitmap.width - 1);
            int x1 = std::min(x0 + 1, bitmap.width - 1);
            float w = std::clamp(sx - static_cast<float>(x0), 0.0f, 1.0f);
            const unsigned char* row = &bitmap.coverage[static_cast<size_t>(y) * bitmap.width];
            float c = (row[x0] * (1.0f - w) + row[x1] * w) * level;
            unsigned char* p = &image->rgb[(static_cast<size_t>(iy) * image->width + ix) * 3];
            for (int k = 0; k < 3; ++k) p[k] = byte_of(std::max(static_cast<float>(p[k]), c));
        }
    }
    return pixel_size;
}

// A line with its depth: dimmer copies stepping down to the right under
// the letters. The credits are added onto the picture, so the depth reads
// as a soft grey edge that lifts the words off the wall.
static int stamp_line(RgbImage* image, const char* text, int pixel_size, bool bold, float stretch, int top,
                      float fit_width)
{
    for (int shift = 4; shift >= 1; --shift)
        stamp_text(image, text, pixel_size, bold, stretch, top, fit_width, shift, 0.16f + 0.06f * static_cast<float>(4 - shift));
    return stamp_text(image, text, pixel_size, bold, stretch, top, fit_width);
}

RgbImage draw_credits(int number)
{
    const int width = 256, height = 128;
    RgbImage image = make_rgb_image(width, height);
    // On screen a texel comes out aspect / (width / height) times as wide
    // as it is high; drawing the words that much wider keeps them true.
    float stretch = static_cast<float>(width) / (static_cast<float>(height) * CREDIT_ASPECT[number - 1]);
    const CreditText& text = CREDIT_TEXTS[number - 1];
    const float fit = static_cast<float>(width) - 16.0f;
    int size;
    if (text.title_more) {
        size = std::min(stamp_line(&image, text.title, 34, true, stretch, 6, fit),
                        stamp_line(&image, text.title_more, 34, true, stretch, 42, fit));
        stamp_line(&image, text.small, std::min(22, size * 2 / 3), false, stretch, 88, fit);
    } else {
        size = stamp_line(&image, text.title, 44, true, stretch, 22, fit);
        stamp_line(&image, text.small, std::min(22, size * 2 / 3), false, stretch, 78, fit);
    }
    return image;
}
