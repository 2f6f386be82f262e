// Vertex lighting of the working copies, in scene space, once per render.
// Each lit vertex gets one value per channel, stored as brightness minus
// one: 0 shows the material colour, below 0 darkens, above 0 is over-bright.
// Lambert term for point lights, linear in angle for spotlights, a linear
// ramp between range_full and range_end, a base level per mesh; no clamping.
#pragma once

#include "scene/scene.h"

// What one light adds to a vertex at p with the unit normal n, before its
// colour: distance ramp x intensity x direction term; 0 when the light does
// not reach the vertex. A vertex without a normal (has_normal false) faces
// every light.
float light_strength(const Light* light, vec3 p, vec3 n, bool has_normal);
// Lights every vertex of every lit mesh by the lights of the scene's light
// list (a scene without a list has no lights for its meshes). The light
// list indexes lights; vertices are the working copies.
void light_meshes(const Scene* scene, Vertex* vertices, const Light* lights);
