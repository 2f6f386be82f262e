// The spider part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void spider_init();
Scene* spider_scene();
void spider_update(float t);
