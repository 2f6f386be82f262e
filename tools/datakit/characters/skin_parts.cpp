#include "datakit/characters/skin_parts.h"

#include "datakit/characters/body_mesh.h"
#include "datakit/textures/noise.h"

#include <cmath>

// The mitten's two flat faces lie at the sides (around 0.25 and 0.75); the
// edge at the front (0.5) is the thumb's side.
void paint_hand(SkinCanvas* canvas, Chart chart, const std::vector<float>& rings, Side side, const HandLook& look)
{
    float knuckles = rings[2], tip = rings.back();
    float palm_around = side == LEFT ? 0.75f : 0.25f;
    paint_chart(canvas, chart, [&](float around, float along) {
        float angle = tube_angle(around, 0.5f);
        float across = std::fabs(std::fabs(angle) - 90.0f) / 90.0f;      // 0 mid-face, 1 at the edges
        float palm = 1.0f - std::fmin(1.0f, std::fabs(around - palm_around) * 4.0f);
        Colour c = look.skin * (0.92f + 0.1f * fractal_noise(around * 12.0f, along * 8.0f, 71u, 2));
        c = mix(c, look.skin * 1.12f, 0.5f * palm);                       // paler palm
        c = c * (1.0f - 0.18f * across * across);                         // rounded edges
        if (along > knuckles) {
            // Three creases between four fingers on both faces.
            float f = (std::fabs(angle) / 180.0f) * 4.0f;
            float crease = std::fabs(f - std::round(f));
            if (std::round(f) > 0.0f && std::round(f) < 4.0f && crease < 0.09f) c = c * 0.62f;
            float joint = std::fabs(along - (knuckles + (tip - knuckles) * 0.5f));
            if (joint < 0.015f) c = c * 0.85f;
        } else if (std::fabs(along - knuckles) < 0.03f && palm < 0.3f) {
            c = c * 0.88f;                                                // knuckle shadow
        }
        if (along > tip) {
            c = mix(c, look.nail, palm < 0.5f ? 0.7f : 0.0f);            // nails or claws over the tips
            if (look.claw > 0.0f) c = mix(c, look.nail * 0.6f, look.claw * (along - tip) / (1.0f - tip));
        }
        return c;
    });
}

void paint_finger(SkinCanvas* canvas, Chart chart, const HandLook& look)
{
    paint_chart(canvas, chart, [&](float around, float along) {
        Colour c = look.skin * (0.85f + 0.15f * std::sin(around * 6.2831853f + 1.0f));
        if (along > 0.8f && std::fabs(around - 0.5f) > 0.25f) c = mix(c, look.nail, 0.6f);
        return c;
    });
}

// Rings run heel to toe; the reference is up, so the top of the foot is
// the middle of the chart and the sole its two edges.
void paint_shoe(SkinCanvas* canvas, Chart chart, Colour leather, Colour sole, uint32_t seed)
{
    paint_chart(canvas, chart, [&](float around, float along) {
        float angle = std::fabs(tube_angle(around, 0.5f));
        float wear = 0.88f + 0.2f * fractal_noise(around * 10.0f, along * 6.0f, seed, 3);
        Colour c = leather * wear * (0.7f + 0.3f * std::cos(angle * 0.0087266f));
        if (angle > 125.0f) c = sole;                                     // the sole
        else if (angle > 112.0f) c = sole * 1.4f;                         // its welt
        float lace = std::fabs(around - 0.5f);
        if (lace < 0.05f && along > 0.25f && along < 0.6f && std::fmod(along * 40.0f, 1.0f) < 0.35f) c = c * 0.55f;
        return c;
    });
}
