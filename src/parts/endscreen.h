// The endscreen part: the closing picture, faded in over what is shown
// below it and finally faded to black. Set-up once at start-up, then one
// update per frame before its scene is rendered.
#pragma once

struct Scene;
struct Camera;

void endscreen_init();
Scene* endscreen_scene();
void endscreen_update(float t);

// The camera's opacity and flash at time t.
void endscreen_set_camera(Camera* camera, float t);
