#include "parts/endscreen.h"

// Not built yet: no scene, its sections draw black.
void endscreen_init() {}

Scene* endscreen_scene() { return nullptr; }

void endscreen_update(float /*t*/) {}
