// The water part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void water_init();
Scene* water_scene();
void water_update(float t);
