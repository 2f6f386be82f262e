// The whole screen of an X display as a person sees it, grabbed with
// ImageMagick's import, and the box that its lit pixels fill.
#pragma once

#include <string>
#include <vector>

struct ScreenGrab {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows from the top down
};

// False with the reason when import is missing or fails.
bool grab_screen(const std::string& display, ScreenGrab* grab, std::string* error);

// Pixels of the screen from its top-left corner; right and bottom lie just
// outside. All 0 when no pixel is lit.
struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;
};

// The smallest box around every pixel that is not pure black.
PixelBox lit_box(const ScreenGrab& grab);
// "x 160-1120, y 0-720": the box for messages and comparisons.
std::string box_text(const PixelBox& box);
const unsigned char* grab_pixel(const ScreenGrab& grab, int x, int y);
