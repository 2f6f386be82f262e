#include "parts/spider.h"

// Not built yet: no scene, its sections draw black.
void spider_init() {}

Scene* spider_scene() { return nullptr; }

void spider_update(float /*t*/) {}
