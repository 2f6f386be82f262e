/*
 * Paints the messiah's 512 by 512 skin. paint_messiah_skin fills a canvas with dim robe colour,
 * then hands it to one painter per part. Each painter passes paint_chart a function of (around,
 * along), which gives the colour of each pixel in that part's rectangle. Ring positions from the
 * caller place the sash, elbow, cuff and face, so painted features follow the mesh. The charts do
 * not overlap and pixels are overwritten, not blended, so the painters can run in any order;
 * finish_skin comes last and turns the floats into bytes.
 */
#include "datakit/characters/messiah_skin.h"

#include "datakit/characters/skin_parts.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>

// The head's chart lies in a rectangle of its own that the demo knows the
// head by (u 0.5664 to 0.6445, v 0.5234 to 0.6367); nothing else may use it.
const MessiahCharts messiah_charts = {
    {0, 0, 256, 200},     // skirt
    {0, 200, 256, 150},   // bodice
    {291, 187, 39, 57},   // head
    {208, 360, 220, 72},  // mantle
    {260, 0, 124, 120},   // sleeves
    {388, 0, 124, 120},
    {0, 360, 100, 64},    // feet
    {104, 360, 100, 64},
    {{260, 256, 60, 80}, {388, 256, 30, 40}, {456, 256, 24, 40}},  // left hand: palm, thumb, index finger
    {{324, 256, 60, 80}, {422, 256, 30, 40}, {484, 256, 24, 40}},
};

// Colours are floats with 1 as full brightness and are clamped only in finish_skin, so factors
// above 1, as in gold * 1.2f, are allowed on the way.
static const Colour robe = rgb(52, 40, 70);
static const Colour robe_light = rgb(92, 78, 118);
static const Colour gold = rgb(176, 138, 72);
static const Colour face_skin = rgb(196, 178, 160);
static const Colour eye_glow = rgb(190, 236, 255);

static Colour cloth(float around, float along, float folds, uint32_t seed)
{
    // The shade is used twice below, as the share of the light colour and as a brightness factor,
    // so valleys turn both darker and less violet. The mottle takes another seed so that it does
    // not repeat the folds' wander.
    float shade = cloth_folds(around, along, folds, 0.45f, seed) * body_light(around, along);
    float mottle = 0.9f + 0.2f * fractal_noise(around * 20.0f, along * 20.0f, seed + 7u, 3);
    return mix(robe, robe_light, 0.25f * shade) * (shade * mottle);
}

// A band of small lozenges in gold between two heights.
static Colour trim(Colour under, float around, float along, float low, float high, float count)
{
    if (along < low || along > high) return under;
    float y = (along - low) / (high - low);
    // Position within one lozenge's cell. The count should be whole, or the pattern breaks at the
    // back seam where around 0 meets 1.
    float x = std::fmod(around * count, 1.0f);
    // A diamond-shaped distance: 0 at the cell's centre, 1 at the middle of its sides, 2 at its
    // corners. Below 0.7 is bright gold, the rest dim.
    float lozenge = std::fabs(x - 0.5f) * 2.0f + std::fabs(y - 0.5f) * 2.0f;
    Colour band = mix(gold * 0.55f, gold, lozenge < 0.7f ? 1.0f : 0.0f);
    // The outer 12 percent at either side of the band become plain edging, over any lozenge there.
    if (y < 0.12f || y > 0.88f) band = gold * 1.1f;
    return band;
}

static void paint_skirt(SkinCanvas* canvas, const std::vector<float>& rings)
{
    (void)rings;
    paint_chart(canvas, messiah_charts.skirt, [](float around, float along) {
        Colour c = cloth(around, along, 9.0f, 11u);
        // The hem is at along 0: brightness climbs from 0.75 there to full at along 1/6. The trim
        // is laid on afterwards and so keeps its full gold.
        c = c * (0.75f + 0.25f * std::fmin(1.0f, along * 6.0f));    // dust and shadow at the hem
        return trim(c, around, along, 0.025f, 0.085f, 24.0f);
    });
}

static void paint_bodice(SkinCanvas* canvas, const std::vector<float>& rings)
{
    float sash = rings[1];
    paint_chart(canvas, messiah_charts.bodice, [&](float around, float along) {
        // Squeezes the chart into 0.4 to 1 of the cloth's range, so the bodice has the weaker
        // folds and stronger light of the upper body.
        Colour c = cloth(around, along * 0.6f + 0.4f, 6.0f, 23u);
        float front = std::fabs(around - 0.5f);
        if (std::fabs(along - sash) < 0.06f) {
            c = rgb(110, 26, 30) * (0.8f + 0.25f * cloth_folds(around, along, 14.0f, 0.5f, 5u));  // sash
            if (front < 0.03f) c = gold;
        }
        // An open collar with a gold edge, and a clasp.
        float collar = along - (0.78f + 0.5f * front * front);
        // The edge lies at 0.78 in the middle and rises to about 0.787 where front reaches 0.12.
        if (front < 0.12f && along > 0.62f && std::fabs(collar) < 0.02f) c = gold * 0.9f;
        // Cutting the soft spot at 0.2 gives a hard-edged ellipse about 0.74 of the given radii.
        if (soft_spot(around, along, 0.5f, 0.74f, 0.025f, 0.03f) > 0.2f) c = gold * 1.2f;
        // Comes last so that it covers whatever was painted above the top ring.
        if (along > rings.back()) c = robe * 0.35f;              // under the hood
        return c;
    });
}

static void paint_sleeve(SkinCanvas* canvas, Chart chart, const std::vector<float>& rings)
{
    float cuff = rings.back();
    paint_chart(canvas, chart, [&](float around, float along) {
        Colour c = cloth(around, along, 5.0f, 31u);
        float elbow = rings[2];
        // Within 0.08 of the elbow the brightness ripples between 0.6 and 1. One wave is about
        // 0.031 long, so about five fit across.
        float crease = std::fabs(along - elbow) < 0.08f ? 0.8f + 0.2f * std::cos((along - elbow) * 200.0f) : 1.0f;
        c = c * crease;
        if (along > cuff) return robe * 0.2f;                       // inside the cuff
        return trim(c, around, along, cuff - 0.1f, cuff - 0.015f, 10.0f);
    });
}

static float hood_angle(float around)
{
    // Degrees, with 0 at the front. The painted opening meets the modelled one only if the head's
    // tube is laid out with this same share.
    return tube_angle(around, MESSIAH_HEAD_FRONT_SHARE);
}

// The face inside the hood: pale, in deep shadow under the brim and at
// the sides, two eyes that glow a little, a long nose and a thin mouth.
static Colour face(float angle, float along, const std::vector<float>& rings)
{
    // Features are placed between rings, which must rise and number at least five. With rings 1 to
    // 4 at 0.2, 0.4, 0.6 and 0.8, the eyes fall at 0.54, the mouth at 0.31 and the brim at 0.62.
    float chin = rings[1], eyes = rings[3] - 0.3f * (rings[3] - rings[2]);
    float mouth = rings[1] + (rings[2] - rings[1]) * 0.55f, brim = rings[3] + 0.1f * (rings[4] - rings[3]);
    // The opening starts 0.02 below the chin ring, where the unclamped height would be negative.
    float height = std::clamp((along - chin) / (brim - chin), 0.0f, 1.0f);
    float x = angle / 36.0f;
    // Half brightness at the chin, falling to an eighth at the brim.
    Colour c = face_skin * (0.5f * (1.0f - 0.75f * height * height));
    // x is 1 at 36 degrees, but the opening runs to 42. The factor would go negative past about 38
    // degrees, so it is held at 0 and the sides end in black.
    c = c * std::max(0.0f, 1.0f - x * x * 0.9f);
    for (float side : {-0.36f, 0.36f}) {
        // The wide dark socket goes first and the small glow over it; the other way round the
        // socket would dull the eye.
        c = c * (1.0f - 0.8f * soft_spot(x, along, side, eyes, 0.3f, 0.045f));
        c = mix(c, eye_glow, soft_spot(x, along, side, eyes, 0.13f, 0.016f));
    }
    float nose = soft_spot(x, along, 0.0f, (eyes + mouth) * 0.5f, 0.1f, (eyes - mouth) * 0.55f);
    c = c * (1.0f + 0.5f * nose);
    for (float side : {-0.5f, 0.5f})                                     // cheekbones catch the light,
        c = c * (1.0f + 0.35f * soft_spot(x, along, side, eyes - 0.05f, 0.25f, 0.03f));
    for (float side : {-0.45f, 0.45f})                                   // hollows under them
        c = c * (1.0f - 0.3f * soft_spot(x, along, side, mouth + 0.02f, 0.2f, 0.04f));
    float lips = mouth + 0.012f * x * x;                                  // a faint, stern line
    if (std::fabs(along - lips) < 0.006f && std::fabs(x) < 0.3f) c = c * 0.4f;
    c = c * (1.0f - 0.25f * soft_spot(x, along, 0.0f, mouth - 0.04f, 0.3f, 0.03f));  // under the lower lip
    if (along > brim) c = robe * 0.12f;                                  // under the brim
    return c;
}

static void paint_head(SkinCanvas* canvas, const std::vector<float>& rings)
{
    paint_chart(canvas, messiah_charts.head, [&](float around, float along) {
        float angle = hood_angle(around);
        // The opening takes in 42 degrees either side of the front, from just under the chin to
        // ring 4.
        bool opening = std::fabs(angle) < 42.0f && along > rings[1] - 0.02f && along < rings[4];
        if (opening) return face(angle, along, rings);
        Colour c = cloth(around, along, 4.0f, 41u);
        // Distance from the hood's rim at 55 degrees on either side. The cloth is brightest there,
        // at 1.3, and falls to 0.9 at 12 degrees away.
        float rim = std::fabs(std::fabs(angle) - 55.0f);
        if (rim < 12.0f && along > rings[1] - 0.05f && along < rings[4] + 0.08f) c = c * (1.3f - rim / 30.0f);
        if (std::fabs(angle) < 50.0f && along < rings[1]) c = c * 0.5f;   // shadow under the chin
        return c;
    });
}

static void paint_mantle(SkinCanvas* canvas, const std::vector<float>& rings)
{
    (void)rings;
    paint_chart(canvas, messiah_charts.mantle, [](float around, float along) {
        Colour c = cloth(around, along * 0.5f + 0.5f, 7.0f, 61u) * 1.05f;
        if (along < 0.1f) c = trim(c, around, along, 0.015f, 0.09f, 30.0f);
        return c;
    });
}

RgbImage paint_messiah_skin(const MessiahRings& rings)
{
    // This fill stays visible only in the gaps between charts.
    SkinCanvas canvas = make_skin_canvas(MESSIAH_SKIN_SIZE, MESSIAH_SKIN_SIZE, robe * 0.5f);
    paint_skirt(&canvas, rings.skirt);
    paint_bodice(&canvas, rings.bodice);
    paint_head(&canvas, rings.head);
    // Both sleeves use one set of ring positions, so the two arms must share a profile. At least
    // three sleeve rings and two bodice rings are needed.
    paint_sleeve(&canvas, messiah_charts.sleeve_left, rings.sleeve);
    paint_sleeve(&canvas, messiah_charts.sleeve_right, rings.sleeve);
    HandLook hand = {rgb(186, 170, 156), rgb(210, 200, 196), 0.0f};
    for (Side side : {LEFT, RIGHT}) {
        const HandCharts& charts = side == LEFT ? messiah_charts.hand_left : messiah_charts.hand_right;
        paint_hand(&canvas, charts.palm, rings.hand, side, hand);
        paint_finger(&canvas, charts.thumb, hand);
        paint_finger(&canvas, charts.index, hand);
    }
    paint_mantle(&canvas, rings.mantle);
    // Different seeds keep the wear on the two shoes from matching.
    paint_shoe(&canvas, messiah_charts.foot_left, rgb(70, 50, 36), rgb(30, 24, 20), 51u);
    paint_shoe(&canvas, messiah_charts.foot_right, rgb(70, 50, 36), rgb(30, 24, 20), 52u);
    return finish_skin(canvas);
}
