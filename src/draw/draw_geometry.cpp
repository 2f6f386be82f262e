/*
 * Hands vertex runs to the backend once it has the wanted state, and remembers the colour and
 * texture coordinate they ended on. Quads and rectangles are drawn through draw_vertices, so they
 * update that memory too. draw_set_last writes it without drawing.
 */
#include "draw/draw_backend.h"

#include <algorithm>

static float last_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
static float last_uv[2] = {0.0f, 0.0f};

void draw_vertices(DrawPrimitive primitive, const DrawVertex* vertices, int count)
{
    // An empty run has to leave here: vertices[count - 1] below would lie before the array.
    if (count <= 0) return;
    draw_apply_state();
    draw_backend()->draw(primitive, vertices, count);
    const DrawVertex& last = vertices[count - 1];
    const float colour[4] = {last.r, last.g, last.b, last.a}, uv[2] = {last.u, last.v};
    draw_set_last(colour, uv);
}

void draw_set_last(const float colour[4], const float uv[2])
{
    std::copy(colour, colour + 4, last_colour);
    std::copy(uv, uv + 2, last_uv);
}

void draw_quad(const DrawVertex corners[4]) { draw_vertices(DRAW_POLYGON, corners, 4); }

void draw_rectangle_corners(DrawVertex corners[4], const float xy[4], float z, const float uv[4],
                            const float colour[4])
{
    // Each row picks x0 or x1, then y0 or y1. With xy = {10, 20, 30, 40}, i = 1 gives a = 1 and b
    // = 0, so xy[2] and xy[1]: (30, 20).
    static const int pick[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const int a = pick[i][0], b = pick[i][1];
        corners[i] = {xy[a * 2], xy[1 + b * 2], z, colour[0], colour[1], colour[2], colour[3], uv[a * 2],
                      uv[1 + b * 2]};
    }
}

void draw_rectangle(const float xy[4], float z, const float uv[4], const float colour[4])
{
    DrawVertex corners[4];
    draw_rectangle_corners(corners, xy, z, uv, colour);
    draw_quad(corners);
}

void draw_screen_rectangle(const float uv[4], const float colour[4])
{
    static const float whole[4] = {-1.0f, -1.0f, 1.0f, 1.0f}, none[4] = {};
    draw_rectangle(whole, 0.0f, uv ? uv : none, colour);
}

const float* draw_last_colour() { return last_colour; }
const float* draw_last_uv() { return last_uv; }
