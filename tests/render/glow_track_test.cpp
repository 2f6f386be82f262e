// The glow stage follows its probes' depth on the processor after one
// read-back; the pictures, the depth buffer and so the flares' visibilities
// must be exactly those of reading the probes back before and after every
// glow. Scenes of many lights are drawn both ways over the same geometry.
#include "draw/draw.h"
#include "render/camera_view.h"
#include "render/glow_depth.h"
#include "render/glow_pass.h"
#include "render/glows.h"

#include "gl_checks.h"
#include "shell/preload.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Random {
    uint32_t state;
    float next(float low, float high)
    {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / 16777216.0f;
    }
};

void upload_sprite_textures()
{
    light_texture_base = 0;
    flare_texture_base = LIGHT_TEXTURE_COUNT;
    const unsigned char grey[4][3] = {{90, 90, 90}, {90, 90, 90}, {90, 90, 90}, {90, 90, 90}};
    const int count = static_cast<int>(LIGHT_TEXTURE_COUNT) + static_cast<int>(GLOW_FLARE_TEXTURES) + 1;
    for (int name = 0; name < count; ++name) make_test_texture(name, grey);
}

// Walls at several depths, some tilted, so that probes meet every case.
void draw_geometry()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.2f, 0.2f, 0.3f, 1.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(-0.6f, -0.5f, -0.4f), glVertex3f(0.1f, -0.45f, -0.9f), glVertex3f(-0.2f, 0.4f, -0.3f);
    glVertex3f(0.0f, 0.0f, -0.5f), glVertex3f(0.7f, -0.2f, -0.5f), glVertex3f(0.5f, 0.5f, -0.5f);
    glVertex3f(-0.9f, 0.1f, -0.8f), glVertex3f(-0.3f, 0.2f, -0.2f), glVertex3f(-0.7f, 0.7f, -0.6f);
    glEnd();
    glEnable(GL_TEXTURE_2D);
}

std::vector<Light> random_lights(Random* random, int count)
{
    std::vector<Light> lights;
    for (int i = 0; i < count; ++i) {
        Light light;
        init_light(&light);
        const float z = random->next(-1.2f, 0.05f);  // some beyond the far plane, some behind the eye
        light.position = {random->next(-0.8f, 0.8f) * -z, random->next(-0.6f, 0.6f) * -z, z};
        light.glow_size = random->next(0.0f, 1.0f) < 0.3f ? random->next(0.0001f, 0.003f) : random->next(0.003f, 0.08f);
        light.color[0] = random->next(0.0f, 1.0f), light.color[1] = random->next(0.0f, 1.0f);
        light.color[2] = random->next(0.0f, 1.0f);
        light.intensity = random->next(0.0f, 1.0f) < 0.1f ? -1.0f : 1.0f;
        light.flare_strength = random->next(0.0f, 1.0f) < 0.4f ? 0.0f : random->next(-0.5f, 2.5f);
        light.flare_texture = static_cast<int>(random->next(0.0f, 8.99f));
        light.glare = random->next(0.0f, 1.0f) < 0.2f;
        lights.push_back(light);
        if (i % 7 == 3) lights.push_back(light);  // a twin at exactly the same place
    }
    return lights;
}

struct Drawn {
    std::vector<unsigned char> colour;
    std::vector<float> depth;
    long long readbacks;
};

Drawn draw_both_ways(std::vector<Light> lights, GlowProbeMode mode, bool stencil)
{
    glow_probe_mode = mode;
    draw_geometry();
    if (stencil) {  // the lower left quarter may not be drawn into
        draw_set_stencil_test(true);
        draw_clear(DRAW_STENCIL_BUFFER, 0.0f, 0.0f, 0.0f);
        draw_set_scissor_test(true);
        draw_set_scissor_box(0, 0, 320, 240);
        draw_apply_state();
        glClearStencil(1);
        glClear(GL_STENCIL_BUFFER_BIT);
        glClearStencil(0);
        draw_set_scissor_test(false);
        draw_set_stencil_function(DRAW_NOTEQUAL, 1, 1);
        draw_set_stencil_action(DRAW_STENCIL_KEEP);
    }
    Camera camera;
    init_camera(&camera);
    camera.fov = 70.0f;
    float m[16];
    build_projection(m, camera.fov, 640, 480);
    const long long readbacks = depth_readbacks;
    push_projection(m, 640, 480);
    draw_light_glows(nullptr, lights.data(), static_cast<int>(lights.size()), &camera, m);
    pop_projection();
    draw_set_stencil_test(false);
    draw_apply_state();
    Drawn drawn = {read_back_buffer(0, 0, 640, 480), std::vector<float>(640 * 480), depth_readbacks - readbacks};
    glReadPixels(0, 0, 640, 480, GL_DEPTH_COMPONENT, GL_FLOAT, drawn.depth.data());
    glow_probe_mode = GLOW_PROBES_TRACKED;
    return drawn;
}

TEST(GlowTrack, PicturesAndDepthAreThoseOfReadingEveryProbe)
{
    REQUIRE_GL(640, 480);
    upload_sprite_textures();
    long long tracked_reads = 0, read_reads = 0;
    for (int round = 0; round < 24; ++round) {
        Random random = {static_cast<uint32_t>(round * 7919 + 1)};
        std::vector<Light> lights = random_lights(&random, 20 + 15 * round);
        const bool stencil = round % 4 == 3;
        Drawn tracked = draw_both_ways(lights, GLOW_PROBES_TRACKED, stencil);
        Drawn read = draw_both_ways(lights, GLOW_PROBES_READ, stencil);
        ASSERT_EQ(tracked.colour, read.colour) << "round " << round;
        ASSERT_EQ(tracked.depth, read.depth) << "round " << round;
        tracked_reads += tracked.readbacks;
        read_reads += read.readbacks;
    }
    // The track must carry most frames, or it saves nothing.
    EXPECT_LT(tracked_reads * 10, read_reads) << tracked_reads << " against " << read_reads;
    std::printf("read-backs: %lld tracked against %lld read\n", tracked_reads, read_reads);
}

}  // namespace
