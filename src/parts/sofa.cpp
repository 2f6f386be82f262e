#include "parts/sofa.h"

// Not built yet: no scene, its sections draw black.
void sofa_init() {}

Scene* sofa_scene() { return nullptr; }

void sofa_update(float /*t*/) {}
