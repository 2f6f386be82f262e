// The greez part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void greez_init();
Scene* greez_scene();
void greez_update(float t);
