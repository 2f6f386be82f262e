#include "parts/night.h"

// Not built yet: no scene, its sections draw black.
void night_init() {}

Scene* night_scene() { return nullptr; }

void night_update(float /*t*/) {}
