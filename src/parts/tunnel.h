// The tunnel part: set-up once at start-up, then one update per frame before
// its scene is rendered (in its own section and under the water part).
//
// The camera flies through a rock tunnel under a star sky while a swarm of
// red and dark flares runs ahead of it along the file's one object path,
// lightning flickers in the first 22 seconds and the clouds drift.
#pragma once

struct Scene;
struct Camera;
struct ObjectKey;

enum {
    TUNNEL_MAX_VERTICES = 1414,
    TUNNEL_MAX_FACES = 2426,
    TUNNEL_MAX_MESHES = 4,
    TUNNEL_MAX_LIGHTS = 82,
    TUNNEL_MAX_KEYS = 107,
    TUNNEL_MAX_CAMERA_KEYS = 11,

    TUNNEL_FILE_LIGHTS = 2,
    TUNNEL_RED_FLARES = 20,
    TUNNEL_SWARM = 79,        // red flares, then dark ones
    TUNNEL_ADDED_LIGHTS = 80, // the swarm and the red light at its centre
};

void tunnel_init();
Scene* tunnel_scene();
void tunnel_update(float t);

// The rules of one frame, exposed for the tests.
//
// Whether the lightning flashes this frame for a random number r, with
// frames of frame_delta seconds: on average once in 0.3 seconds.
bool tunnel_lightning(int r, float frame_delta, float t);
// The camera's field of view at t, or the one it had when t says to keep it.
float tunnel_zoom(float fov, float t);
// The swarm's centre at t: the object keys at frame t * fps, linearly
// between the two around it, in the renderer's axes.
struct vec3 tunnel_path_point(const ObjectKey* keys, int key_count, float fps, float t);
// Flare i of the swarm around centre p at t.
struct vec3 tunnel_swarm_position(struct vec3 p, int i, float t);
