#include "parts/mirror.h"

// Not built yet: no scene, its sections draw black.
void mirror_init() {}

Scene* mirror_scene() { return nullptr; }

void mirror_update(float /*t*/) {}

void mirror_surface_update(float /*t*/) {}

void credits_draw(float /*t*/) {}
