// The faces of a render: two passes over every mesh's faces, a software
// back-face test, and draw_face with its blend modes, wire frame, highlight,
// overlay pass and additive light pass. The corners are the working copies
// in view units, lit. OpenGL's own culling and lighting are never used.
#pragma once

#include "scene/scene.h"

// Face flags. The low two bits pick the blend mode (0 and 3 normal).
enum {
    FACE_BLEND_MODE = 0x03,
    FACE_ADDITIVE = 0x01,
    FACE_SUBTRACTIVE = 0x02,
    FACE_WIRE = 0x04,
    FACE_FOG = 0x08,          // in the scene's face_flags: fog on
    FACE_LIGHT_PASS = 0x10,   // the highlight as an additive pass, not a texture blend
};

// Triangle passes of the current render: each filled triangle, overlay pass
// and light pass counts one; wire frames count nothing.
extern int face_counter;
// Every face drawn since the program started, for benchmarks.
extern long long faces_drawn_total;
// Primitives handed to OpenGL by the faces, glows and flares since the
// program started: each glBegin, of a batched run or of a single face.
extern long long draws_total;

// True for a face turned toward the eye at the origin: corners clockwise as
// seen from it. Degenerate faces and faces through the eye fail.
bool faces_camera(vec3 p0, vec3 p1, vec3 p2);
// The texture-blend highlight of one channel from its three corner values:
// the mean of their positive parts, at most 1.
float highlight_level(float a, float b, float c);

// How faces reach OpenGL: collected into vertex arrays and drawn in runs
// of the same state (the default), or one immediate-mode primitive per face
// and pass, the reference the batched pictures are held against.
enum FacePath {
    FACE_PATH_BATCHED,      // a texture-blend highlight over an opaque face as a second, additive pass
    FACE_PATH_BATCHED_ENV,  // every texture-blend highlight through the environment colour
    FACE_PATH_SINGLE,
};
extern FacePath face_path;
// The path a setting names: "single", "batched-env", anything else batched.
FacePath face_path_named(const char* setting);

// Draws one triangle of the working vertices i0, i1, i2 as look says: its
// flags (the scene's already merged in), textures, overlay, lit, alpha
// (the camera's fade already applied) and colour. Leaves the default state
// behind, except for the bound texture.
void draw_face(const Vertex* vertices, int i0, int i1, int i2, const Face* look);
// The same face collected for the batched path, between begin_face_batch
// and end_face_batch; fog tells whether fog is on.
void begin_face_batch(bool fog);
void batch_face(const Vertex* vertices, int i0, int i1, int i2, const Face* look);
void end_face_batch();
// Pass 1: plain opaque faces (flags 0, alpha 1); pass 2: all others.
void draw_scene_faces(const Scene* scene, const Vertex* vertices, float fade);
