/*
 * Writes the back buffer to a numbered TGA file. init_screenshot_counter sets the counter to the
 * first free number and write_screenshot goes on from there, but the exclusive create has the
 * final word on whether a number is free.
 */
#include "timeline/screenshot.h"

#include "draw/draw.h"
#include "shell/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

int screenshot_counter = 0;

static void shot_name(char* name, size_t size, int number) { std::snprintf(name, size, "shot%.4d.tga", number); }

void init_screenshot_counter()
{
    char name[32];
    for (screenshot_counter = 0;; ++screenshot_counter) {
        shot_name(name, sizeof name, screenshot_counter);
        FILE* file = std::fopen(name, "rb");
        if (!file) return;
        std::fclose(file);
    }
}

void tga_header(unsigned char header[18], int width, int height)
{
    std::memset(header, 0, 18);
    header[2] = 2;
    // Sizes go low byte first: 1280 becomes 0x00, 0x05. They must fit in 16 bits.
    header[12] = static_cast<unsigned char>(width & 0xff);
    header[13] = static_cast<unsigned char>(width >> 8);
    header[14] = static_cast<unsigned char>(height & 0xff);
    header[15] = static_cast<unsigned char>(height >> 8);
    header[16] = 24;
}

// Creates the next numbered file that does not exist yet ("x": exclusive).
static FILE* create_next_file(char* name, size_t size)
{
    for (;;) {
        // With shot0000 and shot0002 present the counter starts at 1; the second shot finds 2
        // taken and becomes shot0003.
        shot_name(name, size, screenshot_counter++);
        FILE* file = std::fopen(name, "wbx");
        if (file || errno != EEXIST) return file;
    }
}

void write_screenshot()
{
    int width = screen_width(), height = screen_height();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    draw_read_colour(0, 0, width, height, pixels.data());
    // TGA stores blue first, so red and blue change places.
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) std::swap(pixels[i], pixels[i + 2]);

    char name[32];
    FILE* file = create_next_file(name, sizeof name);
    if (!file) {
        std::fprintf(stderr, "plx_karvel: cannot write screenshot %s: %s\n", name, std::strerror(errno));
        return;
    }
    unsigned char header[18];
    tga_header(header, width, height);
    bool ok = std::fwrite(header, 1, 18, file) == 18 &&
              std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    // fclose stands first so that it runs even after a failed write; it can also report a failure
    // of data that was still buffered.
    if (std::fclose(file) != 0 || !ok)
        std::fprintf(stderr, "plx_karvel: screenshot %s is incomplete: %s\n", name, std::strerror(errno));
}
