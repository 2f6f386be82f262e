// The camera stages of a render: the camera record it uses, key animation
// and shake, the perspective projection, whether the view can be drawn at
// all, and the software transform of the working copies into view units
// (camera space divided by zmax, so that zmax lands on the far plane).
#pragma once

#include "scene/scene.h"

// A transform into view units: p := rows * (p + translate).
struct ViewTransform {
    float translate[3];
    float rows[3][3];
    float zmax;         // glow sizes are divided by it
};

// The camera of one render: the scene's own record, or, for a shaking
// scene, *copy filled from it, so the jitter never reaches the scene. The
// keys are evaluated into it at time t, then the shake is added.
Camera* set_up_camera(Scene* scene, float t, Camera* copy);
// The jitter of one coordinate for the random value r: -shake to
// 0.98 * shake in steps of 0.02 * shake.
float shake_offset(int r, float shake);

// cot(fov / 2), fov in degrees, computed in double precision.
float projection_scale(float fov);
// The projection into m, OpenGL column order: near plane 6.104e-05, far
// plane about 1.00014 view units.
void build_projection(float m[16], float fov, int width, int height);
// Keeps the projection in force and sets m, and the viewport to width x
// height.
void push_projection(const float m[16], int width, int height);
// Puts back the projection push_projection kept.
void pop_projection();

// False for a camera that cannot be drawn: zmax not above the near plane,
// or a direction straight up or down (no x and no z).
bool camera_drawable(const Camera* camera);

// Scale only: x and z divided by -zmax, y by zmax (times 0.75 unless the
// viewport is square); for scenes given in camera space.
ViewTransform scale_only_view(const Camera* camera, int width, int height);
// Through the camera: translation to the eye, then yaw, pitch and roll.
ViewTransform camera_view(const Camera* camera, int width, int height);
vec3 view_point(const ViewTransform* view, vec3 p);
// Moves every vertex and light position into view units and scales the
// lights' glow sizes; normals stay as they are.
void apply_view(const ViewTransform* view, Vertex* vertices, int vertex_count, Light* lights, int light_count);
