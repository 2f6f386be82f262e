// The night part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void night_init();
Scene* night_scene();
void night_update(float t);
