// A picture with straight (not premultiplied) alpha, for the files that
// carry one: the PNG icons and the Windows icon.
#pragma once

#include <vector>

// Red, green, blue, alpha per pixel, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};
