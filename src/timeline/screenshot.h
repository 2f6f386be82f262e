// Screenshots: "shotNNNN.tga", uncompressed 24-bit TGA of the back buffer.
#pragma once

extern int screenshot_counter;

// The counter becomes the smallest number whose file does not exist.
void init_screenshot_counter();
// Writes the next free number; an existing file is never replaced.
void write_screenshot();
// The 18-byte TGA header for an uncompressed 24-bit image.
void tga_header(unsigned char header[18], int width, int height);
