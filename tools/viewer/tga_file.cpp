/*
 * Fetches the drawn frame as pixels in the byte and row order of a TGA file, and writes such
 * pixels behind an 18-byte header.
 */
#include "viewer/tga_file.h"

#include "draw/draw.h"
#include "shell/log.h"
#include "timeline/screenshot.h"


#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

std::vector<unsigned char> read_frame_pixels(int width, int height)
{
    draw_finish();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    draw_read_colour(0, 0, width, height, pixels.data());
    // Swaps red and blue, as TGA stores blue first.
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

void write_tga_file(const char* out, int width, int height, const std::vector<unsigned char>& pixels)
{
    unsigned char header[18];
    tga_header(header, width, height);
    FILE* file = std::fopen(out, "wbx");  // a file made meanwhile is not replaced either
    if (!file) fatal_errorf("karvel-view: cannot write %s: %s", out, std::strerror(errno));
    const bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
                         std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    // fclose comes first in the test so the file is closed even after a failed write; it also
    // flushes, so its own failure can mean lost data.
    if (std::fclose(file) != 0 || !written)
        fatal_errorf("karvel-view: %s is incomplete: %s", out, std::strerror(errno));
}
