/*
 * Paints the whole skin as separate rectangular charts on one square canvas. paint_wolfguy_skin
 * makes the canvas and calls one painter per body part; each painter here hands paint_chart a
 * function that turns a position (around, along) into a colour. The ring lists tell the painters
 * where along a chart features such as eyes, hem and knees belong. Inside each function the order
 * counts: a later step tints or replaces what earlier steps gave. The noise seeds are fixed
 * numbers, so the patterns do not change between runs.
 */
#include "datakit/characters/wolfguy_skin.h"

#include "datakit/characters/skin_parts.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>

// Each chart is x, y, width, height in pixels. No two filled rectangles overlap, so painting one
// part cannot spoil another: the shoes begin at y 268, just where the sleeves end (128 + 140). The
// third chart of each hand is empty and is not painted here.
const WolfguyCharts wolfguy_charts = {
    {0, 0, 256, 220},      // torso
    {256, 0, 128, 128},    // skull
    {384, 0, 128, 96},     // muzzle
    {384, 96, 64, 32},     // ears
    {448, 96, 64, 32},
    {256, 128, 80, 140},   // sleeves
    {336, 128, 80, 140},
    {0, 220, 110, 180},    // legs
    {110, 220, 110, 180},
    {220, 268, 76, 56},    // shoes
    {220, 324, 76, 56},
    {{416, 150, 48, 70}, {416, 220, 24, 32}, {0, 0, 0, 0}},  // hands: palm, thumb
    {{464, 150, 48, 70}, {440, 220, 24, 32}, {0, 0, 0, 0}},
};

static const Colour fur = rgb(118, 108, 96);
static const Colour fur_dark = rgb(62, 56, 52);
static const Colour fur_pale = rgb(206, 194, 172);
static const Colour leather = rgb(40, 36, 38);
static const Colour denim = rgb(58, 78, 118);
static const Colour shirt = rgb(120, 30, 34);

// Fur in strands along "flow" (radians across the chart), darker where dense.
static Colour fur_at(Colour base, float around, float along, float flow, uint32_t seed)
{
    // Turns the chart by flow before sampling. The noise varies 40 times per unit across u but 6
    // along v, so strands stretch along v. With flow 0 they run along the chart; with 1.5708, a
    // quarter turn, v becomes around and they run across it.
    float u = around * std::cos(flow) - along * std::sin(flow), v = around * std::sin(flow) + along * std::cos(flow);
    float strands = fractal_noise(u * 40.0f, v * 6.0f, seed, 3);
    float clumps = fractal_noise(around * 6.0f, along * 6.0f, seed + 3u, 2);
    return base * (0.62f + 0.5f * strands) * (0.85f + 0.3f * clumps);
}

static void paint_skull(SkinCanvas* canvas, const std::vector<float>& rings)
{
    paint_chart(canvas, wolfguy_charts.skull, [&](float around, float along) {
        // Angles are in degrees from the front, and x is 1 at 90 degrees, so the eyes at x 0.3 sit
        // 27 degrees to either side.
        float angle = tube_angle(around, WOLFGUY_HEAD_FRONT_SHARE), a = std::fabs(angle), x = angle / 90.0f;
        // Stays 0 up to 60 degrees and reaches 1 at 150, which darkens the back of the head
        // gradually.
        float back = std::clamp((a - 60.0f) / 90.0f, 0.0f, 1.0f);
        Colour base = mix(fur, fur_dark, back * 0.7f + 0.3f * std::max(0.0f, along - rings[4]) * 4.0f);
        // Two ramps multiplied: full up to 0.05 below ring 2 and gone 0.03 above it, full within
        // 55 degrees of the front and gone at 80.
        float pale = std::clamp((rings[2] + 0.03f - along) / 0.08f, 0.0f, 1.0f) * std::clamp((80.0f - a) / 25.0f, 0.0f, 1.0f);
        base = mix(base, fur_pale, 0.8f * pale);                                      // pale throat and cheeks
        Colour c = fur_at(base, around, along, 0.0f, 201u);
        float eyes = rings[3] - 0.01f;
        // Painted from the largest spot to the smallest: the mask would hide the amber, and the
        // amber the pupil, if they came later. The brow goes last, 0.07 above the eye and slightly
        // further out.
        for (float side : {-0.3f, 0.3f}) {
            c = mix(c, fur_dark * 0.6f, soft_spot(x, along, side, eyes, 0.2f, 0.06f));   // dark mask
            c = mix(c, rgb(226, 164, 40), soft_spot(x, along, side, eyes, 0.1f, 0.028f)); // amber eye
            c = mix(c, rgb(10, 8, 6), soft_spot(x, along, side, eyes, 0.03f, 0.024f));
            c = mix(c, fur_pale, 0.6f * soft_spot(x, along, side * 1.1f, eyes + 0.07f, 0.14f, 0.02f));
        }
        return c;
    });
}

// The snout's chart: around 0.5 is its top, the edges its underside.
static void paint_muzzle(SkinCanvas* canvas, const std::vector<float>& rings)
{
    // Beyond the last ring lies the blunt end of the snout, so lip, teeth and whisker spots stop
    // at it.
    float tip = rings.back();
    paint_chart(canvas, wolfguy_charts.muzzle, [&](float around, float along) {
        float angle = tube_angle(around, 0.5f), a = std::fabs(angle);
        Colour base = a < 80.0f ? mix(fur, fur_dark, 0.65f * (1.0f - a / 80.0f)) : fur_pale;
        Colour c = fur_at(base, around, along, 1.5708f, 203u);
        float lip = 112.0f - 14.0f * std::max(0.0f, 0.4f - along);                    // the mouth curves down at the back
        if (std::fabs(a - lip) < 4.0f && along < tip) c = rgb(30, 18, 18);
        // The fraction is the position within one tooth, 16 teeth to a unit of along. The height
        // forms a triangle: at 0.5 a tooth spans 3 to 9 degrees past the lip, at 0.75 only 3 to 6.
        // Dropping positions up to 0.2 leaves the gaps.
        float tooth = std::fmod(along * 16.0f, 1.0f);
        if (along > 0.45f && along < tip - 0.06f && a - lip > 3.0f && a - lip < 3.0f + 6.0f * (1.0f - 2.0f * std::fabs(tooth - 0.5f)) && tooth > 0.2f)
            c = rgb(226, 220, 204);                                                    // teeth over the lower lip
        for (float side : {-60.0f, 60.0f})
            if (std::fabs(angle - side) < 14.0f && along > 0.45f && along < tip && hash_unit(static_cast<int>(along * 60.0f), static_cast<int>(angle), 7u) > 0.8f)
                c = c * 0.4f;                                                          // whisker spots
        // Comes after lip, teeth and whiskers so that the pad covers them. Past the tip the pad
        // takes everything within 130 degrees, and the branch below gets what remains.
        if ((along > tip - 0.12f && a < 95.0f) || (along > tip && a < 130.0f)) {   // the nose pad, moist on top
            c = mix(rgb(22, 20, 22), rgb(84, 80, 86), 0.5f * std::max(0.0f, 1.0f - a / 50.0f));
            for (float side : {-40.0f, 40.0f})
                if (std::fabs(angle - side) < 16.0f && along > tip - 0.02f) c = rgb(6, 5, 6);  // nostrils
        } else if (along > tip) {
            c = mix(fur_pale, fur_dark, 0.3f);                                         // the chin's tip
        }
        return c;
    });
}

static void paint_ear(SkinCanvas* canvas, Chart chart)
{
    paint_chart(canvas, chart, [&](float around, float along) {
        float angle = tube_angle(around, 0.5f);
        bool inside = std::fabs(angle) < 50.0f;
        Colour c = fur_at(inside ? rgb(150, 110, 104) : fur_dark, around, along, 1.5708f, 205u);
        // Overrides both the inside and the outside colour, so the whole tip is dark.
        if (along > 0.8f) c = fur_dark * 0.6f;
        return c;
    });
}

static Colour leather_at(float around, float along, uint32_t seed)
{
    float creases = cloth_folds(around, along, 6.0f, 0.5f, seed);
    // Highlights peak at around 0.42 and again about 0.94, one cosine period (0.52) later. The
    // power is even, so without the cut at 0 the negative half would produce further highlights
    // between them.
    float sheen = std::pow(std::max(0.0f, std::cos((around - 0.42f) * 12.0f)), 6.0f);
    // The sheen is added after the multiplications, so creases and shading do not dim it.
    return leather * creases * body_light(around, along) + rgb(60, 60, 66) * (0.5f * sheen);
}

static void paint_torso(SkinCanvas* canvas, const std::vector<float>& rings)
{
    float jacket_hem = rings[1] - 0.04f, belt = rings[1] + 0.02f;
    paint_chart(canvas, wolfguy_charts.torso, [&](float around, float along) {
        float front = std::fabs(around - 0.5f);
        // Everything below the hem returns from this branch, so the jacket's shading, zips and
        // collar never reach the jeans.
        if (along < jacket_hem) {
            if (along < rings[0]) return denim * 0.5f;
            Colour c = denim * (0.85f + 0.2f * fractal_noise(around * 60.0f, along * 60.0f, 207u, 2));
            if (front < 0.006f) c = c * 0.6f;                                           // fly seam
            if (std::fabs(along - belt + 0.05f) < 0.015f) c = rgb(50, 34, 24);        // belt
            return c;
        }
        Colour c = leather_at(around, along, 209u);
        // Half the width of the opening: 0.035 up to ring 3, then widening evenly to 0.125 at ring
        // 6.
        float opening = 0.035f + 0.09f * std::max(0.0f, (along - rings[3]) / (rings[6] - rings[3]));
        if (front < opening && along > rings[2] - 0.05f) {                            // T-shirt under the open jacket
            c = shirt * cloth_folds(around, along, 20.0f, 0.3f, 211u);
            if (along > rings[5] + 0.02f) c = fur_at(fur_pale, around, along, 0.0f, 213u);  // chest fur at the neck
        }
        float armpit = (rings[3] + rings[4]) * 0.5f;
        for (float side : {0.25f, 0.75f}) c = c * (1.0f - 0.45f * soft_spot(around, along, side, armpit, 0.07f, 0.1f));
        // front is a distance from the middle, so one test draws a zip on both edges of the
        // opening. The collar must follow, as it covers zips, shirt and fur at the top.
        if (std::fabs(front - opening) < 0.006f) c = rgb(110, 110, 116);              // zips
        if (along > rings[6] - 0.06f) c = leather * 1.4f;                             // collar
        return c;
    });
}

static void paint_sleeve(SkinCanvas* canvas, Chart chart, const std::vector<float>& rings)
{
    paint_chart(canvas, chart, [&](float around, float along) {
        Colour c = leather_at(around, along, 215u);
        // Creases around ring 2: the cosine repeats every 0.035, giving brightness between 0.6 and
        // 1.0 across a band 0.14 long.
        if (std::fabs(along - rings[2]) < 0.07f) c = c * (0.8f + 0.2f * std::cos((along - rings[2]) * 180.0f));
        if (along > rings.back() - 0.05f) c = leather * 0.7f;                         // cuffs
        if (std::fabs(along - rings[0]) < 0.012f) c = c * 0.55f;                      // shoulder seam
        return c;
    });
}

static void paint_leg(SkinCanvas* canvas, Chart chart, const std::vector<float>& rings)
{
    float knee = rings[2];
    paint_chart(canvas, chart, [&](float around, float along) {
        float fade = soft_spot(around, along, 0.5f, knee, 0.12f, 0.12f) + 0.5f * soft_spot(around, along, 0.5f, rings[1], 0.1f, 0.15f);
        Colour c = mix(denim, rgb(120, 140, 170), 0.6f * fade);
        // On this chart along 0 is the ankle end, where the turn-ups are. body_light gets the
        // reversed value here, unlike in leather_at.
        c = c * cloth_folds(around, along, 3.0f, 0.25f, 217u) * body_light(around, 1.0f - along);
        c = c * (0.88f + 0.16f * fractal_noise(around * 80.0f, along * 80.0f, 219u, 2));
        // The thread replaces the shaded cloth, so folds and light do not change it; the turn-ups
        // still darken it afterwards.
        for (float seam : {0.25f, 0.75f})
            if (std::fabs(around - seam) < 0.006f) c = rgb(170, 130, 60);             // stitched side seams
        if (along < 0.05f) c = c * 0.7f;                                              // turn-ups
        return c;
    });
}

// The painters index the rings directly: torso needs at least seven entries, skull five, sleeve
// and leg three each, and muzzle at least one.
RgbImage paint_wolfguy_skin(const WolfguyRings& rings)
{
    // Pixels that no chart covers keep this dark fur colour.
    SkinCanvas canvas = make_skin_canvas(WOLFGUY_SKIN_SIZE, WOLFGUY_SKIN_SIZE, fur_dark);
    paint_torso(&canvas, rings.torso);
    paint_skull(&canvas, rings.skull);
    paint_muzzle(&canvas, rings.muzzle);
    paint_ear(&canvas, wolfguy_charts.ear_left);
    paint_ear(&canvas, wolfguy_charts.ear_right);
    paint_sleeve(&canvas, wolfguy_charts.sleeve_left, rings.sleeve);
    paint_sleeve(&canvas, wolfguy_charts.sleeve_right, rings.sleeve);
    paint_leg(&canvas, wolfguy_charts.leg_left, rings.leg);
    paint_leg(&canvas, wolfguy_charts.leg_right, rings.leg);
    paint_shoe(&canvas, wolfguy_charts.shoe_left, rgb(200, 200, 196), rgb(40, 40, 44), 221u);
    paint_shoe(&canvas, wolfguy_charts.shoe_right, rgb(200, 200, 196), rgb(40, 40, 44), 222u);
    HandLook paw = {fur * 0.9f, rgb(30, 26, 24), 1.0f};
    for (Side side : {LEFT, RIGHT}) {
        const HandCharts& charts = side == LEFT ? wolfguy_charts.hand_left : wolfguy_charts.hand_right;
        paint_hand(&canvas, charts.palm, rings.hand, side, paw);
        paint_finger(&canvas, charts.thumb, paw);
    }
    return finish_skin(canvas);
}
