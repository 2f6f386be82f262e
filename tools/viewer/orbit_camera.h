// The viewer's own camera for scenes without one (or when asked): it looks
// at the middle of the scene from a distance that shows all of it, turned
// by dragging the mouse and moved in and out by the wheel. And the
// headlight that lights a scene without lights from the camera.
#pragma once

#include "scene/scene.h"

struct Orbit {
    vec3 center;
    float radius;    // of a sphere round everything in the scene
    float yaw;       // radians about the vertical axis
    float pitch;     // radians above the horizon
    float distance;  // from the center
};

// Frames every vertex where it is drawn at time 0, seen a little from
// above and from the front right.
Orbit frame_scene(const Scene* scene);
// The camera at the orbit's position, looking at its center, with a far
// distance past the whole scene.
void place_orbit_camera(const Orbit* orbit, Camera* camera);
// Mouse pixels turn (a full turn for 600), the pitch stays short of
// straight up and down; each wheel step away from the user comes 10 %
// closer.
void orbit_drag(Orbit* orbit, int dx, int dy);
void orbit_zoom(Orbit* orbit, int steps);

// Makes lights[0] a white light without glow or flare that lights every
// mesh, for a scene that has no light; the scene must have room for one.
void add_headlight(Scene* scene, Light* lights);
// The headlight stands where the camera is.
void follow_camera(Scene* scene);
