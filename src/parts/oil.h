// The oil part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void oil_init();
Scene* oil_scene();
void oil_update(float t);
