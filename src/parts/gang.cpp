#include "parts/gang.h"

// Not built yet: no scene, its sections draw black.
void gang_init() {}

Scene* gang_scene() { return nullptr; }

void gang_update(float /*t*/) {}
