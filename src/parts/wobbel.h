// The wobbel part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void wobbel_init();
Scene* wobbel_scene();
void wobbel_update(float t);
