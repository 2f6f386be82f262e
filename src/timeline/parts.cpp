#include "timeline/parts.h"

void part_init(int /*part*/) {}

Scene* part_scene(int /*part*/) { return nullptr; }

void part_update(int /*part*/, float /*local_time*/) {}
