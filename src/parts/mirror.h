// The mirror part: set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

struct Scene;

void mirror_init();
Scene* mirror_scene();
void mirror_update(float t);
// The mirror's own surface (ripple, bulge, shattering), after the capture.
void mirror_surface_update(float t);
// The credit pictures over the full-size render, while t < 20.
void credits_draw(float t);
