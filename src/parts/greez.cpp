#include "parts/greez.h"

// Not built yet: no scene, its sections draw black.
void greez_init() {}

Scene* greez_scene() { return nullptr; }

void greez_update(float /*t*/) {}
