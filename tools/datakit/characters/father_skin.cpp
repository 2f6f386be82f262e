/*
 * Paints the father's skin chart by chart on one canvas. For each chart a painter function
 * receives a position around and along the tube and returns a colour, layering cloth, shade and
 * details in order, so later steps cover earlier ones. The ring positions measured on the mesh
 * anchor the details, which keeps buttons, knees and facial features on the geometry they belong
 * to. Ring indices here therefore depend on the order of rings in the tube builders. The canvas
 * becomes the picture once the charts are filled.
 */
#include "datakit/characters/father_skin.h"

#include "datakit/characters/skin_parts.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>

// Each entry is x, y, width, height. The rightmost edge is 354 + 54 = 408, within 0.8 * 512 =
// 409.6, and a wider layout would leave the part the demo shows. The index finger charts are empty
// because his hands have no separate index finger.
const FatherCharts father_charts = {
    {0, 0, 200, 150},     // coat
    {200, 0, 100, 110},   // head
    {300, 0, 54, 110},    // sleeves
    {354, 0, 54, 110},
    {0, 150, 70, 106},    // legs
    {70, 150, 70, 106},
    {140, 150, 60, 52},   // boots
    {140, 202, 60, 52},
    {{200, 110, 50, 72}, {300, 110, 24, 32}, {0, 0, 0, 0}},  // hands: palm, thumb
    {{250, 110, 50, 72}, {324, 110, 24, 32}, {0, 0, 0, 0}},
};

static const Colour tweed = rgb(104, 84, 62);
static const Colour tweed_fleck = rgb(140, 120, 90);
static const Colour trousers = rgb(66, 68, 78);
static const Colour skin = rgb(204, 156, 128);
static const Colour beard = rgb(214, 210, 202);

static Colour coat_cloth(int x, int y, float around, float along, float folds)
{
    // Slanted bands four pixels wide whose slant turns with every four rows, making the zigzag. In
    // row 0, x = 0 gives 0 and a light band, x = 4 gives 2 and a dark one.
    float herring = (((x / 2) + (y % 8 < 4 ? y : -y)) % 4 < 2) ? 1.0f : 0.0f;
    float fleck = hash_unit(x, y, 91u) > 0.93f ? 1.0f : 0.0f;
    Colour c = mix(tweed * (0.92f + 0.08f * herring), tweed_fleck, 0.5f * fleck);
    return c * cloth_folds(around, along, folds, 0.35f, 93u) * body_light(around, along);
}

// paint_chart gives chart coordinates; the weave wants pixels as well.
template <typename Painter>
static void paint_woven(SkinCanvas* canvas, Chart chart, Painter painter)
{
    // Counts calls to recover the pixel, so it depends on paint_chart calling once per pixel, row
    // by row from the chart's corner. In a chart 200 wide, call 450 is column 50 of row 2.
    int index = 0;
    paint_chart(canvas, chart, [&](float around, float along) {
        int x = chart.x + index % chart.w, y = chart.y + index / chart.w;
        ++index;
        return painter(x, y, around, along);
    });
}

static void paint_coat(SkinCanvas* canvas, const std::vector<float>& rings)
{
    // Ring numbers from coat_tube: 2 at the hip, 4 at the chest, 7 at the collar. The middle of
    // the front is around = 0.5.
    float hip = rings[2], chest = rings[4], collar = rings[7];
    paint_woven(canvas, father_charts.coat, [&](int x, int y, float around, float along) {
        if (along < rings[0]) return rgb(40, 30, 26);                             // lining
        Colour c = coat_cloth(x, y, around, along, 7.0f);
        float front = std::fabs(around - 0.5f);
        if (front < 0.006f) c = c * 0.5f;                                          // the opening
        for (int b = 0; b < 4; ++b) {
            // The four buttons sit at 0.15, 0.45, 0.75 and 1.05 of the way from hip to chest, the
            // last just above the chest. They stand at 0.515, three pixels beside the opening on a
            // chart 200 wide.
            float at = hip + (chest - hip) * (0.15f + 0.3f * static_cast<float>(b));
            if (soft_spot(around, along, 0.515f, at, 0.012f, 0.018f) > 0.1f) c = rgb(50, 36, 26);
        }
        // Runs from 0 at the chest to 1 at the collar. The dark line moves outwards with it,
        // forming a V: halfway up it covers distances 0.035 to 0.06 from the middle.
        float lapel = (along - chest) / (collar - chest);
        if (lapel > 0.0f && front < 0.02f + 0.08f * lapel && front > 0.015f + 0.08f * lapel - 0.02f) c = c * 0.7f;
        for (float side : {0.36f, 0.64f})
            if (std::fabs(around - side) < 0.06f && std::fabs(along - hip * 0.95f) < 0.004f) c = c * 0.55f;  // pockets
        if (along < rings[0] + 0.03f) c = c * 0.8f;                               // hem
        float armpit = (rings[4] + rings[5]) * 0.5f;                              // shade under the arms
        for (float side : {0.25f, 0.75f}) c = c * (1.0f - 0.4f * soft_spot(around, along, side, armpit, 0.07f, 0.1f));
        return c;
    });
}

static void paint_sleeve(SkinCanvas* canvas, Chart chart, const std::vector<float>& rings)
{
    paint_woven(canvas, chart, [&](int x, int y, float around, float along) {
        Colour c = coat_cloth(x, y, around, along, 4.0f);
        // Creases at the elbow, ring 2. The cosine repeats about every 0.024, so roughly five fit
        // in the band, with brightness between 0.7 and 1.
        if (std::fabs(along - rings[2]) < 0.06f) c = c * (0.85f + 0.15f * std::cos(along * 260.0f));
        if (along > rings.back() - 0.08f) c = c * 0.82f;                          // turned-back cuff
        if (std::fabs(along - rings[0]) < 0.01f) c = c * 0.6f;                    // shoulder seam
        return c;
    });
}

static void paint_leg(SkinCanvas* canvas, Chart chart, const std::vector<float>& rings)
{
    float knee = rings[1];
    paint_chart(canvas, chart, [&](float around, float along) {
        // A leg's chart runs from hip to ankle, downwards, so along is reversed for the light.
        Colour c = trousers * cloth_folds(around, along, 3.0f, 0.3f, 97u) * body_light(around, 1.0f - along);
        if (std::fabs(around - 0.5f) < 0.01f) c = c * 1.2f;                       // the crease
        if (std::fabs(along - knee) < 0.08f) c = c * (0.9f + 0.1f * std::cos((along - knee) * 120.0f));
        return c * (0.9f + 0.1f * fractal_noise(around * 16.0f, along * 16.0f, 99u, 2));
    });
}

// White hair in soft strands that run down (beard) or round the head.
static Colour hair(Colour base, float angle, float along, uint32_t seed)
{
    // Over 100 degrees the noise advances 12 steps, against 6 over the whole length of the chart,
    // which stretches it into strands.
    float strands = fractal_noise(angle * 0.12f, along * 6.0f, seed, 3);
    return base * (0.72f + 0.4f * strands);
}

static Colour father_face(float angle, float along, const std::vector<float>& rings)
{
    // x measures the angle in quarter turns, so the eyes at 0.3 sit 27 degrees from the middle and
    // the spots' widths are in the same unit.
    float a = std::fabs(angle), x = angle / 90.0f;
    // Nose and brow follow rings 3 and 4 of the head, the ones face_shape pushes out there, so
    // moving those rings moves the painted features too.
    float mouth = rings[2] - 0.01f, nose = rings[3], eyes = rings[4] - 0.03f, brow = rings[4] + 0.035f;
    Colour c = skin * (0.9f + 0.1f * fractal_noise(angle * 0.05f, along * 10.0f, 101u, 2));
    c = mix(c, rgb(212, 122, 108), 0.6f * soft_spot(x, along, 0.0f, nose, 0.14f, 0.07f));  // ruddy nose
    c = c * (1.0f - 0.25f * soft_spot(x, along, 0.0f, nose - 0.05f, 0.2f, 0.03f));      // under the nose
    for (float side : {-0.3f, 0.3f}) {
        // The order matters: the socket's shade first, then the white, the smaller iris on it, and
        // the brow over all of them.
        c = c * (1.0f - 0.35f * soft_spot(x, along, side, eyes, 0.22f, 0.06f));          // sockets
        c = mix(c, rgb(236, 230, 220), soft_spot(x, along, side, eyes, 0.13f, 0.022f));
        c = mix(c, rgb(60, 74, 90), soft_spot(x, along, side, eyes, 0.05f, 0.02f));
        c = mix(c, hair(beard, angle, along, 107u), std::min(1.0f, 1.6f * soft_spot(x, along, side * 1.1f, brow, 0.22f, 0.028f)));
    }
    for (float side : {-0.45f, 0.45f})
        c = mix(c, rgb(222, 136, 118), 0.35f * soft_spot(x, along, side, nose - 0.01f, 0.22f, 0.06f));  // cheeks
    for (int line = 0; line < 3; ++line) {                                             // forehead wrinkles
        // The x * x term bends the wrinkles up at the sides, and each higher one is narrower.
        float at = brow + 0.035f + 0.022f * static_cast<float>(line) + 0.01f * x * x;
        c = c * (1.0f - 0.14f * soft_spot(x, along, 0.0f, at, 0.5f - 0.08f * static_cast<float>(line), 0.006f));
    }
    // Starts at 40 degrees and reaches a tenth darker at 110; halfway, at 75, the square leaves
    // just 2.5 percent.
    c = c * (1.0f - 0.1f * std::pow(std::clamp((a - 40.0f) / 70.0f, 0.0f, 1.0f), 2.0f));  // turning away
    // Beard and moustache: below the cheeks, up to the ears at the sides.
    float beard_line = mouth + 0.05f + 0.05f * x * x;
    // The line climbs from 0.05 above the mouth at the front to 0.10 at 90 degrees, towards the
    // ears.
    if (along < beard_line && a < 95.0f) {
        // Blends the hair in over the first 1/30 below the line, so the beard has no hard edge.
        float edge = std::min(1.0f, (beard_line - along) * 30.0f);
        c = mix(c, hair(beard, angle, along, 103u), edge);
        float lips = mouth - 0.015f - 0.02f * x * x;                                  // the corners droop
        // The mouth comes after the beard, which would otherwise cover it.
        if (std::fabs(along - lips) < 0.005f && a < 20.0f) c = rgb(84, 52, 48);
        else if (along < lips && along > lips - 0.015f && a < 12.0f) c = mix(c, rgb(180, 128, 114), 0.45f);  // lower lip
        if (along > lips && along < lips + 0.03f && a < 26.0f) c = c * 0.85f;          // shade under the moustache
    }
    return c;
}

static void paint_head(SkinCanvas* canvas, const std::vector<float>& rings)
{
    paint_chart(canvas, father_charts.head, [&](float around, float along) {
        float angle = tube_angle(around, FATHER_HEAD_FRONT_SHARE), a = std::fabs(angle);
        if (along < rings[1] - 0.02f && a > 70.0f) return skin * 0.75f;           // neck
        Colour c = a < 110.0f ? father_face(angle, along, rings) : skin * 0.9f;
        // A grey fringe round the back and sides, bald on top.
        float top = rings[4] + 0.08f - 0.04f * std::max(0.0f, (a - 95.0f) / 85.0f);
        if (a > 92.0f && along > rings[1] && along < top) c = hair(rgb(186, 182, 176), angle * 3.0f, along, 109u);
        // Unlike the face's spots, this one is in degrees, 10 wide. It is mixed in after the
        // fringe so that the ear lies over the hair, and the smaller spot below lightens its
        // inside.
        float ear = soft_spot(angle, along, angle < 0.0f ? -90.0f : 90.0f, rings[3] + 0.02f, 10.0f, 0.08f);
        c = mix(c, skin * (0.7f + 0.4f * soft_spot(angle, along, angle < 0.0f ? -90.0f : 90.0f, rings[3] + 0.02f, 6.0f, 0.05f)), std::min(1.0f, ear * 3.0f));
        if (along > rings[5]) c = mix(c, skin * 1.12f, 0.5f);                     // shiny crown
        return c;
    });
}

RgbImage paint_father_skin(const FatherRings& rings)
{
    // The dark tweed fills the canvas first and remains wherever no chart is painted.
    SkinCanvas canvas = make_skin_canvas(FATHER_SKIN_WIDTH, FATHER_SKIN_HEIGHT, tweed * 0.6f);
    paint_coat(&canvas, rings.coat);
    paint_head(&canvas, rings.head);
    paint_sleeve(&canvas, father_charts.sleeve_left, rings.sleeve);
    paint_sleeve(&canvas, father_charts.sleeve_right, rings.sleeve);
    paint_leg(&canvas, father_charts.leg_left, rings.leg);
    paint_leg(&canvas, father_charts.leg_right, rings.leg);
    // The two boots differ in their last argument, the seed, while both sleeves and both legs
    // repeat the same pattern.
    paint_shoe(&canvas, father_charts.boot_left, rgb(58, 40, 30), rgb(24, 20, 18), 105u);
    paint_shoe(&canvas, father_charts.boot_right, rgb(58, 40, 30), rgb(24, 20, 18), 106u);
    HandLook hand = {skin * 0.95f, rgb(226, 196, 180), 0.0f};
    for (Side side : {LEFT, RIGHT}) {
        const HandCharts& charts = side == LEFT ? father_charts.hand_left : father_charts.hand_right;
        paint_hand(&canvas, charts.palm, rings.hand, side, hand);
        paint_finger(&canvas, charts.thumb, hand);
    }
    return finish_skin(canvas);
}
