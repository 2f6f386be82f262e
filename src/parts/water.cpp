#include "parts/water.h"

// Not built yet: no scene, its sections draw black.
void water_init() {}

Scene* water_scene() { return nullptr; }

void water_update(float /*t*/) {}
