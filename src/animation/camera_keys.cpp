/*
 * Finds the key span for time t once and interpolates from it each camera value whose lock bit is
 * clear.
 */
#include "animation/key_segment.h"
#include "animation/spline.h"

void evaluate_camera(Camera* camera, const Scene* scene, float t)
{
    const CameraKey* keys = scene->camera_keys;
    // Without keys the camera keeps the values the caller gave it.
    if (!keys || scene->camera_key_count < 1) return;
    const KeySpan span = find_key_span(key_frames(keys, scene->camera_key_count), scene->fps, t);
    // Has to come before the first use of at, which takes the span as it is.
    check_key_span(span, scene, "camera", nullptr);
    const auto at = [&](auto channel) { return interpolate_channel(keys, span, channel); };
    if (!(camera->locks & CAMERA_LOCK_POSITION)) {
        camera->position = {at([](const CameraKey& k) { return k.position.x; }),
                            at([](const CameraKey& k) { return k.position.y; }),
                            at([](const CameraKey& k) { return k.position.z; })};
    }
    if (!(camera->locks & CAMERA_LOCK_DIRECTION)) {
        // Must follow the position step, as the direction runs from the position just set, or from
        // the locked one. Position (1, 2, 3) and target (4, 6, 8) give (3, -4, -5), with y and z
        // negated.
        const vec3 p = camera->position;
        camera->direction = {at([](const CameraKey& k) { return k.target.x; }) - p.x,
                             -(at([](const CameraKey& k) { return k.target.y; }) - p.y),
                             -(at([](const CameraKey& k) { return k.target.z; }) - p.z)};
    }
    if (!(camera->locks & CAMERA_LOCK_ROLL))
        camera->roll = at([](const CameraKey& k) { return k.roll; });
    if (!(camera->locks & CAMERA_LOCK_FOV))
        camera->fov = at([](const CameraKey& k) { return k.fov; });
}
