// The glows and lens flares of a render's lights, drawn after the faces.
#pragma once

#include "scene/scene.h"

// lights: the working light buffer in view units; projection: the render's
// projection matrix, OpenGL column order.
void draw_light_glows(const Scene* scene, Light* lights, int light_count, const Camera* camera,
                      const float projection[16]);
