// The oil part: set-up once at start-up, then one update per frame before
// its scene is rendered.
//
// The figure walks into the hall and stops beside the oil pool; fragments
// fall from the ceiling and splash into it; the figure loses its head, and
// motes rise from the pool, climb the walls and gather into a ball of red
// and dark flares that finally rises.
#pragma once

struct Scene;
struct Mesh;
struct Vertex;

enum {
    OIL_MAX_VERTICES = 2055,
    OIL_MAX_FACES = 3166,
    OIL_MAX_MESHES = 26,
    OIL_MAX_LIGHTS = 521,
    OIL_MAX_KEYS = 24,
    OIL_MAX_CAMERA_KEYS = 15,

    OIL_MOTES = 400,          // lights 1 .. 400
    OIL_FIRST_BALL_LIGHT = 401,
    OIL_BALL_LIGHTS = 80,
    OIL_EMBERS = 39,          // lights 481 .. 519, then the hand light
    OIL_MAX_GATHERED = 60,

    OIL_GRID = 20,            // surface vertices per side
    OIL_FRAGMENTS = 5,
    OIL_HAND_VERTEX = 510,    // of the figure, mesh-relative
};

// The part's own state between frames.
struct OilState {
    int mote_limit;           // motes 1 .. mote_limit are shown
    int gathered;             // motes that reached the top of their climb
    float ball_height;
    float ripple_velocity[OIL_GRID * OIL_GRID];
    int figure_mesh;
    int surface_mesh;
    int fragment_mesh[OIL_FRAGMENTS];
    int ember_light;          // first ember; the hand light follows the embers
};

extern OilState oil_state;

void oil_init();
Scene* oil_scene();
void oil_update(float t);

// The rules of one frame, exposed for the tests.
int oil_mote_limit(int limit, float t);
// True for a fragment pivot inside the band just under the surface where
// a falling fragment pushes its splash cell down.
bool oil_in_splash_band(float pivot_y);
// Lights 401 .. 480: the ball's red flares and its dark ones for a gathered
// count, at the orbit of time t around (0, height, 0).
void oil_set_ball_flares(Scene* scene, int gathered, float height, float t);
// Head vertices of the figure mesh: lifted and thrown for t in [20, 21),
// sunk out of sight from 21 on.
void oil_move_head(const Mesh* figure, Vertex* vertices, float t);
// One damped ripple step over the inner cells of the surface grid.
void oil_ripple_step(const Mesh* surface, Vertex* vertices, float* velocity);
