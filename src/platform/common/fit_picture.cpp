/*
 * Finds the largest centred rectangle with the picture's proportions that fits the screen; sizes
 * that are not positive give an empty one.
 */
#include "platform/picture_scale.h"

#include <cstdint>

PictureRect fit_picture(int width, int height, int screen_width, int screen_height)
{
    if (width <= 0 || height <= 0 || screen_width <= 0 || screen_height <= 0) return {0, 0, 0, 0};
    const int64_t w = width, h = height, sw = screen_width, sh = screen_height;
    int64_t shown_width = sw, shown_height = sh;
    // Cross-multiplying in 64 bits compares the proportions without rounding or overflow. For
    // 640x480 on 1920x1080, 921600 exceeds 691200, so the height fills the screen and the width
    // becomes 1440, with x at 240.
    if (sw * h <= sh * w) shown_height = (h * sw + w / 2) / w;
    else shown_width = (w * sh + h / 2) / h;
    const int x = static_cast<int>((sw - shown_width) / 2), y = static_cast<int>((sh - shown_height) / 2);
    return {x, y, static_cast<int>(shown_width), static_cast<int>(shown_height)};
}
