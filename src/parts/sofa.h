// The sofa part: a room at night where the wolfguy watches static on the
// television until the set dies, then gets up and walks over while the
// lamps start to swing. Set-up once at start-up, then one update per frame
// before its scene is rendered.
#pragma once

struct Scene;

void sofa_init();
Scene* sofa_scene();
void sofa_update(float t);

// Where the television picture collapses to when the set is switched off,
// and the point the lamps hang from (the renderer's axes, y up).
const float SOFA_SCREEN_LINE_Y = 115.0f;
const float SOFA_SCREEN_POINT_X = -15.0f;
const float SOFA_LAMP_HOOK[3] = {-96.0f, 300.0f, -235.0f};
