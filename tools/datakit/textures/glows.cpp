#include "datakit/textures/canvas.h"
#include "datakit/textures/texture_drawings.h"

#include <cmath>

// The channels a colour index leaves out still get a little light, so the
// hot centre burns towards white.
static Tint glow_tint(int colour_index)
{
    const float leak = 0.09f;
    return Tint{colour_index & 4 ? 1.0f : leak, colour_index & 2 ? 1.0f : leak, colour_index & 1 ? 1.0f : leak};
}

RgbImage draw_glow(int colour_index)
{
    Canvas canvas = make_canvas(128, 128);
    paint(&canvas, glow_tint(colour_index), [](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        float light = 9.0f * gauss(r, 0.09f) + 1.7f * gauss(r, 0.28f) + 0.55f * gauss(r, 0.55f);
        return light * fade_out(r, 0.45f, 0.97f);
    });
    return develop(canvas);
}
