// The water part: a rippling drop in front of a waving sheet, four hundred
// particles spiralling around it. Drawn in camera space (the viewer at the
// origin looking along +z, the drop 200 units ahead) over whatever the
// screen holds. Set-up once at start-up, then one update per frame before
// its scene is rendered.
#pragma once

#include "scene/scene.h"

// The records the part allocates; water.3ds must fit them.
enum {
    WATER_VERTICES = 1913,
    WATER_FACES = 3528,
    WATER_MESHES = 2,
    WATER_LIGHTS = 400,
    WATER_OBJECT_KEYS = 2,
    WATER_CAMERA_KEYS = 1,
    WATER_PARTICLES = 400,
};

#define WATER_SCENE_FILE "water.3ds"

void water_init();
Scene* water_scene();
void water_update(float t);

// The distance from the drop's centre of the surface point in the rest
// direction (dx, dy, dz) at time t: 80 plus a ripple limited to -20 .. 15
// before a fine term of at most 0.2 either way.
float water_drop_radius(vec3 rest, float t);
// The lighting value of a drop vertex with this normal (any length): 1.3
// where it faces the viewer, falling to -0.7 toward the rim.
float water_drop_light(vec3 normal);
// Where particle i flies at time t.
vec3 water_particle_position(int i, float t);
