// Painting helpers for the scene textures: noise that repeats with the
// texture, so tiled surfaces show no seams, and plain pixel access.
#pragma once

#include "datakit/bmp_writer.h"

#include <cstdint>
#include <string>

struct Colour {
    float r, g, b;
};

// Smooth value noise from 0 to 1 whose lattice repeats every period cells.
float tile_noise(float x, float y, int period, uint32_t seed);
// Octaves of tile_noise, each twice as fine (and still repeating).
float tile_fractal(float x, float y, int period, uint32_t seed, int octaves);

Colour mix(Colour a, Colour b, float t);
Colour scaled(Colour c, float f);
// Channels 0 to 1, clamped; never the magenta colour key.
void set_pixel(RgbImage* image, int x, int y, Colour c);
Colour get_pixel(const RgbImage& image, int x, int y);
// One line of text centred on (centre_x, middle_y), blended in colour; the
// font size shrinks until the line fits max_width. False when no text could
// be drawn.
bool draw_text_line(RgbImage* image, const std::string& text, int pixel_size, bool bold, int centre_x,
                    int middle_y, int max_width, Colour colour);
