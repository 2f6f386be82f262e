/*
 * Runs ImageMagick's import as a child process and takes the root window from its standard output
 * as a binary PPM. The header gives the size, the bytes behind it become the pixel rows, and
 * lit_box scans those for anything not black. Call grab_screen first and go on only if it returned
 * true, since pixel lookups trust the stored width and height without a range check.
 */
#include "support/screen_grab.h"

#include "support/process.h"

#include <algorithm>
#include <sstream>

bool grab_screen(const std::string& display, ScreenGrab* grab, std::string* error)
{
    ProcessResult run = run_process("/usr/bin/env", {"import", "-display", display, "-window", "root", "-depth", "8",
                                                     "ppm:-"}, {"", {}, 60.0});
    if (run.exit_code != 0) {
        *error = "import failed (is ImageMagick installed?): " + run.err;
        return false;
    }
    // "P6", width, height and 255, each followed by one blank; then the rows.
    std::istringstream header(run.out);
    std::string magic;
    int top = 0;
    header >> magic >> grab->width >> grab->height >> top;
    const size_t size = static_cast<size_t>(grab->width) * static_cast<size_t>(grab->height) * 3;
    // Reading 255 stops right behind its last digit, so one more byte skips the blank before the
    // pixels: "P6\n640 480\n255\n" puts start at 15.
    const std::streamoff start = header.tellg() + std::streamoff(1);
    if (magic != "P6" || top != 255 || !header || run.out.size() != static_cast<size_t>(start) + size) {
        *error = "import's picture is not an 8-bit PPM";
        return false;
    }
    grab->rgb.assign(run.out.begin() + start, run.out.end());
    return true;
}

const unsigned char* grab_pixel(const ScreenGrab& grab, int x, int y)
{
    return &grab.rgb[(static_cast<size_t>(y) * static_cast<size_t>(grab.width) + static_cast<size_t>(x)) * 3];
}

PixelBox lit_box(const ScreenGrab& grab)
{
    // Starts inside out so that the first lit pixel sets all four sides; a lit pixel makes right
    // at least 1.
    PixelBox box = {grab.width, grab.height, 0, 0};
    for (int y = 0; y < grab.height; ++y)
        for (int x = 0; x < grab.width; ++x) {
            const unsigned char* p = grab_pixel(grab, x, y);
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        }
    if (box.right == 0) box = {0, 0, 0, 0};
    return box;
}

std::string box_text(const PixelBox& box)
{
    return "x " + std::to_string(box.left) + "-" + std::to_string(box.right) + ", y " + std::to_string(box.top) + "-" +
           std::to_string(box.bottom);
}
