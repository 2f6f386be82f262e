// The gang part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void gang_init();
Scene* gang_scene();
void gang_update(float t);
