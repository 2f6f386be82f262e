// The two backends behind the drawing layer's front end: one small scene
// with every kind of call the engine makes (uploads, fog, the texture
// modes, a copy of the frame drawn back, stencil marks, read-backs) comes
// out the same from the fixed-function and the shader backend.
#include "draw/draw.h"
#include "draw/draw_backend.h"
#include "platform/gl_window.h"

#include "support/display.h"
#include "support/draw_contexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int SW = 80, SH = 64;
// Texture ids; they must differ, or the frame copy would overwrite the uploaded picture.
const int COPY = 3, PICTURE = 5;

// What one backend left in the frame, row by row. An empty rgb means that no context could be
// opened.
struct SceneReads {
    std::vector<unsigned char> rgb;
    std::vector<float> depth;
    std::vector<unsigned char> stencil;
};

std::vector<uint8_t> picture_texels()
{
    std::vector<uint8_t> t;
    for (int i = 0; i < 64; ++i) {
        // Stays within a byte: i runs to 63, so v runs to 252 and the second channel from 255 down
        // to 3. Alpha alternates between 120 and 255, which lets a mistake in alpha handling show.
        const uint8_t v = static_cast<uint8_t>(i * 4);
        t.insert(t.end(), {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(i % 3 * 100),
                           static_cast<uint8_t>(i % 2 ? 255 : 120)});
    }
    return t;
}

void perspective()
{
    // Column by column, as OpenGL takes it: near plane 0.1, far plane 10.1. The model-view moves
    // everything 1.5 away, so the floor's z of 1 and -5 lie 0.5 and 6.5 in front of the eye.
    const float projection[16] = {1.5f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, -1.02f, -1, 0, 0, -0.202f, 0};
    const float modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -1.5f, 1};
    draw_set_projection(projection);
    draw_set_modelview(modelview);
}

void flat_view()
{
    float m[16];
    // One unit per pixel with the origin at the lower left, so the coordinates that follow are
    // pixel positions.
    draw_ortho(m, 0, SW, 0, SH, -1, 1);
    draw_set_projection(m);
    draw_identity(m);
    draw_set_modelview(m);
}

void draw_scene()
{
    draw_set_viewport(0, 0, SW, SH);
    // Both runs start from the same state, whatever the run before left set.
    draw_reset_state();
    draw_clear(DRAW_COLOUR_BUFFER | DRAW_DEPTH_BUFFER | DRAW_STENCIL_BUFFER, 0.2f, 0.25f, 0.3f);
    const std::vector<uint8_t> texels = picture_texels();
    draw_upload_texture(PICTURE, 8, 8, texels.data(), DRAW_REPEAT);
    perspective();
    // A fogged floor leaning away, its texture repeated, stencil 1 under it.
    draw_set_fog(true);
    draw_set_fog_density(0.35f);
    const float fog[4] = {0.7f, 0.6f, 0.5f, 1.0f};
    draw_set_fog_colour(fog);
    draw_set_stencil_test(true);
    // The test always passes and replace writes the reference, so the floor's drawn pixels become
    // 1 in the stencil.
    draw_set_stencil_function(DRAW_ALWAYS, 1, 0xff);
    draw_set_stencil_action(DRAW_STENCIL_REPLACE);
    draw_bind_texture(PICTURE);
    const DrawVertex floor[4] = {{-1.2f, -0.8f, 1.0f, 1.6f, 0.9f, -0.3f, 1.0f, 0, 0},
                                 {1.2f, -0.8f, 1.0f, 0.3f, 1.0f, 0.6f, 0.7f, 3, 0},
                                 {1.4f, 0.8f, -5.0f, 1.0f, 0.4f, 1.0f, 1.0f, 3, 3},
                                 {-1.4f, 0.8f, -5.0f, 0.6f, 0.8f, 0.2f, 0.9f, 0, 3}};
    draw_quad(floor);
    draw_set_fog(false);
    // Where the floor is, an additive triangle in the blend environment.
    draw_set_stencil_function(DRAW_EQUAL, 1, 0xff);
    // Keep leaves the marks as the floor made them, so the stencil read at the end still shows the
    // floor alone.
    draw_set_stencil_action(DRAW_STENCIL_KEEP);
    draw_set_texture_mode(DRAW_TEXTURE_BLEND);
    const float environment[4] = {1.0f, 0.2f, 0.1f, 1.0f};
    draw_set_texture_colour(environment);
    draw_set_blend_factors(DRAW_SRC_ALPHA, DRAW_ONE);
    // Depth can no longer reject a pixel, which leaves the stencil to decide where the triangle
    // shows.
    draw_set_depth_function(DRAW_ALWAYS);
    const DrawVertex tri[3] = {{-0.9f, -0.5f, 0.2f, 0.5f, 0.5f, 0.5f, 0.8f, 0, 0},
                               {0.8f, -0.3f, -1.0f, 0.2f, 0.9f, 0.4f, 0.8f, 1, 0},
                               {0.0f, 0.9f, -2.0f, 0.9f, 0.1f, 0.7f, 0.8f, 0.5f, 1}};
    draw_vertices(DRAW_TRIANGLES, tri, 3);
    // A copy of the lower left drawn back top right, replacing.
    draw_set_stencil_test(false);
    draw_set_blend_factors(DRAW_SRC_ALPHA, DRAW_ONE_MINUS_SRC_ALPHA);
    draw_copy_frame_to_texture(COPY, 0, 0, 32, 32);
    draw_texture_wrap(COPY, DRAW_CLAMP);
    draw_texture_filters(COPY, DRAW_NEAREST, DRAW_NEAREST);
    flat_view();
    draw_set_texture_mode(DRAW_TEXTURE_REPLACE);
    draw_bind_texture(COPY);
    // The target runs from (46, 30) to (78, 62), 32 by 32 pixels like the copied area. With
    // nearest filtering each texel lands on one pixel, so no smoothing can hide a shifted copy.
    const float xy[4] = {SW - 34, SH - 34, SW - 2, SH - 2}, uv[4] = {0, 0, 1, 1}, half[4] = {1, 1, 1, 0.5f};
    draw_rectangle(xy, 0.0f, uv, half);
    // Untextured lines over it all.
    draw_set_texturing(false);
    const DrawVertex lines[4] = {{2, 2, 0, 1, 1, 0, 1, 0, 0}, {SW - 3, SH / 2, 0, 0, 1, 1, 1, 0, 0},
                                 {4, SH - 5, 0, 1.4f, 0.2f, 0.2f, 1, 0, 0}, {SW / 2, 3, 0, 1, 0.2f, 0.9f, 1, 0, 0}};
    draw_vertices(DRAW_LINES, lines, 4);
}

SceneReads draw_with(bool es2, std::string* reason)
{
    SceneReads reads;
    if (!open_draw_context(es2, SW, SH, reason)) return reads;
    // Chosen once the context is open, because the backend's OpenGL calls need a current one.
    draw_use_backend(es2 ? &gles2_backend : &gl11_backend);
    draw_scene();
    reads.rgb.resize(SW * SH * 3);
    draw_read_colour(0, 0, SW, SH, reads.rgb.data());
    reads.depth.resize(SW * SH);
    draw_read_depth(0, 0, SW, SH, reads.depth.data());
    reads.stencil.resize(SW * SH);
    draw_read_stencil(0, 0, SW, SH, reads.stencil.data());
    // Closed only after the three read-backs, which need the context; the usual backend is then
    // put back for whatever runs next.
    platform_close_window();
    draw_use_backend(draw_chosen_backend());
    return reads;
}

TEST(DrawBackends, ShaderBackendDrawsAndReadsAsFixedFunction)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    std::string reason;
    const SceneReads fixed = draw_with(false, &reason);
    ASSERT_FALSE(fixed.rgb.empty()) << reason;
    const SceneReads shaded = draw_with(true, &reason);
    ASSERT_FALSE(shaded.rgb.empty()) << reason;
    long total = 0;
    int worst = 0, off = 0;
    for (size_t i = 0; i < fixed.rgb.size(); ++i) {
        const int d = std::abs(fixed.rgb[i] - shaded.rgb[i]);
        total += d;
        worst = std::max(worst, d);
        // Two steps of 255 are allowed for rounding; a single channel beyond that fails the test.
        // The worst and mean differences only help to explain a failure.
        off += d > 2;
    }
    EXPECT_LE(off, 0) << "channels more than 2 apart; worst " << worst << ", mean "
                      << static_cast<double>(total) / static_cast<double>(fixed.rgb.size());
    int marked = 0;
    for (size_t i = 0; i < fixed.stencil.size(); ++i) {
        // The floor writes 1, so the sum serves as a count of marked pixels. It must pass 640 of
        // the 5120, or two nearly empty stencils could agree and prove little.
        marked += fixed.stencil[i];
        ASSERT_EQ(fixed.stencil[i], shaded.stencil[i]) << "pixel " << i;
        // Eight steps of a 24-bit depth buffer, about 0.0000005.
        ASSERT_NEAR(fixed.depth[i], shaded.depth[i], 8.0 / 16777215.0) << "pixel " << i;
    }
    EXPECT_GT(marked, SW * SH / 8) << "the floor should mark a good part of the stencil";
}

}  // namespace
