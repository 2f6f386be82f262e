/*
 * Converts between float colours and an RgbImage's three bytes per pixel; x and y must lie inside
 * the picture, since neither accessor checks them.
 */
#include "datakit/scenes/night_paint.h"

#include <algorithm>
#include <cmath>

static unsigned char channel(float value)
{
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void put_paint(RgbImage* image, int x, int y, Paint c)
{
    unsigned char* p = &image->rgb[(static_cast<size_t>(y) * image->width + x) * 3];
    p[0] = channel(c.r);
    p[1] = channel(c.g);
    p[2] = channel(c.b);
    // Tested on the rounded bytes, so near-magenta that rounds to the key is caught too.
    if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[1] = 1;
}

Paint get_paint(const RgbImage& image, int x, int y)
{
    const unsigned char* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

float smooth_step(float edge0, float edge1, float x)
{
    // edge0 may exceed edge1, which makes the step fall; equal edges would divide by zero.
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
