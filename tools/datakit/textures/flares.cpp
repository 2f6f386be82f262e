/*
 * Draws the flare textures, except the fires, by adding light to a canvas and developing it once
 * at the end. The star flares describe spots, a ring and rays in a Star, which paint_star sums and
 * fades; the cheesy flare and the lens ghost add rings split by colour. Random rays come from
 * streams with fixed seeds, so each run draws the same pictures.
 */
#include "datakit/textures/canvas.h"
#include "datakit/textures/flare_shapes.h"
#include "datakit/textures/texture_drawings.h"

#include <cmath>
#include <numbers>

const float QUARTER_TURN = std::numbers::pi_v<float> / 2.0f;

// A bright core of three soft spots, maybe a thin ring, and rays, all fading
// out before the edge.
struct Star {
    float spots[3][2];  // light and width of each spot
    float ring[3];      // light, radius and width of the ring
    std::vector<Ray> rays;
    float fade_from;    // the fade to black runs from here to near the edge
};

static float radius(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

static std::vector<Ray> joined(std::vector<Ray> first, const std::vector<Ray>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

static void paint_star(Canvas* canvas, const Star& star)
{
    paint(canvas, WHITE, [&](float x, float y) {
        float r = radius(x, y);
        float light = star.ring[0] * ring_light(r, star.ring[1], star.ring[2]);
        for (const float* spot : star.spots) light += spot[0] * gauss(r, spot[1]);
        // The fade covers the rays too, so even one of length 1 is black from 0.97 on. The
        // outermost pixel centres lie beyond that (0.992 at 128 pixels), which keeps the picture's
        // sides black.
        return (light + rays_light(star.rays, x, y)) * fade_out(r, star.fade_from, 0.97f);
    });
}

static RgbImage draw_star(int size, const Star& star)
{
    Canvas canvas = make_canvas(size, size);
    paint_star(&canvas, star);
    return develop(canvas);
}

RgbImage draw_flare_normal()
{
    std::vector<Ray> cross = star_rays(4, 0.0f, 0.95f, 0.018f, 1.3f);
    std::vector<Ray> diagonals = star_rays(4, QUARTER_TURN / 2.0f, 0.55f, 0.014f, 0.6f);
    // A ring light of 0 turns the ring off. Its width stays 1 because gauss divides by it, and 0 /
    // 0 would spoil the sum.
    return draw_star(128, Star{{{3.0f, 0.07f}, {0.9f, 0.2f}, {0.25f, 0.5f}}, {0, 1, 1}, joined(cross, diagonals), 0.6f});
}

RgbImage draw_flare_heavy()
{
    NoiseStream stream{17};
    std::vector<Ray> cross = star_rays(4, 0.0f, 0.98f, 0.025f, 3.0f);
    std::vector<Ray> burst = random_rays(&stream, 48, 0.35f, 0.9f, 0.006f, 0.014f, 0.3f, 1.1f);
    return draw_star(128, Star{{{7.0f, 0.11f}, {2.2f, 0.26f}, {0.5f, 0.6f}}, {0.25f, 0.5f, 0.04f}, joined(cross, burst),
                               0.6f});
}

RgbImage draw_flare_ray()
{
    NoiseStream stream{29};
    std::vector<Ray> long_rays = random_rays(&stream, 14, 0.75f, 1.0f, 0.006f, 0.01f, 1.6f, 3.0f);
    // Continues the stream that drew the long rays, so changing their count of 14 also changes
    // every fine ray.
    std::vector<Ray> fine = random_rays(&stream, 60, 0.25f, 0.7f, 0.003f, 0.006f, 0.2f, 0.7f);
    return draw_star(256, Star{{{2.5f, 0.04f}, {0.6f, 0.12f}, {0.12f, 0.35f}}, {0, 1, 1}, joined(long_rays, fine),
                               0.85f});
}

// A ring per colour channel, red outermost, blue innermost.
static void paint_rainbow_ring(Canvas* canvas, float red_radius, float step, float light, float width, float fill)
{
    const Tint channels[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int c = 0; c < 3; ++c) {
        // For the lens ghost the radii are 0.8, 0.775 and 0.75; where the three rings overlap,
        // their light adds up towards white.
        float ring_radius = red_radius - step * static_cast<float>(c);
        paint(canvas, channels[c], [&](float x, float y) {
            float r = radius(x, y);
            // A faint disc that brightens towards the ring: with fill 0.3 it gives 0.075 at r =
            // 0.5. It ends at the ring's radius, and fill 0 leaves it out.
            float inside = fill * r * r * fade_out(r, ring_radius - 0.05f, ring_radius);
            return (inside + light * ring_light(r, ring_radius, width)) * fade_out(r, 0.85f, 0.97f);
        });
    }
}

RgbImage draw_flare_cheesy()
{
    Canvas canvas = make_canvas(128, 128);
    std::vector<Ray> streaks = star_rays(2, 0.0f, 0.98f, 0.012f, 2.2f);
    std::vector<Ray> upright = star_rays(2, QUARTER_TURN, 0.6f, 0.01f, 0.9f);
    // Six rays from 30 degrees in steps of 60; those at 90 and 270 fall on the upright pair and
    // strengthen it.
    std::vector<Ray> star = star_rays(6, QUARTER_TURN / 3.0f, 0.4f, 0.01f, 0.5f);
    paint_star(&canvas, Star{{{3.5f, 0.06f}, {0.7f, 0.16f}, {0, 1}}, {0.3f, 0.34f, 0.015f},
                             joined(joined(streaks, upright), star), 0.75f});
    paint_rainbow_ring(&canvas, 0.68f, 0.03f, 0.35f, 0.03f, 0.0f);
    return develop(canvas);
}

RgbImage draw_flare_particle()
{
    Canvas canvas = make_canvas(64, 64);
    paint(&canvas, Tint{1.0f, 0.96f, 0.88f}, [](float x, float y) {
        float r = radius(x, y);
        // The middle is bright enough to saturate all three channels, so the warm tint shows only
        // in the dimmer halo.
        float light = 8.0f * gauss(r, 0.08f) + 1.1f * gauss(r, 0.2f) + 0.2f * gauss(r, 0.45f);
        return light * fade_out(r, 0.55f, 0.95f);
    });
    return develop(canvas);
}

RgbImage draw_lens_ghost()
{
    Canvas canvas = make_canvas(128, 128);
    paint_rainbow_ring(&canvas, 0.8f, 0.025f, 0.8f, 0.045f, 0.3f);
    return develop(canvas);
}
