// The picture shown larger than it is drawn. Full screen on the desktop,
// the demo draws at its own size into the lower-left corner of the back
// buffer, as in a window; every swap shows that corner scaled up into the
// middle of the screen between black bars, and puts the corner back
// afterwards, so that the next frame finds the back buffer as a window's.
#pragma once

// Pixels of the drawable, counted from its lower-left corner.
struct PictureRect {
    int x;
    int y;
    int width;
    int height;
};

// Where a width x height picture shows on a screen of screen_width x
// screen_height: scaled by the largest factor that fits both ways, keeping
// its shape, centred (the spare pixel of an odd margin goes right or above).
PictureRect fit_picture(int width, int height, int screen_width, int screen_height);

// From now on every swap shows the lower-left width x height of the back
// buffer fitted to the drawable. Needs the window's context to be current.
void platform_scale_picture(int width, int height);

// Where the picture's pixel (x, y), counted from its top-left corner, shows
// in the drawable (pixels from the drawable's top-left corner), and how
// large one picture pixel shows there.
struct ShownPoint {
    float x;
    float y;
    float zoom;
};
ShownPoint platform_shown_point(int x, int y);

// The time the scale-ups and put-backs took so far, with glFinish after
// each, and how many swaps they served.
struct ScaleCost {
    double seconds;
    int frames;
};
ScaleCost platform_scale_cost();

// Inside the platform layer, around the swap: false when the picture is
// shown as it is drawn.
bool show_scaled_picture();
void put_picture_back();
