#include "parts/wobbel.h"

// Not built yet: no scene, its sections draw black.
void wobbel_init() {}

Scene* wobbel_scene() { return nullptr; }

void wobbel_update(float /*t*/) {}
