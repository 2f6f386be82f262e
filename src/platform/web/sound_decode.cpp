// What the browser build has no use for: the tools' picture and text
// rendering, the desktop's scaled-up full screen, and decoding the sound
// for captures (recorded runs in a browser write stills only).
#include "platform/image_file.h"
#include "platform/picture_scale.h"
#include "platform/sound_decode.h"

#include <cstdio>

PictureRect fit_picture(int width, int height, int, int) { return {0, 0, width, height}; }
void platform_scale_picture(int, int) {}
ShownPoint platform_shown_point(int x, int y) { return {static_cast<float>(x), static_cast<float>(y), 1.0f}; }
ScaleCost platform_scale_cost() { return {0.0, 0}; }
bool show_scaled_picture() { return false; }
void put_picture_back() {}

bool platform_decode_sound(const char*, double, double, SoundClip*, char* error, int error_size)
{
    std::snprintf(error, static_cast<size_t>(error_size), "a browser decodes the sound only for playing it");
    return false;
}
