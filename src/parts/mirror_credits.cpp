// The credits over the first twenty seconds: one picture per four seconds,
// faded in from black and out to black, sized with the mirror's apparent
// width so that it shrinks as the camera closes in.
#include "parts/mirror.h"
#include "parts/mirror_state.h"
#include "draw/draw.h"
#include "render/camera_view.h"
#include "shell/settings.h"
#include "textures/texture.h"

#include <algorithm>
#include <cmath>

// Truncation picks the picture: t = 9.5 gives 2.375, so index 2. The clamps keep the index inside
// the five-entry table for a negative t or one of 20 and beyond.
int credit_picture(float t)
{
    int picture = static_cast<int>(t / 4.0f);
    if (picture < 0) return 0;
    return picture > 4 ? 4 : picture;
}

CreditQuad credit_quad(float t)
{
    // The first two pictures share one size, so the first limit is 8 and not 4.
    if (t < 8.0f) return {0.25f, 0.05f, 0.2f};
    if (t < 12.0f) return {0.12f, 0.0225f, 0.09f};
    if (t < 16.0f) return {0.05f, 0.0125f, 0.05f};
    return {0.1f, 0.025f, 0.1f};
}

// At t = 4.25, m is 0.25 and the flash -0.75; at t = 7.5, m is 3.5 and the flash -0.5.
float credit_flash(float t, float current)
{
    float m = std::fmod(t, 4.0f);
    if (m <= 1.0f) return m - 1.0f;
    if (m >= 3.0f) return 3.0f - m;
    return current;
}

void credits_draw(float t)
{
    Camera* camera = mirror.camera;
    if (!camera) return;
    static const char* const pictures[5] = {"credits1.bmp", "credits2.bmp", "credits3.bmp", "credits4.bmp",
                                            "credits5.bmp"};
    float m[16];
    build_projection(m, mirror_view_angle(camera->position), screen_width(), screen_height());
    // Copied out because draw_set_projection replaces it; the last line puts it back.
    float projection[16];
    std::copy(draw_state()->projection, draw_state()->projection + 16, projection);
    draw_set_projection(m);
    camera->flash = credit_flash(t, camera->flash);
    draw_set_depth_function(DRAW_ALWAYS);
    // Adding picture and frame leaves the render unchanged where the picture is black.
    draw_set_blend_factors(DRAW_ONE, DRAW_ONE);
    draw_bind_texture(find_texture(pictures[credit_picture(t)], false));
    const CreditQuad quad = credit_quad(t);
    const float xy[4] = {0.0f, quad.y0, quad.x1, quad.y1}, uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    DrawVertex corners[4];
    draw_rectangle_corners(corners, xy, -0.5f, uv, white);
    draw_vertices(DRAW_QUADS, corners, 4);
    // Blending and depth test go to fixed values here, not to saved ones.
    draw_set_blend_factors(DRAW_SRC_ALPHA, DRAW_ONE_MINUS_SRC_ALPHA);
    draw_set_depth_function(DRAW_LEQUAL);
    draw_set_projection(projection);
}
