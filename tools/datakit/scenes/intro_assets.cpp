// The intro's textures, and the scene packed with them.
#include "datakit/bmp_writer.h"
#include "datakit/scenes/intro_scene.h"
#include "datakit/scenes/scenes.h"
#include "datakit/textures/noise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

static void stop(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: %s\n", message.c_str());
    std::exit(1);
}

struct Colour {
    float r, g, b;
};

static void put(RgbImage* image, int x, int y, Colour c)
{
    unsigned char* p = &image->rgb[(static_cast<size_t>(y) * image->width + x) * 3];
    const float v[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(std::clamp(v[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    // Pure magenta is the see-through key; none of these pictures wants it.
    if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[1] = 1;
}

static float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise that repeats every `period` lattice cells, so the pictures
// tile without seams.
static float tile_noise(float x, float y, int period, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float sx = smooth(x - fx), sy = smooth(y - fy);
    auto at = [&](int i, int j) {
        return hash_unit(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of tile_noise over a picture of `cells` lattice cells, 0 to 1.
static float tile_fractal(float u, float v, int cells, uint32_t seed, int octaves)
{
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        const int period = cells << o;
        sum += weight * tile_noise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + o);
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// The projected picture: cold light through ice, veils of blue and cyan
// with a few bright seams and a faint violet in the dark; it repeats, as
// the camera slides it across the panels.
static RgbImage draw_projection()
{
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const float veil = tile_fractal(u, v, 4, 301u, 5);
            const float warp = tile_fractal(u, v, 3, 307u, 3);
            // Seams: where a second noise crosses the middle, bright and thin.
            const float seam_noise = tile_fractal(u + 0.15f * warp, v, 5, 313u, 4);
            const float seam = std::exp(-std::pow((seam_noise - 0.5f) / 0.025f, 2.0f));
            const float glow = std::pow(veil, 1.3f);
            // Curtains of green and cyan that turn violet where the second
            // noise runs high, over a deep blue night.
            const float hue = std::clamp((warp - 0.42f) * 6.0f, 0.0f, 1.0f);
            const Colour curtain = {0.25f + 0.55f * hue, 0.95f - 0.55f * hue, 0.7f + 0.2f * hue};
            Colour c = {0.14f + curtain.r * glow, 0.22f + curtain.g * glow, 0.5f + curtain.b * glow};
            c = {c.r + 0.55f * seam, c.g + 0.8f * seam, c.b + 0.9f * seam};
            const float violet = std::max(0.0f, 0.45f - veil) * 0.5f;
            c = {c.r + violet, c.g, c.b + violet * 0.6f};
            put(&image, x, y, c);
        }
    return image;
}

// Dark slate laid in thin courses of uneven height, rime in the joints
// and along each slab's upper edge, streaks of ice glaze running down; it
// repeats every SLATE texels both ways.
static const int SLATE = 128;

static Colour slate_texel(int x, int y)
{
    // Course heights (summing to SLATE) and slab lengths picked by hash.
    static const int heights[] = {9, 14, 7, 12, 17, 8, 11, 15, 10, 13, 12};
    int course = 0, bottom = 0;
    while (y >= bottom + heights[course]) bottom += heights[course++];
    const int in_course = y - bottom;
    const int offset = static_cast<int>(hash_unit(course, 0, 431u) * SLATE);
    const int along = (x + offset) % SLATE;
    // Slabs 16 to 48 texels long: cut points at multiples of 16 kept by hash.
    int slab_start = 0, slab = 0;
    for (int cut = 16; cut <= along; cut += 16)
        if (hash_unit(course, cut, 433u) > 0.45f) slab_start = cut, ++slab;
    const float u = (static_cast<float>(x) + 0.5f) / SLATE, v = (static_cast<float>(y) + 0.5f) / SLATE;
    const bool joint = in_course == 0 || along - slab_start == 0 || along == 0;
    // Layered grain: noise stretched along the courses.
    const float grain = tile_noise(u * 4.0f, v * 48.0f, 4, 437u) * 0.6f + tile_fractal(u, v, 8, 439u, 3) * 0.4f;
    const float tone = hash_unit(slab + course * 7, course, 443u);
    float g = 0.1f + 0.16f * grain + 0.07f * tone;
    Colour c = {g * 0.82f, g * 0.92f, g * 1.12f};
    // Rime on the slab's upper edge, thinning out downward.
    // (Picture rows run top down, as on the wall.)
    const float rime = std::max(0.0f, 1.0f - static_cast<float>(in_course - 1) / 3.0f) *
                       (0.5f + 0.5f * tile_noise(u * 32.0f, 0.5f, 32, 449u));
    // Glaze: narrow runs of ice down the face.
    const float glaze = std::pow(tile_noise(u * 32.0f, v * 2.0f, 32, 457u), 6.0f) * 1.6f;
    c = {c.r + 0.3f * rime + 0.22f * glaze, c.g + 0.36f * rime + 0.3f * glaze, c.b + 0.44f * rime + 0.38f * glaze};
    if (joint) {
        // Dark gaps, rimed here and there.
        const float frost = tile_noise(u * 16.0f, v * 16.0f, 16, 461u) > 0.55f ? 0.42f : 0.04f;
        c = {frost * 0.8f, frost * 0.9f, frost};
    }
    return c;
}

static RgbImage draw_stone()
{
    RgbImage image = make_rgb_image(SLATE, SLATE);
    for (int y = 0; y < SLATE; ++y)
        for (int x = 0; x < SLATE; ++x) put(&image, x, y, slate_texel(x, y));
    return image;
}

// Warm light over a surface, 0 to 1: full at the lamp's foot, falling off
// over `reach` hall units. (u, v) is a picture position with v running
// down the rows, the lamp's spot a texture position with v running up.
static float lamp_warmth(const LampSpot& lamp, float u, float v, float reach)
{
    const float dx = (u - lamp.u) * lamp.width, dy = (1.0f - v - lamp.v) * lamp.height;
    return std::exp(-(dx * dx + dy * dy) / (reach * reach));
}

static Colour warmed(Colour c, float w)
{
    return {c.r * (1.0f + 2.2f * w) + 0.3f * w, c.g * (1.0f + 0.5f * w) + 0.06f * w, c.b * (1.0f - 0.3f * w)};
}

// The patch of wall round the lamp: the same slate, warmed toward the lamp
// and back to plain slate at the patch's sides and top, where the repeating
// stone takes over.
static RgbImage draw_lamplit_stone()
{
    const LampSpot lamp = intro_lamp_on_wall();
    const int size = SLATE;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const float edge = std::min({u, 1.0f - u, v}) / 0.2f;
            const float w = lamp_warmth(lamp, u, v, 38.0f) * smooth(std::clamp(edge, 0.0f, 1.0f));
            put(&image, x, y, warmed(slate_texel(x % SLATE, y % SLATE), w));
        }
    return image;
}

// The floor, mapped once over it: frost over dark ground, fading to black
// toward the rim.
static RgbImage draw_floor()
{
    const LampSpot lamp = intro_lamp_on_floor();
    const int size = 256;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const float n = fractal_noise(u * 24.0f, v * 24.0f, 503u, 4);
            const float frost = std::pow(fractal_noise(u * 9.0f, v * 9.0f, 509u, 3), 2.0f);
            const float speck = hash_unit(x, y, 521u) > 0.985f ? 0.35f : 0.0f;
            const float rim = std::min({u, 1.0f - u, v, 1.0f - v}) / 0.18f;
            const float keep = smooth(std::clamp(rim, 0.0f, 1.0f));
            // The lamp's pool reaches the wall at the picture's far rim, so
            // the rim stays lit there.
            const float w = lamp_warmth(lamp, u, v, 45.0f);
            const float g = (0.12f + 0.18f * n + 0.45f * frost + speck) * std::max(keep, w);
            put(&image, x, y, warmed({g * 0.8f, g * 0.9f, g * 1.05f}, w));
        }
    return image;
}

// A soft puff for the additive smoke: black is nothing, a cloud glowing
// in the red of the light, fading to black at the edges.
static RgbImage draw_smoke()
{
    const int size = 64;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            const float edge = std::max(0.0f, 1.0f - r * r);
            const float n = fractal_noise(u * 3.0f + 5.0f, v * 3.0f + 5.0f, 601u, 4);
            const float g = std::pow(edge, 0.8f) * (1.1f + 1.4f * n);
            put(&image, x, y, {1.7f * g, 0.7f * g, 0.45f * g});
        }
    return image;
}

// The figure is made before the scenes; its size decides how much room the
// scene file may take.
static void figure_counts(const AssetSet* assets, int* vertices, int* faces)
{
    for (const PackedFile& file : assets->packed) {
        if (file.name != "wolfguy.mdl") continue;
        if (!model_counts(file.bytes, vertices, faces)) stop("wolfguy.mdl: not a model file");
        return;
    }
    stop("qor.3ds: wolfguy.mdl must be made first");
}

void make_intro_assets(AssetSet* assets)
{
    Scene3ds scene = build_intro_scene();
    int figure_vertices = 0, figure_faces = 0;
    figure_counts(assets, &figure_vertices, &figure_faces);
    std::string error;
    if (!intro_scene_fits(scene, figure_vertices, figure_faces, &error)) stop(error);
    if (!check_3ds(scene, &error)) stop("qor.3ds: " + error);
    assets->packed.push_back(PackedFile{"qor.3ds", write_3ds(scene)});
    assets->packed.push_back(PackedFile{"qor.bmp", encode_bmp_24(draw_projection())});
    assets->packed.push_back(PackedFile{"qor_stone.bmp", encode_bmp_24(draw_stone())});
    assets->packed.push_back(PackedFile{"qor_lamplit.bmp", encode_bmp_24(draw_lamplit_stone())});
    assets->packed.push_back(PackedFile{"qor_floor.bmp", encode_bmp_24(draw_floor())});
    assets->packed.push_back(PackedFile{"smoke.bmp", encode_bmp_24(draw_smoke())});
}
