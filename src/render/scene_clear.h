// What a render does before its geometry: fog, and the start of the frame
// (a cleared frame, a trail over the previous one, or a backdrop).
#pragma once

#include "scene/scene.h"

// Exponential-squared fog in view units when the scene's face flags ask for
// it; otherwise fog off.
void apply_fog(const Scene* scene);
// Exactly one of: the backdrop (background_texture set), the trail (trail
// not 0: the previous image darkened or brightened), or a clear to black or
// to the fog colour. The depth buffer is cleared in every case. projection
// is the render's projection, loaded on the projection stack.
void start_frame(const Scene* scene, const Camera* camera, const float projection[16]);
