#include "parts/tunnel.h"

// Not built yet: no scene, its sections draw black.
void tunnel_init() {}

Scene* tunnel_scene() { return nullptr; }

void tunnel_update(float /*t*/) {}
