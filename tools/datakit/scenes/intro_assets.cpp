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

// Dark blue-grey stone blocks with thin frosted joints.
static RgbImage draw_stone()
{
    const int size = 128;
    RgbImage image = make_rgb_image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const int row = y / 32;
            const int shifted = (x + (row % 2) * 32) % size;
            const bool joint = (y % 32) < 2 || (shifted % 64) < 2;
            const float grain = tile_fractal(u, v, 8, 401u, 4);
            const float block = hash_unit(shifted / 64, row, 409u);
            float g = 0.26f + 0.3f * grain + 0.12f * block;
            Colour c = {g * 0.86f, g * 0.9f, g};
            if (joint) c = {0.08f, 0.09f, 0.11f};
            put(&image, x, y, c);
        }
    return image;
}

// The floor, mapped once over it: frost over dark ground, fading to black
// toward the rim.
static RgbImage draw_floor()
{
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
            const float g = (0.12f + 0.18f * n + 0.45f * frost + speck) * keep;
            put(&image, x, y, {g * 0.8f, g * 0.9f, g * 1.05f});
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
            const float edge = std::max(0.0f, 1.0f - r);
            const float n = fractal_noise(u * 3.0f + 5.0f, v * 3.0f + 5.0f, 601u, 4);
            const float g = std::pow(edge, 1.2f) * (0.9f + 1.2f * n);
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
    assets->packed.push_back(PackedFile{"qor_floor.bmp", encode_bmp_24(draw_floor())});
    assets->packed.push_back(PackedFile{"smoke.bmp", encode_bmp_24(draw_smoke())});
}
