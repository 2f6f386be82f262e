// The greez part: a slide projector in a dark stone room throws five
// greeting pictures onto a wobbling blob and the wall behind it; the blob
// casts a shadow, and lightning flashes now and then. Set-up once at
// start-up, then one update per frame before its scene is rendered.
#pragma once

struct Scene;

// The records the part allocates; greez.3ds must fit them.
enum {
    GREEZ_VERTICES = 1296,
    GREEZ_FACES = 2120,
    GREEZ_MESHES = 20,
    GREEZ_LIGHTS = 2,
    GREEZ_OBJECT_KEYS = 20,
    GREEZ_CAMERA_KEYS = 16,
    GREEZ_SLIDES = 5,
};

#define GREEZ_SCENE_FILE "greez.3ds"
// The picture after the five slides, and the texture of wall and shadow.
#define GREEZ_AFTER_SLIDES "cutter.bmp"
#define GREEZ_STONE_TEXTURE "stonewal.bmp"

void greez_init();
Scene* greez_scene();
void greez_update(float t);

// How far the picture is pushed sideways at section time t: -1.5 at the
// turn of each six-second period, 0 from half a second in to half a
// second before its end.
float greez_slide_shift(float t);
// The six-second period shown at t: 0 to 4 are the slides, later ones the
// closing picture.
int greez_picture_period(float t);
// One frame in n flashes: n = 0.5 s / frame time, so about two flashes a
// second at any frame rate; never below 1.
int greez_lightning_divisor(float frame_seconds);
