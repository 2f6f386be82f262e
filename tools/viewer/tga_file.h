// Pictures karvel-view writes: the frame read back from OpenGL, written
// as an uncompressed 24-bit TGA file.
#pragma once

#include <vector>

// Blue, green, red of the lower-left width x height pixels of the frame,
// bottom row first.
std::vector<unsigned char> read_frame_pixels(int width, int height);
// Fatal when the file cannot be written whole.
void write_tga_file(const char* out, int width, int height, const std::vector<unsigned char>& pixels);
