// The intro part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void intro_init();
Scene* intro_scene();
void intro_update(float t);
