// The frame the shader drawing draws into: colour, depth and stencil held
// in textures, since OpenGL ES 2 and WebGL read back colour alone. Depth
// and stencil are read by drawing them into colour first; the frame
// reaches the window when it is presented.
#pragma once

// (Re)makes the frame at width x height when its size differs, and binds
// it for drawing. False when the context cannot make one.
bool frame_target_open(int width, int height);
void frame_target_close();
// Drops the frame without deleting it (its context is gone).
void frame_target_forget();
// Draws the frame on the window's own buffer (then swapped by the platform).
void frame_target_present();
// Box (x, y, width, height) in pixels from the bottom left, rows bottom up.
void frame_target_read_colour(int x, int y, int width, int height, unsigned char* rgba);
void frame_target_read_depth(int x, int y, int width, int height, float* depths);
void frame_target_read_stencil(int x, int y, int width, int height, unsigned char* stencil);
