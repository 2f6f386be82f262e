/*
 * Creates dark canvases, turns their summed light into bytes, and supplies the falloff curves the
 * shapes use.
 */
#include "datakit/textures/canvas.h"

#include <cmath>

Canvas make_canvas(int width, int height)
{
    return Canvas{width, height, std::vector<float>(static_cast<size_t>(width) * height * 3, 0.0f)};
}

// Energy 0 gives 0, 1 gives 161 and 3 gives 242, so added light brightens ever more slowly and
// cannot overflow the byte. Negative energy counts as black.
static unsigned char channel_byte(float energy)
{
    float value = 1.0f - std::exp(-std::fmax(energy, 0.0f));
    return static_cast<unsigned char>(std::lround(std::fmin(value, 1.0f) * 255.0f));
}

RgbImage develop(const Canvas& canvas)
{
    RgbImage image = make_rgb_image(canvas.width, canvas.height);
    for (size_t i = 0; i < canvas.energy.size(); ++i) image.rgb[i] = channel_byte(canvas.energy[i]);
    for (size_t i = 0; i < image.rgb.size(); i += 3)
        if (image.rgb[i] == 255 && image.rgb[i + 1] == 0 && image.rgb[i + 2] == 255) image.rgb[i + 1] = 1;
    return image;
}

float gauss(float value, float width)
{
    float t = value / width;
    return std::exp(-t * t);
}

float fade_out(float value, float inner, float outer)
{
    // These two tests also keep equal bounds from reaching the division.
    if (value <= inner) return 1.0f;
    if (value >= outer) return 0.0f;
    float t = (value - inner) / (outer - inner);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}
