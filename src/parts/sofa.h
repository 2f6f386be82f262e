// The sofa part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void sofa_init();
Scene* sofa_scene();
void sofa_update(float t);
