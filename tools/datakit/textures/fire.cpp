#include "datakit/textures/canvas.h"
#include "datakit/textures/noise.h"
#include "datakit/textures/texture_drawings.h"

#include <algorithm>
#include <cmath>

// The units here are those of the picture as the demo shows it: x from -1
// to 1, y from -2 (bottom) to 2 (top).

// One tongue of a fire, rising from the fire's foot.
struct Tongue {
    float foot_x;      // centre of its foot
    float bottom;      // its lowest point
    float top;         // its tip
    float half_width;  // at its widest
    float lean;        // how far the tip bends sideways
};

struct Fire {
    Tongue tongues[3];  // unused ones have no width
    float warp;         // how far noise pushes the flame about
    float tearing;      // how much noise tears its upper part into licks
    float heat;         // light in its core
    uint32_t seed;
};

static const Fire fires[4] = {
    // A single tall tongue.
    {{{0.0f, -1.6f, 1.85f, 0.55f, 0.1f}}, 0.35f, 0.55f, 3.8f, 11},
    // Two tongues from one foot.
    {{{-0.05f, -1.6f, 1.75f, 0.5f, -0.25f}, {0.1f, -1.55f, 1.05f, 0.42f, 0.35f}}, 0.35f, 0.6f, 3.6f, 23},
    // A wide, restless fire with three tongues.
    {{{0.0f, -1.65f, 0.6f, 0.72f, 0.0f}, {-0.15f, -1.5f, 1.55f, 0.38f, -0.3f}, {0.15f, -1.5f, 1.8f, 0.36f, 0.3f}},
     0.45f,
     0.75f,
     3.6f,
     41},
    // A leaning tongue that sheds a wisp.
    {{{0.15f, -1.6f, 1.3f, 0.52f, -0.4f}, {-0.3f, 1.25f, 1.85f, 0.1f, 0.02f}}, 0.4f, 0.6f, 3.8f, 53},
};

// Width along a tongue: a round foot, full width from a fifth of the way
// up, then tapering to the tip.
static float tongue_profile(float t)
{
    float foot = 1.0f - std::min(t / 0.22f, 1.0f);
    float taper = std::min((1.0f - t) / 0.78f, 1.0f);
    return std::sqrt(1.0f - foot * foot) * std::pow(taper, 1.15f);
}

// 1 on the tongue's centre line, 0 at and beyond its edge.
static float tongue_body(const Tongue& tongue, float x, float y)
{
    if (tongue.half_width <= 0.0f) return 0.0f;
    float t = (y - tongue.bottom) / (tongue.top - tongue.bottom);
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float width = tongue.half_width * tongue_profile(t);
    if (width <= 0.0f) return 0.0f;
    float u = (x - tongue.foot_x - tongue.lean * t * t) / width;
    return std::max(0.0f, 1.0f - u * u);
}

static float fire_heat(const Fire& fire, float x, float y)
{
    // Push the whole flame about with noise, more the higher it gets.
    float rise = std::clamp((y + 1.6f) / 3.4f, 0.0f, 1.0f);
    float push = fire.warp * (0.25f + rise);
    float warped_x = x + push * (fractal_noise(x * 1.5f + 3.0f, y * 1.2f, fire.seed, 3) - 0.5f);
    float warped_y = y + 0.5f * push * (fractal_noise(x * 1.5f, y * 1.2f + 5.0f, fire.seed + 2u, 3) - 0.5f);
    float body = 0.0f;
    for (const Tongue& tongue : fire.tongues) body = std::max(body, tongue_body(tongue, warped_x, warped_y));
    // Licks: streaks of noise drawn out upwards eat into the upper flame.
    float licks = fractal_noise(warped_x * 5.0f, warped_y * 1.4f - 7.0f, fire.seed + 4u, 4);
    body -= fire.tearing * rise * (1.0f - licks) * 1.5f;
    if (body <= 0.0f) return 0.0f;
    // The foot burns dimmer than the core just above it.
    float foot = 1.0f - fade_out(rise, 0.0f, 0.14f);
    return fire.heat * std::pow(body, 1.5f) * (1.0f - 0.5f * rise) * (0.35f + 0.65f * foot);
}

// Heat to light: red first, green and then blue as it gets hotter, so the
// core burns yellow-white and the edges glow orange to deep red.
static Tint fire_colour(float heat)
{
    return Tint{heat, 0.42f * std::pow(heat, 1.5f), 0.07f * heat * heat};
}

RgbImage draw_flare_fire(int number)
{
    Canvas canvas = make_canvas(128, 128);
    const Fire& fire = fires[(number - 1) & 3];
    paint_colours(&canvas, [&](float x, float squeezed_y) {
        float edges = fade_out(std::fabs(x), 0.85f, 0.97f) * fade_out(std::fabs(squeezed_y), 0.9f, 0.98f);
        return fire_colour(fire_heat(fire, x, 2.0f * squeezed_y) * edges);
    });
    return develop(canvas);
}
