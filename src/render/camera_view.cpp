/*
 * Prepares the camera for a render and moves working geometry into view units. set_up_camera
 * settles which record to use, camera_drawable decides whether it can be drawn, and a view builder
 * turns it into the ViewTransform that apply_view runs over vertices and lights. The projection
 * goes to the drawing state separately, with the previous one kept in a static array until
 * pop_projection.
 */
#include "render/camera_view.h"
#include "render/clamped_acos.h"

#include "animation/spline.h"
#include "draw/draw.h"
#include "shell/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The near plane, in view units: zmax must lie beyond it.
static const float NEAR_PLANE = 6.104e-05f;

float shake_offset(int r, float shake)
{
    // With r = 175 and shake 2 the remainder is 75, and (1.5 - 1) * 2 gives an offset of 1.
    return (static_cast<float>(r % 100) / 50.0f - 1.0f) * shake;
}

static void shake_camera(Camera* camera, float shake)
{
    camera->position.x += shake_offset(demo_rand(), shake);
    camera->position.y += shake_offset(demo_rand(), shake);
    camera->position.z += shake_offset(demo_rand(), shake);
}

Camera* set_up_camera(Scene* scene, float t, Camera* copy)
{
    Camera* camera = scene->camera;
    if (scene->shake != 0.0f) {
        *copy = *scene->camera;
        camera = copy;
    }
    const flag all_locks = CAMERA_LOCK_POSITION | CAMERA_LOCK_DIRECTION | CAMERA_LOCK_FOV | CAMERA_LOCK_ROLL;
    // Without shake, camera is still the scene's own record here, so the evaluated keys stay in
    // the scene after the render.
    if (scene->camera_key_count != 0 && camera->locks != all_locks) evaluate_camera(camera, scene, t);
    if (scene->shake != 0.0f) shake_camera(camera, scene->shake);
    return camera;
}

float projection_scale(float fov)
{
    // The angle is 90 degrees minus half of fov, in radians, and its tangent is the cotangent of
    // that half: fov 90 gives tan 45 = 1, fov 60 gives about 1.732.
    return static_cast<float>(std::tan((180.0 - static_cast<double>(fov)) / 360.0 * std::numbers::pi));
}

void build_projection(float m[16], float fov, int width, int height)
{
    const float t = projection_scale(fov);
    std::fill(m, m + 16, 0.0f);
    // At fov 90 on 640 x 480 this is 0.75 while m[5] is 1; width must not be 0.
    m[0] = t * static_cast<float>(height) / static_cast<float>(width);
    m[5] = t;
    // The planes follow from this pair: m[14] / (m[10] - 1) is the near distance and m[14] /
    // (m[10] + 1) the far one. Changing either constant moves both planes, and NEAR_PLANE has to
    // agree.
    m[10] = -0x1.0008p+0f;     // -1.0001220703125, bits 0xBF800400
    m[11] = -1.0f;
    m[14] = -0x1.000934p-13f;  // -0.00012208745, bits 0xB900049A
}

static float pushed_projection[16];

void push_projection(const float m[16], int width, int height)
{
    // There is one slot, so pushes do not nest: a second push before the pop overwrites the kept
    // matrix. The viewport is not kept, and a pop leaves it as it is.
    std::copy(draw_state()->projection, draw_state()->projection + 16, pushed_projection);
    draw_set_projection(m);
    draw_set_viewport(0, 0, width, height);
}

void pop_projection()
{
    draw_set_projection(pushed_projection);
}

bool camera_drawable(const Camera* camera)
{
    // Both tests guard divisions in camera_view: by zmax for the scale, and by the horizontal
    // length of the direction for the yaw.
    return camera->zmax > NEAR_PLANE && (camera->direction.x != 0.0f || camera->direction.z != 0.0f);
}

// The y row carries 1 / 0.75 on a viewport that is not square, so that the
// projection's t * H / W for x gives both axes the same scale.
static double y_factor(int width, int height)
{
    return width == height ? 1.0 : 1.0 / 0.75;
}

ViewTransform scale_only_view(const Camera* camera, int width, int height)
{
    const double z = camera->zmax;
    ViewTransform view = {{0.0f, 0.0f, 0.0f}, {}, camera->zmax};
    view.rows[0][0] = static_cast<float>(-1.0 / z);
    view.rows[1][1] = static_cast<float>(y_factor(width, height) / z);
    view.rows[2][2] = static_cast<float>(-1.0 / z);
    return view;
}

ViewTransform camera_view(const Camera* camera, int width, int height)
{
    const double dx = camera->direction.x, dy = camera->direction.y, dz = camera->direction.z;
    const double h = std::sqrt(dx * dx + dz * dz);
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The arc cosine covers only half a turn, so the sign of dx picks the side. Direction (1, 0,
    // 0) gives pi / 2 + pi, and (0, 0, 1) gives pi, which puts points ahead at negative view z.
    const double a = (dx > 0.0 ? clamped_acos(dz / h) : -clamped_acos(dz / h)) + std::numbers::pi;
    const double b = std::atan(-dy / length) * -2.0;
    const double c = camera->roll;
    const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
    const double sc = std::sin(c), cc = std::cos(c);
    const double rows[3][3] = {
        {sc * sb * sa + ca * cc, -sc * cb, sc * sb * ca - sa * cc},
        {ca * sc - sb * sa * cc, cc * cb, -sa * sc - sb * ca * cc},
        {sa * cb, sb, ca * cb},
    };
    const double z = camera->zmax;
    const double scale[3] = {1.0 / z, y_factor(width, height) / z, 1.0 / z};
    // Position z is added where x and y are subtracted: the eye sits at -position.z in vertex
    // coordinates.
    ViewTransform view = {{-camera->position.x, -camera->position.y, camera->position.z}, {}, camera->zmax};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) view.rows[i][j] = static_cast<float>(rows[i][j] * scale[i]);
    return view;
}

vec3 view_point(const ViewTransform* view, vec3 p)
{
    const float x = p.x + view->translate[0], y = p.y + view->translate[1], z = p.z + view->translate[2];
    const float (*r)[3] = view->rows;
    return {r[0][0] * x + r[0][1] * y + r[0][2] * z, r[1][0] * x + r[1][1] * y + r[1][2] * z,
            r[2][0] * x + r[2][1] * y + r[2][2] * z};
}

void apply_view(const ViewTransform* view, Vertex* vertices, int vertex_count, Light* lights, int light_count)
{
    for (int i = 0; i < vertex_count; ++i) vertices[i].position = view_point(view, vertices[i].position);
    for (int i = 0; i < light_count; ++i) {
        lights[i].position = view_point(view, lights[i].position);
        // Everything is changed in place, so a second call on the same arrays would transform them
        // twice.
        lights[i].glow_size /= view->zmax;
    }
}
