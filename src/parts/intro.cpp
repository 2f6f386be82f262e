#include "parts/intro.h"

// Not built yet: no scene, its sections draw black.
void intro_init() {}

Scene* intro_scene() { return nullptr; }

void intro_update(float /*t*/) {}
