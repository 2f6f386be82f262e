// One render of a scene from its camera into the current viewport: camera
// and projection, clearing, animation, lighting and view transform of
// private working copies, the faces, the glows and flares, and at full
// screen size the frame time and the statistics lines.
#pragma once

struct Scene;

// The working buffers, once at start-up; free_render_buffers at the end.
void alloc_render_buffers();
void free_render_buffers();

// time: seconds on the scene's clock. keep_frame: draw over the frame as it
// is, without clearing or backdrop. use_camera false: the scale-only view
// for scenes given in camera space. A scene larger than the working buffers
// is fatal.
void render_scene(Scene* scene, bool keep_frame, float time, bool use_camera);
