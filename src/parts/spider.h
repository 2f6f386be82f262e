// The spider part: ten translucent spiders crawl and spin over a bright
// backdrop, coming out of white and going back into it. The scene is built
// in code and drawn in the renderer's scale-only view. Set-up once at
// start-up, then one update per frame before its scene is rendered.
#pragma once

struct Scene;
struct Camera;
struct Vertex;

enum {
    SPIDER_COUNT = 10,
    SPIDER_VERTICES = 44,
    SPIDER_FACES = 22,
    SPIDER_MESHES = 2,
};

void spider_init();
Scene* spider_scene();
void spider_update(float t);

// The rules of one frame, on plain records.

// Corners 4i .. 4i + 3 of every spider quad i at time t.
void spider_place_quads(Vertex* vertices, float t);
// The end-of-frame overlay: out of white in the first second, back into
// white after 14 s.
float spider_flash(float t);
