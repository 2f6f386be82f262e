// A canvas of light for the glow and flare textures: shapes add light per
// colour channel, and developing turns the sum into colours that saturate
// smoothly towards white, the way a bright light burns into film.
#pragma once

#include "datakit/bmp_writer.h"

#include <vector>

struct Canvas {
    int width;
    int height;
    std::vector<float> energy;  // red, green, blue per pixel, top row first
};

// How much of an amount of light goes into red, green and blue.
struct Tint {
    float red;
    float green;
    float blue;
};

const Tint WHITE = {1.0f, 1.0f, 1.0f};

Canvas make_canvas(int width, int height);

// Adds the light shape(x, y) gives, as a Tint, to every pixel, with x from
// -1 at the left edge to 1 at the right edge and y from -1 at the bottom to
// 1 at the top, taken at the pixel centres.
template <typename Shape>
void paint_colours(Canvas* canvas, Shape shape)
{
    for (int row = 0; row < canvas->height; ++row) {
        float y = 1.0f - (2.0f * static_cast<float>(row) + 1.0f) / static_cast<float>(canvas->height);
        for (int column = 0; column < canvas->width; ++column) {
            float x = (2.0f * static_cast<float>(column) + 1.0f) / static_cast<float>(canvas->width) - 1.0f;
            Tint light = shape(x, y);
            float* pixel = &canvas->energy[(static_cast<size_t>(row) * canvas->width + column) * 3];
            pixel[0] += light.red;
            pixel[1] += light.green;
            pixel[2] += light.blue;
        }
    }
}

// The same with one colour: adds tint x shape(x, y).
template <typename Shape>
void paint(Canvas* canvas, Tint tint, Shape shape)
{
    paint_colours(canvas, [&](float x, float y) {
        float light = shape(x, y);
        return Tint{tint.red * light, tint.green * light, tint.blue * light};
    });
}

// Every channel becomes 1 - e^-energy. The colour key, pure magenta, never
// comes out: its green is lifted by one step.
RgbImage develop(const Canvas& canvas);

// e^-(value/width)^2.
float gauss(float value, float width);
// 1 up to inner, 0 from outer on, a smooth step between.
float fade_out(float value, float inner, float outer);
