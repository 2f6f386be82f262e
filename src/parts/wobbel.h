// The wobbel part: a glossy torus that morphs between two shapes under a
// circling, flashing light that sheds falling sparks, with other objects
// tumbling about a wandering axis. Set-up once at start-up, then one update
// per frame before its scene is rendered with the scale-only view.
#pragma once

struct Scene;
struct Light;
struct Mesh;
struct Vertex;

enum {
    WOBBEL_VERTICES = 5177,
    WOBBEL_FACES = 8272,
    WOBBEL_MESHES = 12,
    WOBBEL_LIGHTS = 41,        // the main light and 40 sparks
    WOBBEL_OBJECT_KEYS = 12,
    WOBBEL_CAMERA_KEYS = 1,
};

void wobbel_init();
Scene* wobbel_scene();
void wobbel_update(float t);

// The rules of one frame, on plain records.

// How many frames apart the flashes are for the frame time d: about two a
// second at any frame rate, and every frame once frames are half a second
// or longer.
int wobbel_flash_divisor(float d);
// Sparks 1 .. count - 1 age by d and fall; one whose life runs out starts
// again at the main light (lights[0]) in the same frame.
void wobbel_move_sparks(Light* lights, int count, float d);
// The torus's vertices := k * first + (1 - k) * second, vertex by vertex.
void wobbel_blend_shapes(const Mesh* torus, Vertex* vertices, const Vertex* first, const Vertex* second, float k);
// The torus's environment look: texture coordinates and brightness from
// the direction of each normal towards the viewer.
void wobbel_shade_torus(const Mesh* torus, Vertex* vertices);
