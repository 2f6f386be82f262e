#include "parts/oil.h"

// Not built yet: no scene, its sections draw black.
void oil_init() {}

Scene* oil_scene() { return nullptr; }

void oil_update(float /*t*/) {}
