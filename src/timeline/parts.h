// The twelve demo parts, numbered 1 to 12 in load order. Each offers
// <name>_init, <name>_scene and <name>_update; a part that is not built yet
// has no scene, and its sections draw black.
#pragma once

struct Scene;

enum { PART_COUNT = 12 };

struct DemoPart {
    const char* name;
    void (*init)();
    Scene* (*scene)();
    void (*update)(float local_time);
};

// Part n is row n - 1.
extern const DemoPart demo_parts[PART_COUNT];

// Outside 1 to PART_COUNT these do nothing and there is no scene.
void part_init(int part);
Scene* part_scene(int part);
void part_update(int part, float local_time);
