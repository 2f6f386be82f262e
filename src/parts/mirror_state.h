// The mirror room's records and its state between frames, shared by the
// files of the part (set-up, figure and particles, surface, credits).
#pragma once

#include "parts/part_scene.h"
#include "scene/scene.h"

enum {
    MIRROR_MESHES = 42,
    MIRROR_VERTICES = 3346,
    MIRROR_FACES = 1872,
    MIRROR_LIGHTS = 264,
    MIRROR_OBJECT_KEYS = 40,
    MIRROR_CAMERA_KEYS = 17,

    MIRROR_GRID = 21,                            // vertices per row and column
    MIRROR_GRID_VERTICES = MIRROR_GRID * MIRROR_GRID,
    MIRROR_CELLS = MIRROR_GRID - 1,              // 20 x 20 cells, one shard each
    MIRROR_GRID_FACES = 2 * MIRROR_CELLS * MIRROR_CELLS,
    MIRROR_SHARD_VERTICES = 4 * MIRROR_CELLS * MIRROR_CELLS,
    MIRROR_HAND_VERTEX = 510,                    // the figure's raised hand

    FOUNTAIN_PARTICLES = 100,
    LIGHT_FOUNTAIN_A = 0,
    LIGHT_FOUNTAIN_B = 100,
    LIGHT_FILL = 200,
    LIGHT_ORANGE_A = 201,
    LIGHT_ORANGE_B = 202,
    LIGHT_LIGHTNING = 203,
    LIGHT_SPARKS = 204,
    SPARK_COUNT = 20,
    LIGHT_EMBERS = 224,
    EMBER_COUNT = 39,
    LIGHT_HAND = 263,
};

#define MIRROR_SCENE_FILE "mirrorscene.3ds"
#define MIRROR_FIGURE "messiah.mdl"
#define MIRROR_MESH "mirrorface"
#define MIRROR_TEXTURE "mirror.bmp"

struct MirrorPart : PartScene {
    // Per mirror vertex (21 r + c): ripple velocity; while shattering, per
    // cell (21 i + j) the shard's fall speed.
    float velocity[MIRROR_GRID_VERTICES];
    // The touch ripple: set while the figure passes frame 78, cleared once
    // it is past 79.
    flag latch;
    // One-way: the bulge has raised the glass; the glass has been rebuilt as
    // shards. Each has its own flag, so where frames fall (a frame can be
    // seconds long) cannot leave one step's latch set for the next.
    flag bulged;
    flag shattered;
    float figure_frame;

    float fountain_angle[2 * FOUNTAIN_PARTICLES];
    float fountain_radius[2 * FOUNTAIN_PARTICLES];  // fraction of the cone radius
    flag spark_active[SPARK_COUNT];
    float spark_age[SPARK_COUNT];
    float spark_angle[SPARK_COUNT];
    flag glow;  // embers shown
};

extern MirrorPart mirror;

// Set-up pieces.
// Stops the program when the loaded scene plus the mirror, the figure and
// the shards would not fit the part's arrays.
void check_mirror_capacity(const char* scene_name, const SceneCounts* counts, int model_vertices,
                           int model_faces);
void set_up_mirror_lights(Scene* scene);
// The 21 x 21 grid at the mesh's first vertex and faces, flat in z = 0.
void build_mirror_grid(Mesh* mesh, Vertex* vertices, int texture);
void set_up_room_lights(Scene* scene);

// Per-frame pieces, in the order of a frame.
void update_figure(float t);
void update_room_lights(Scene* scene, float d);
void update_fountains(Scene* scene, float d);
void update_sparks(Scene* scene, float d);
void update_embers(Scene* scene, float d);
void mirror_camera(Camera* camera, const Scene* scene, float t);

// Rules with no state of their own.
// 1 in n chance per frame for an event expected every `period` seconds at
// frame delta d; never below 1, so a long frame cannot divide by zero.
int chance_divisor(float period, float d);
// The angle in degrees, seen from position, between the mirror's left and
// right edge points.
float mirror_view_angle(vec3 position);
// Where the figure stands and what it plays at t; false after it is gone.
struct FigurePose {
    int first_frame;
    int last_frame;
    float rate;
    float angle;
    vec3 offset;
    bool lights_up;  // the embers start with this pose
};
bool figure_pose(float t, FigurePose* pose);
void fountain_colour(Light* light, float f, float radius);

// The mirror surface.
void ripple_step(Vertex* grid, float* velocity);
void mirror_texture_coordinates(Vertex* grid);
void shatter_mirror(Scene* scene, Mesh* mirror_mesh, float t);

// Credits.
int credit_picture(float t);  // 0..4
struct CreditQuad {
    float x1, y0, y1;
};
CreditQuad credit_quad(float t);
// The camera flash for the fade in and out of each four-second picture;
// keeps `current` in the middle second-pair.
float credit_flash(float t, float current);
