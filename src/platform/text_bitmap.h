// Text rendered into memory, for tools that paint pictures with words in
// them (the data kit's slides and credits). Liberation Sans, anti-aliased.
#pragma once

#include <vector>

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> coverage;  // width * height, rows top-down, 0 to 255
};

// One line of UTF-8 text at a font size in pixels (bold when asked). False,
// with an empty bitmap, when the font is missing or the text is empty.
bool platform_text_bitmap(const char* text, int pixel_size, bool bold, TextBitmap* out);
