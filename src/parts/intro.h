// The intro part: a dark, cold place where the wolfguy figure stands still
// while the light fades up and turns red; four surfaces carry a picture
// projected from the camera, and smoke rises near the end. Set-up once at
// start-up, then one update per frame before its scene is rendered.
#pragma once

struct Scene;
struct SceneCounts;
struct Camera;
struct Light;
struct Mesh;
struct Vertex;

enum {
    INTRO_VERTICES = 1803,
    INTRO_FACES = 1448,
    INTRO_MESHES = 18,
    INTRO_LIGHTS = 1,
    INTRO_OBJECT_KEYS = 16,
    INTRO_CAMERA_KEYS = 6,
    INTRO_SMOKE_QUADS = 8,
    INTRO_SMOKE_VERTICES = 4 * INTRO_SMOKE_QUADS,
    INTRO_SMOKE_FACES = 2 * INTRO_SMOKE_QUADS,
};

void intro_init();
Scene* intro_scene();
void intro_update(float t);

// The rules of one frame, on plain records.

// Stops through fatal_error when the loaded scene plus the figure (of
// model_vertices and model_faces) and the smoke would not fit the arrays.
void intro_check_capacity(const char* scene_name, const SceneCounts* counts, int model_vertices,
                          int model_faces);
// The fixed brightness of a projection surface: black behind z = -5, 80 %
// in front of it.
void intro_shade_surface(const Mesh* mesh, Vertex* vertices);
// Fades the light up from black to white over 8 s, then turns it reddish
// between 10 and 12 s; at other times it keeps what it had.
void intro_set_light(Light* light, float t);
// The end-of-frame overlay: in from black over 8 s, out to black from 21 s.
float intro_flash(float t);
// The eight smoke quads' corners at time t (after 18 s).
void intro_place_smoke(const Mesh* smoke, Vertex* vertices, float t);
// The smoke faces' opacity: rising until 18.4 s, falling from 19 s, held
// in between (0.4 when the smoke first appears there).
void intro_set_smoke_alpha(Mesh* smoke, float t, bool first_shown);
// The picture projected from the camera onto one surface.
void intro_project_surface(const Mesh* mesh, Vertex* vertices, const Camera* camera);
