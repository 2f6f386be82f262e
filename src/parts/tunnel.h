// The tunnel part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void tunnel_init();
Scene* tunnel_scene();
void tunnel_update(float t);
