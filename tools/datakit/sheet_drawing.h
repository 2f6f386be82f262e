// Drawing on the contact sheet: boxes, scaled pictures and text in the
// demo's own font.
#pragma once

#include "datakit/bmp_writer.h"

#include <string>
#include <vector>

struct Colour {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

void fill_box(RgbImage* page, int x, int y, int width, int height, Colour colour);
// Draws picture scaled to width x height with its top left corner at (x, y),
// filtered like the demo's textures.
void draw_scaled(RgbImage* page, const RgbImage& picture, int x, int y, int width, int height);
// Writes text with the glyphs of font (the bytes of "font.raw"), each glyph
// pixel a square of scale x scale.
void draw_label(RgbImage* page, const std::vector<unsigned char>& font, const std::string& text, int x, int y,
                int scale, Colour colour);
