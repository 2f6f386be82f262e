// Clears and read-backs of the frame being drawn (the back buffer), rows
// from the bottom, packed without padding.
#pragma once

enum DrawBufferBit : unsigned {
    DRAW_COLOUR_BUFFER = 1u << 0,
    DRAW_DEPTH_BUFFER = 1u << 1,
    DRAW_STENCIL_BUFFER = 1u << 2,
};

// Clears the buffers within the scissor box and the write masks in force;
// colour to (r g b 1), stencil to 0.
void draw_clear(unsigned buffers, float r, float g, float b);
void draw_read_colour(int x, int y, int width, int height, unsigned char* rgb);
void draw_read_depth(int x, int y, int width, int height, float* depth);
void draw_read_stencil(int x, int y, int width, int height, unsigned char* stencil);
// Waits until everything sent is drawn.
void draw_finish();
// A picture of width x height RGBA bytes (rows from the top, row_bytes
// apart) drawn straight onto the front buffer with its top left corner at
// window pixel (x, y) and zoomed; the window is window_width x
// window_height, through the matrices in force. The drawing state stays
// as it is.
struct DrawScreenPicture {
    const void* pixels;
    int width, height, row_bytes;
    float x, y, zoom;
    int window_width, window_height;
};
void draw_picture_on_front(const DrawScreenPicture* picture);
