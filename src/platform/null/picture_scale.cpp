/*
 * Maps each picture pixel to itself at zoom 1 and reports that nothing was scaled.
 */
#include "platform/picture_scale.h"

void platform_scale_picture(int, int) {}
ShownPoint platform_shown_point(int x, int y) { return {static_cast<float>(x), static_cast<float>(y), 1.0f}; }
ScaleCost platform_scale_cost() { return {0.0, 0}; }
bool show_scaled_picture() { return false; }
void put_picture_back() {}
