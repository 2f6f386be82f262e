// The benchmark's fixed scene, built in code: nine keyed panels of 480
// faces, one per way of drawing a face, six glowing lights of which four
// light the panels, and a hundred flare sprites; with its own textures.
#pragma once

#include "scene/scene.h"

#include <vector>

struct BenchScene {
    std::vector<Mesh> meshes;
    std::vector<Face> faces;
    std::vector<Vertex> vertices;
    std::vector<ObjectKey> keys;
    std::vector<Light> lights;
    Camera camera;
    Scene scene;
};

enum {
    BENCH_GLOWING_LIGHTS = 6,
    BENCH_FLARE_SPRITES = 100,
    BENCH_PANELS = 9,
};

// Seconds of key animation the scene has.
constexpr float BENCH_SCENE_LENGTH = 4.0f;

// The glow and flare sets under light_texture_base and flare_texture_base,
// and the panels' two textures; needs the OpenGL context.
void make_bench_textures();
// The panels' textures, made by make_bench_textures.
int bench_panel_texture();
int bench_overlay_texture();
// Fills the records; make_bench_textures comes first.
void build_bench_scene(BenchScene* bench);
