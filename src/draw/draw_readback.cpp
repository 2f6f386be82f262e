/*
 * Passes clears, read-backs and the front picture to the backend, sending pending state first
 * because scissor box, write masks or matrices may have changed since the last draw. draw_finish
 * and draw_description send no state.
 */
#include "draw/draw.h"
#include "draw/draw_backend.h"

void draw_clear(unsigned buffers, float r, float g, float b)
{
    draw_apply_state();
    const float colour[4] = {r, g, b, 1.0f};
    draw_backend()->clear(buffers, colour);
}

// rgb needs width * height * 3 bytes: 2 x 2 pixels take 12.
void draw_read_colour(int x, int y, int width, int height, unsigned char* rgb)
{
    draw_apply_state();
    draw_backend()->read_colour(x, y, width, height, rgb);
}

void draw_read_depth(int x, int y, int width, int height, float* depth)
{
    draw_apply_state();
    draw_backend()->read_depth(x, y, width, height, depth);
}

void draw_read_stencil(int x, int y, int width, int height, unsigned char* stencil)
{
    draw_apply_state();
    draw_backend()->read_stencil(x, y, width, height, stencil);
}

void draw_finish() { draw_backend()->finish(); }

void draw_picture_on_front(const DrawScreenPicture* picture)
{
    draw_apply_state();
    draw_backend()->picture_on_front(picture);
}

const char* draw_description() { return draw_backend()->describe(); }
