// The endscreen part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void endscreen_init();
Scene* endscreen_scene();
void endscreen_update(float t);
