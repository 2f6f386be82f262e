#include "platform/picture_scale.h"

#include "draw/draw.h"
#include "platform/gl_window.h"

#include <chrono>
#include <vector>

namespace {

// The demo names its textures by their index in its table (below a
// thousand): an id far above those indices is ours alone.
const int picture_texture = 0x10000;

struct Scaling {
    int width = 0;    // the picture as drawn; 0 when it shows as drawn
    int height = 0;
    int texture_width = 0;   // powers of two, as OpenGL 1.1 wants them
    int texture_height = 0;
    ScaleCost cost = {0.0, 0};
};

Scaling scaling;

int power_of_two_from(int size)
{
    int power = 1;
    while (power < size) power *= 2;
    return power;
}

bool scaling_on() { return scaling.width > 0 && platform_has_window(); }

PictureRect shown_rect(int* screen_height)
{
    int screen_width = 0;
    platform_client_size(&screen_width, screen_height);
    return fit_picture(scaling.width, scaling.height, screen_width, *screen_height);
}

DrawState saved_state;

// Keeps the drawing state in force and sets up plain textured rectangles in
// drawable pixels, with our texture bound.
void begin_plain_drawing()
{
    int width = 0, height = 0;
    platform_client_size(&width, &height);
    saved_state = *draw_state();
    draw_set_depth_test(false);
    draw_set_stencil_test(false);
    draw_set_blend(false);
    draw_set_fog(false);
    draw_set_scissor_test(false);
    draw_set_smooth_polygons(false);
    draw_set_texturing(true);
    draw_set_colour_writes(true);
    draw_set_viewport(0, 0, width, height);
    draw_bind_texture(picture_texture);
    draw_set_texture_mode(DRAW_TEXTURE_REPLACE);
    float m[16];
    draw_identity(m);
    draw_set_modelview(m);
    draw_ortho(m, 0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    draw_set_projection(m);
}

void end_plain_drawing() { draw_set_state(&saved_state); }

// The picture's texels onto the rectangle. Scaled by a whole number, every
// texel becomes a block of pixels; scaled by a fraction, it is filtered,
// and its outermost texel centres go to the rectangle's edges so that no
// texel from outside the picture bleeds in.
void draw_picture(const PictureRect& at)
{
    const bool blocks = at.width % scaling.width == 0 && at.height % scaling.height == 0;
    const float inset = blocks ? 0.0f : 0.5f;
    const DrawFilter filter = blocks ? DRAW_NEAREST : DRAW_LINEAR;
    draw_texture_filters(picture_texture, filter, filter);
    const float s0 = inset / static_cast<float>(scaling.texture_width);
    const float t0 = inset / static_cast<float>(scaling.texture_height);
    const float s1 = (static_cast<float>(scaling.width) - inset) / static_cast<float>(scaling.texture_width);
    const float t1 = (static_cast<float>(scaling.height) - inset) / static_cast<float>(scaling.texture_height);
    const float xy[4] = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.x + at.width),
                         static_cast<float>(at.y + at.height)};
    const float uv[4] = {s0, t0, s1, t1}, white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    draw_rectangle(xy, 0.0f, uv, white);
}

using Clock = std::chrono::steady_clock;

void add_cost(Clock::time_point since)
{
    draw_finish();
    scaling.cost.seconds += std::chrono::duration<double>(Clock::now() - since).count();
}

}  // namespace

void platform_scale_picture(int width, int height)
{
    scaling.width = width;
    scaling.height = height;
    if (width <= 0 || height <= 0) return;
    scaling.texture_width = power_of_two_from(width);
    scaling.texture_height = power_of_two_from(height);
    // Zeros, so that the texels beside the picture are defined.
    const std::vector<unsigned char> black(static_cast<size_t>(scaling.texture_width) * scaling.texture_height * 4);
    const int bound = draw_state()->texture;
    draw_upload_texture(picture_texture, scaling.texture_width, scaling.texture_height, black.data(), DRAW_CLAMP);
    if (bound >= 0) draw_bind_texture(bound);
}

ShownPoint platform_shown_point(int x, int y)
{
    if (!scaling_on()) return {static_cast<float>(x), static_cast<float>(y), 1.0f};
    int screen_height = 0;
    const PictureRect at = shown_rect(&screen_height);
    const float zoom = static_cast<float>(at.width) / static_cast<float>(scaling.width);
    const float top = static_cast<float>(screen_height - at.y - at.height);
    return {static_cast<float>(at.x) + static_cast<float>(x) * zoom, top + static_cast<float>(y) * zoom, zoom};
}

ScaleCost platform_scale_cost() { return scaling.cost; }

bool show_scaled_picture()
{
    if (!scaling_on()) return false;
    const Clock::time_point start = Clock::now();
    int screen_height = 0;
    const PictureRect at = shown_rect(&screen_height);
    begin_plain_drawing();
    draw_copy_frame_into_texture(picture_texture, 0, 0, scaling.width, scaling.height);
    draw_clear(DRAW_COLOUR_BUFFER, 0.0f, 0.0f, 0.0f);
    draw_picture(at);
    end_plain_drawing();
    add_cost(start);
    ++scaling.cost.frames;
    return true;
}

void put_picture_back()
{
    const Clock::time_point start = Clock::now();
    begin_plain_drawing();
    draw_picture({0, 0, scaling.width, scaling.height});
    end_plain_drawing();
    add_cost(start);
}
