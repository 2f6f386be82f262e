// Textures drawn in code: soft round glows, flares with rays, a checker
// for the faces and a striped overlay.
#include "bench_scene.h"

#include "shell/preload.h"
#include "textures/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

constexpr int BENCH_TEXTURE_SIZE = 64;

// Both stay -1 until make_bench_textures has run. panel_look copies the ids into the faces, so a
// later change would not reach a scene already built.
static int panel_texture = -1;
static int overlay_texture = -1;

int bench_panel_texture() { return panel_texture; }
int bench_overlay_texture() { return overlay_texture; }

// shade(x, y) gives one texel's RGBA, x and y from -1 to 1.
template <typename Shade>
static int make_texture(const char* name, bool repeat, Shade shade)
{
    Texture texture = {};
    texture.width = texture.height = BENCH_TEXTURE_SIZE;
    // The buffer is not freed here: the copy stored in textures keeps pointing to it.
    texture.pixels = new uint8_t[BENCH_TEXTURE_SIZE * BENCH_TEXTURE_SIZE * 4];
    for (int y = 0; y < BENCH_TEXTURE_SIZE; ++y)
        for (int x = 0; x < BENCH_TEXTURE_SIZE; ++x) {
            // Samples texel centres: x = 0 gives -0.984 and x = 63 gives 0.984, so the picture is
            // symmetric about the middle.
            const float fx = (static_cast<float>(x) + 0.5f) / (static_cast<float>(BENCH_TEXTURE_SIZE) / 2.0f) - 1.0f;
            const float fy = (static_cast<float>(y) + 0.5f) / (static_cast<float>(BENCH_TEXTURE_SIZE) / 2.0f) - 1.0f;
            shade(fx, fy, texture.pixels + (y * BENCH_TEXTURE_SIZE + x) * 4);
        }
    texture.id = next_texture_id(name);
    textures[texture.id] = texture;
    upload_texture(&textures[texture.id], repeat);
    return texture.id;
}

// Clamps first, since converting a float outside the range of uint8_t is undefined. The fraction
// is cut off: 0.5 gives 127.
static uint8_t byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

static void glow_texel(float x, float y, uint8_t* out)
{
    // Reaches zero at distance 1, so the corners are black. Squaring makes the edge fade softly:
    // half way out gives 0.25, stored as 63.
    const float v = std::max(0.0f, 1.0f - std::sqrt(x * x + y * y));
    out[0] = out[1] = out[2] = byte(v * v);
    out[3] = 255;
}

static void flare_texel(float x, float y, uint8_t* out)
{
    const float r = std::sqrt(x * x + y * y);
    // A ray follows each axis and vanishes where the smaller coordinate reaches 1/8. At (0.5, 0)
    // the ray adds 0.5 to the core's 0.1. Just past r = 1 it turns slightly negative, which byte
    // clamps.
    const float rays = std::max(0.0f, 1.0f - 8.0f * std::min(std::fabs(x), std::fabs(y))) * (1.0f - r);
    const float v = std::max(0.0f, 0.6f - r) + rays;
    out[0] = out[1] = out[2] = out[3] = byte(v);
}

static void checker_texel(float x, float y, uint8_t* out)
{
    // Eight squares each way, light where the two square numbers add up to an odd sum. Eight is
    // even, so the pattern continues unbroken when the texture repeats.
    const bool light = (static_cast<int>((x + 1.0f) * 4.0f) + static_cast<int>((y + 1.0f) * 4.0f)) % 2;
    out[0] = light ? 230 : 90;
    out[1] = light ? 220 : 110;
    out[2] = light ? 200 : 140;
    out[3] = 255;
}

static void stripe_texel(float x, float, uint8_t* out)
{
    out[0] = out[1] = out[2] = byte(0.5f + 0.5f * std::sin(x * 12.0f));
    out[3] = 255;
}

void make_bench_textures()
{
    light_texture_base = texture_count;
    for (int i = 0; i < LIGHT_TEXTURE_COUNT; ++i) make_texture("glow", false, glow_texel);
    flare_texture_base = texture_count;
    for (int i = 0; i < FLARE_TEXTURE_COUNT; ++i) make_texture("flare", false, flare_texel);
    panel_texture = make_texture("checker", true, checker_texel);
    overlay_texture = make_texture("stripes", true, stripe_texel);
}
