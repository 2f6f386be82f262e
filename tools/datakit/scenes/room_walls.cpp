/*
 * Paints five wall pictures pixel by pixel: ashlar, a plaster bay with a torch, glazed tiles,
 * rubble and riveted iron. For ashlar, tiles and rubble a pixel's distance to the nearest joint
 * shapes the rim of its stone or tile and, last of all, blends the finished surface into the
 * mortar, so stains do not cover the joints. The bay instead picks one material per pixel and
 * multiplies it by a baked light, which the torch skips. Rows count downward from the top.
 */
#include "datakit/scenes/room_walls.h"

#include "datakit/scenes/tileable_paint.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

static float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// low may be greater than high, which turns the ramp round: bay_light passes 52 and 0, so row 52
// gives 0, row 26 gives 0.5 and row 0 gives 1. Equal bounds would divide by zero.
static float smoothstep(float low, float high, float v)
{
    const float t = clamp01((v - low) / (high - low));
    return t * t * (3.0f - 2.0f * t);
}

// Thin dark lines where a noise crosses its middle: cracks, crazing.
static float crack(float x, float y, int period, uint32_t seed, float width)
{
    const float warp = tile_noise(x * 0.5f, y * 0.5f, period / 2, seed + 7);
    const float n = tile_fractal(x + warp * 1.5f, y, period, seed, 3);
    // Full strength where the noise is exactly 0.5, gone once it is width away: with width 0.012,
    // a noise of 0.506 gives 0.5.
    return 1.0f - smoothstep(0.0f, width, std::fabs(n - 0.5f));
}

// ---- Ashlar ---------------------------------------------------------------

// The joints across one course: block starts in pixels, wrapping at size.
static std::vector<int> course_cuts(int course, int size)
{
    std::vector<int> cuts;
    const int offset = static_cast<int>(hash_unit(course, 0, 811u) * static_cast<float>(size));
    int at = 0;
    // For a size of 256 the last cut lies at most 195 pixels after the first, so the block that
    // wraps round to the first cut is at least 61 wide. A hash of 0.5 makes a block of 66 + 30 =
    // 96.
    for (int k = 0; at < size - 60; ++k) {
        cuts.push_back((offset + at) % size);
        at += 66 + static_cast<int>(hash_unit(course, k + 1, 813u) * 60.0f);
    }
    return cuts;
}

// Distances from x to the block's left and right joints in a course, and
// the block's number.
static void block_span(const std::vector<int>& cuts, int size, int x, float* left, float* right, int* block)
{
    *left = static_cast<float>(size), *right = static_cast<float>(size), *block = 0;
    // The cuts wrap and so may be out of order; all must be tried. With cuts 200 and 40, size 256
    // and x = 10, the left joint is 66 back, across the picture's edge, and the right one 30
    // ahead. On a joint both distances are 0.
    for (size_t k = 0; k < cuts.size(); ++k) {
        const int from = (x - cuts[k] + size) % size;
        if (static_cast<float>(from) < *left) *left = static_cast<float>(from), *block = static_cast<int>(k);
        const int to = (cuts[k] - x + size) % size;
        if (static_cast<float>(to) < *right) *right = static_cast<float>(to);
    }
}

RgbImage draw_ashlar_wall()
{
    const int size = 256;
    // The heights must add up to size, as 70 + 58 + 68 + 60 = 256 does: the loop below fills one
    // table entry per row, and a larger sum would write past the end.
    const int heights[4] = {70, 58, 68, 60};
    std::vector<int> course_of(size), course_top(size);
    for (int c = 0, y = 0; c < 4; y += heights[c], ++c)
        for (int k = 0; k < heights[c]; ++k) course_of[y + k] = c, course_top[y + k] = y;
    std::vector<std::vector<int>> cuts;
    for (int c = 0; c < 4; ++c) cuts.push_back(course_cuts(c, size));
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            const int course = course_of[y];
            float left, right;
            int block;
            block_span(cuts[course], size, x, &left, &right, &block);
            const float top = Y - static_cast<float>(course_top[y]);
            const float bottom = static_cast<float>(heights[course]) - 1.0f - top;
            const float wobble = 1.6f * tile_noise(X / 6.0f, Y / 6.0f, 42, 821u);
            const float nearest = std::min({left, right, top, bottom});
            const float edge = nearest - wobble;
            // Bevel: light from above left catches the top and left edges.
            const float bevel = 1.0f - smoothstep(1.5f, 7.0f, edge);
            // nearest is a copy of one of the four distances, so comparing with == is exact; in a
            // corner where a lit and a shaded side tie, the lit one wins.
            const bool lit_side = nearest == top || nearest == left;
            const float relief = (lit_side ? 0.22f : -0.35f) * bevel;
            const float tone = 0.78f + 0.32f * hash_unit(block, course, 823u);
            const float grain = tile_fractal(X / 16.0f, Y / 16.0f, 16, 827u, 4);
            const float pits = tile_noise(X / 2.0f, Y / 2.0f, 128, 829u) > 0.86f ? 0.7f : 1.0f;
            Colour stone = mix(Colour{0.36f, 0.39f, 0.45f}, Colour{0.55f, 0.56f, 0.58f}, grain);
            stone = scaled(stone, tone * pits * (1.0f + relief));
            // Grime runs down the face from each course's top joint.
            const float streak = tile_noise(X / 3.0f, Y / 48.0f, 85, 831u);
            // The grime is strongest at the joint and gone 40 rows below it, while the bloom
            // further down uses the opposite ramp: at top = 10 the ramps weigh 0.75 and 0.25.
            const float run = (1.0f - clamp01(top / 40.0f)) * smoothstep(0.45f, 0.8f, streak);
            stone = mix(stone, Colour{0.13f, 0.14f, 0.12f}, 0.55f * run);
            // A greenish bloom low on some blocks.
            const float lichen = smoothstep(0.62f, 0.8f, tile_fractal(X / 32.0f, Y / 32.0f, 8, 833u, 3));
            stone = mix(stone, Colour{0.3f, 0.38f, 0.26f}, 0.45f * lichen * clamp01(top / 40.0f));
            const float mortar = smoothstep(0.8f, 2.6f, edge);
            set_pixel(&image, x, y, mix(Colour{0.05f, 0.05f, 0.06f}, stone, mortar));
        }
    return image;
}

// ---- Plaster bay ----------------------------------------------------------

static const int BAY_W = 512, BAY_H = 256;
static const float DADO_TOP = 184.0f;          // the dado's rail, in rows from the top
// The torch hangs at half of BAY_W; plaster_at, torch_at and bay_light all measure from TORCH_X,
// so flame, light and soot move together.
static const float TORCH_X = 256.0f, FLAME_Y = 72.0f;

static Colour wood_at(float X, float Y)
{
    const float plank = std::fmod(X, 32.0f);
    const float grain = tile_noise(X / 2.0f, Y / 40.0f, 256, 841u);
    const float rings = 0.5f + 0.5f * std::sin(grain * 18.0f + X * 0.4f);
    Colour wood = mix(Colour{0.2f, 0.11f, 0.06f}, Colour{0.36f, 0.21f, 0.11f}, rings);
    wood = scaled(wood, 0.85f + 0.3f * hash_unit(static_cast<int>(X / 32.0f), 3, 843u));
    if (plank < 1.5f || plank > 30.5f) wood = scaled(wood, 0.3f);
    if (Y < DADO_TOP + 8.0f) {  // the rail: a rounded moulding
        // r stays within 0 to 1 because the caller passes only rows from DADO_TOP down; the sine
        // lifts the brightness from 0.7 at the rail's top to 1.3 at row 188.
        const float r = (Y - DADO_TOP) / 8.0f;
        wood = scaled(Colour{0.42f, 0.26f, 0.14f}, 0.7f + 0.6f * std::sin(r * 3.1415926f));
    }
    return wood;
}

static Colour brick_at(float X, float Y)
{
    const int row = static_cast<int>(Y / 12.0f);
    const float shifted = X + (row % 2 ? 16.0f : 0.0f);
    const float bx = std::fmod(shifted, 32.0f), by = std::fmod(Y, 12.0f);
    const bool joint = bx < 2.0f || by < 2.0f;
    // The % 16 joins the brick cut by the bay's side: in a shifted row X = 500 gives 516 / 32 =
    // 16, which wraps to 0, the number its other half has at X = 0.
    const float tone = 0.7f + 0.45f * hash_unit(static_cast<int>(shifted / 32.0f) % 16, row, 851u);
    if (joint) return {0.3f, 0.28f, 0.25f};
    return scaled(Colour{0.5f, 0.22f, 0.14f}, tone * (0.8f + 0.4f * tile_noise(X / 3.0f, Y / 3.0f, 171, 853u)));
}

static Colour plaster_at(float X, float Y)
{
    const float mottle = tile_fractal(X / 32.0f, Y / 32.0f, 16, 861u, 5);
    Colour plaster = mix(Colour{0.5f, 0.45f, 0.36f}, Colour{0.7f, 0.63f, 0.5f}, mottle);
    // Damp rising from the dado, in tide marks.
    const float damp = smoothstep(0.4f, 0.7f, tile_fractal(X / 48.0f, Y / 24.0f, 11, 863u, 3) + (Y - 120.0f) / 200.0f);
    plaster = mix(plaster, Colour{0.33f, 0.3f, 0.22f}, 0.6f * damp);
    plaster = scaled(plaster, 1.0f - 0.55f * crack(X / 20.0f, Y / 20.0f, 26, 865u, 0.012f));
    // Where the plaster has fallen away the bricks show, with a broken rim.
    const float fall = tile_fractal(X / 40.0f, Y / 40.0f, 13, 867u, 4) - std::fabs(X - TORCH_X) / 2000.0f;
    // Tested from the highest down, so the bands nest: bricks above 0.66, then a dark edge, then a
    // thin bright lip between 0.61 and 0.63. The distance term takes at most 0.128 off, which
    // makes holes rarer toward the bay's ends.
    if (fall > 0.66f) return scaled(brick_at(X, Y), 0.85f);
    if (fall > 0.63f) return scaled(plaster, 0.55f);
    if (fall > 0.61f) return scaled(plaster, 1.15f);
    return plaster;
}

// The torch: an iron bracket, a cup and the flame. Returns false where the
// pixel shows the wall.
static bool torch_at(float X, float Y, Colour* out)
{
    const float dx = X - TORCH_X;
    // Flame: a tongue above the cup, white at the core, flickering at the tip.
    const float fy = (Y - FLAME_Y) / 34.0f;
    // Widest, 15 pixels each side, at fy = 0.35, about row 84. The floor of 0.1 holds 1.5 pixels
    // at the tip, where the width would otherwise turn negative, and fx divides by it.
    const float half = 15.0f * std::max(0.1f, 1.0f - std::fabs(fy - 0.35f) * 0.9f);
    const float fx = (dx + 3.0f * std::sin(fy * 5.0f) * (1.0f - fy)) / half;
    if (fy > -1.0f && fy < 0.9f) {
        // fy counts only above FLAME_Y, so the flame closes at fy = -1, row 38, but is cut
        // straight at its foot. The foot reaches row 102 and covers the cup's first rows, since
        // the flame is tested first.
        const float r = fx * fx + (fy < 0 ? fy * fy : 0.0f);
        if (r < 1.0f) {
            const float core = 1.0f - r;
            *out = {1.0f, 0.5f + 0.5f * core, 0.1f + 0.75f * core * core};
            return true;
        }
    }
    const float cup = Y - FLAME_Y - 28.0f;
    if (cup >= 0.0f && cup < 16.0f && std::fabs(dx) < 20.0f - cup * 0.7f) {
        *out = scaled(Colour{0.32f, 0.22f, 0.14f}, 0.5f + 0.7f * (1.0f - std::fabs(dx) / 20.0f) - cup * 0.02f);
        return true;
    }
    // The stem and the bracket's plate on the wall.
    if ((std::fabs(dx) < 3.5f && Y >= FLAME_Y + 44.0f && Y < FLAME_Y + 86.0f) ||
        (std::fabs(dx) < 11.0f && Y >= FLAME_Y + 78.0f && Y < FLAME_Y + 96.0f)) {
        *out = scaled(Colour{0.16f, 0.15f, 0.14f}, std::fabs(dx) < 1.5f ? 1.8f : 1.0f);
        return true;
    }
    // out is left unset here, so the caller may read it only after a true result.
    return false;
}

// The light baked into the bay: a warm pool round the flame, falling off
// to the bay's ends and into the roof, soot right above the flame.
static Colour bay_light(float X, float Y)
{
    const float dx = (X - TORCH_X) / 150.0f, dy = (Y - FLAME_Y - 10.0f) / 120.0f;
    const float pool = std::exp(-(dx * dx + dy * dy) * 1.6f);
    const float roof = 0.55f + 0.45f * smoothstep(0.0f, 90.0f, Y);
    const float base = 0.32f * roof;
    Colour light = {base + 1.25f * pool, base + 0.95f * pool, base * 1.05f + 0.55f * pool};
    // The reversed bounds make the soot begin at row 52 and thicken upward to row 0, fading to
    // either side of the torch.
    const float soot = std::exp(-std::pow((X - TORCH_X) / 16.0f, 2.0f)) * smoothstep(FLAME_Y - 20.0f, 0.0f, Y);
    light = scaled(light, 1.0f - 0.75f * soot);
    // The flame's own halo on the plaster close round it.
    const float halo = std::exp(-(std::pow(X - TORCH_X, 2.0f) + std::pow(Y - FLAME_Y, 2.0f)) / 1600.0f);
    // Added after the soot so that the halo is not darkened by it. Channels can exceed 1, which
    // brightens the wall colour they multiply.
    return {light.r + 1.6f * halo, light.g + 1.1f * halo, light.b + 0.4f * halo};
}

RgbImage draw_plaster_bay()
{
    RgbImage image = make_rgb_image(BAY_W, BAY_H);
    for (int y = 0; y < BAY_H; ++y)
        for (int x = 0; x < BAY_W; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            Colour c;
            // Torch pixels skip bay_light, so the flame keeps its own colours instead of being
            // multiplied by the light it gives.
            if (torch_at(X, Y, &c)) {
                set_pixel(&image, x, y, c);
                continue;
            }
            c = Y >= DADO_TOP ? wood_at(X, Y) : plaster_at(X, Y);
            // A shadow under the rail on the plaster's last rows.
            if (Y < DADO_TOP && Y > DADO_TOP - 5.0f) c = scaled(c, 0.6f);
            const Colour light = bay_light(X, Y);
            set_pixel(&image, x, y, {c.r * light.r, c.g * light.g, c.b * light.b});
        }
    return image;
}

// ---- Glazed tiles ---------------------------------------------------------

RgbImage draw_glazed_tiles()
{
    const int size = 256, tile = 32;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            const int column = x / tile, row = y / tile;
            const float tx = static_cast<float>(x % tile), ty = static_cast<float>(y % tile);
            const float edge = std::min({tx, ty, tile - 1.0f - tx, tile - 1.0f - ty});
            const bool band = row == 5;
            Colour glaze = band ? Colour{0.12f, 0.36f, 0.3f} : Colour{0.78f, 0.74f, 0.6f};
            glaze = scaled(glaze, 0.85f + 0.22f * hash_unit(column, row, 871u));
            // Pillow shape of each tile: its rim darker, a sheen at its top left.
            const float rim = smoothstep(1.5f, 6.0f, edge);
            const float sheen = std::exp(-(std::pow((tx - 9.0f) / 6.0f, 2.0f) + std::pow((ty - 8.0f) / 4.0f, 2.0f)));
            glaze = scaled(glaze, 0.72f + 0.28f * rim);
            glaze = mix(glaze, Colour{1.0f, 0.98f, 0.9f}, 0.45f * sheen);
            glaze = scaled(glaze, 1.0f - 0.35f * crack(X / 10.0f, Y / 10.0f, 26, 873u, 0.008f));
            // Oil and soot: stains on the glaze, heaviest on some tiles.
            const float stain = smoothstep(0.55f, 0.8f, tile_fractal(X / 32.0f, Y / 32.0f, 8, 875u, 4));
            const float drip = smoothstep(0.6f, 0.9f, tile_noise(X / 2.5f, Y / 60.0f, 102, 877u));
            // Both ramps end at 1, so the weights add up to 0.95 at most and a little glaze shows
            // through even the darkest stain.
            glaze = mix(glaze, Colour{0.16f, 0.12f, 0.08f}, 0.6f * stain + 0.35f * drip);
            // edge is 0 on a tile's first and last pixel alike. Edge 0 is pure grout, edge 1 still
            // about nine tenths grout and edge 2 pure glaze, so the line between neighbouring
            // tiles is some four pixels wide.
            const float grout = smoothstep(0.8f, 1.8f, edge);
            const Colour dirty = scaled(Colour{0.42f, 0.39f, 0.34f}, 0.7f + 0.3f * tile_noise(X / 4.0f, Y / 4.0f, 64, 879u));
            set_pixel(&image, x, y, mix(dirty, glaze, grout));
        }
    return image;
}

// ---- Rubble ---------------------------------------------------------------

// The nearest and second nearest of the stones' centres, one per cell of
// a cells x cells lattice that repeats over the picture.
struct StoneHit {
    float first, second;  // distances in pixels
    float dx, dy;         // from the nearest centre to the pixel
    int stone;
};

static StoneHit nearest_stone(float X, float Y, int cells, float cell)
{
    StoneHit hit = {1e9f, 1e9f, 0, 0, 0};
    const int cx = static_cast<int>(X / cell), cy = static_cast<int>(Y / cell);
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const int gx = cx + i, gy = cy + j;
            // The hash takes the wrapped cell but the position the unwrapped one: gx = -1 with 8
            // cells reads the stone of column 7 and places it left of the picture. The stone
            // number wraps too, so a stone crossing the edge keeps its colour on both sides.
            const int wx = (gx % cells + cells) % cells, wy = (gy % cells + cells) % cells;
            // Rows of stones squashed flat, the way a waller lays them.
            const float px = (static_cast<float>(gx) + 0.15f + 0.7f * hash_unit(wx, wy, 881u)) * cell;
            const float py = (static_cast<float>(gy) + 0.2f + 0.6f * hash_unit(wx, wy, 883u)) * cell;
            const float ddx = X - px, ddy = (Y - py) * 1.45f;
            const float d = std::sqrt(ddx * ddx + ddy * ddy);
            if (d < hit.first) {
                // The old nearest has to move to second before hit is overwritten.
                hit.second = hit.first;
                hit = {d, hit.second, ddx, ddy, wy * cells + wx};
            } else if (d < hit.second) {
                hit.second = d;
            }
        }
    return hit;
}

RgbImage draw_rubble_wall()
{
    const int size = 256, cells = 8;
    const float cell = static_cast<float>(size) / cells;
    const Colour tones[4] = {{0.5f, 0.48f, 0.44f}, {0.55f, 0.45f, 0.32f}, {0.4f, 0.42f, 0.44f}, {0.46f, 0.38f, 0.33f}};
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            const StoneHit hit = nearest_stone(X, Y, cells, cell);
            const float wobble = 2.0f * tile_noise(X / 5.0f, Y / 5.0f, 51, 885u);
            // Half the difference of the two distances is 0 midway between two centres and grows
            // inward: 10 and 16 give 3, before the wobble is taken off.
            const float edge = (hit.second - hit.first) * 0.5f - wobble;
            // Each stone rounded: lit from above left, shadowed toward its rim.
            const float radius = std::max(4.0f, hit.first + edge);
            // dx and dy are negative above and to the left of the centre, which makes lean
            // positive and the stone lighter there. The floor of 4 on radius keeps this division
            // away from zero.
            const float lean = -(hit.dx + hit.dy) / radius;
            const float round = 0.8f + 0.3f * lean;
            const float hollow = smoothstep(0.0f, 9.0f, edge);
            Colour stone = tones[hit.stone % 4];
            stone = scaled(stone, (0.8f + 0.4f * hash_unit(hit.stone, 1, 887u)) * round * (0.45f + 0.55f * hollow));
            const float grain = tile_fractal(X / 8.0f, Y / 8.0f, 32, 889u, 3);
            stone = scaled(stone, 0.75f + 0.5f * grain);
            const float mortar = smoothstep(1.5f, 3.5f, edge);
            const Colour joint = scaled(Colour{0.14f, 0.12f, 0.1f}, 0.6f + 0.6f * tile_noise(X / 3.0f, Y / 3.0f, 85, 891u));
            set_pixel(&image, x, y, mix(joint, stone, mortar));
        }
    return image;
}

// ---- Riveted iron ---------------------------------------------------------

RgbImage draw_riveted_iron()
{
    const int width = 64, height = 128;
    RgbImage image = make_rgb_image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float X = static_cast<float>(x), Y = static_cast<float>(y);
            // The 128 rows hold two plates of 64, so the seam and the six rivets appear once in
            // each.
            const float ty = std::fmod(Y, 64.0f);
            const float brushed = tile_noise(X / 2.0f, Y / 32.0f, 32, 893u);
            Colour iron = scaled(Colour{0.3f, 0.3f, 0.32f}, 0.75f + 0.35f * brushed);
            const float rust = smoothstep(0.58f, 0.78f, tile_fractal(X / 16.0f, Y / 16.0f, 4, 895u, 4));
            iron = mix(iron, Colour{0.42f, 0.2f, 0.08f}, 0.7f * rust);
            if (ty < 3.0f) iron = scaled(iron, 0.35f);  // the seam between plates
            for (float ry : {9.0f, 55.0f})
                for (float rx : {12.0f, 32.0f, 52.0f}) {
                    const float d = std::hypot(X - rx, ty - ry);
                    // Replaces the iron, rust included, rather than tinting it. ty - ry is
                    // negative above the rivet's centre, so the upper side is lighter: 3 pixels
                    // above gives a factor of about 0.80, 3 below about 0.54.
                    if (d < 3.5f) iron = scaled(Colour{0.5f, 0.48f, 0.45f}, 0.6f + 0.5f * (1.0f - d / 3.5f) - 0.15f * (ty - ry) / 3.5f);
                }
            set_pixel(&image, x, y, iron);
        }
    return image;
}
