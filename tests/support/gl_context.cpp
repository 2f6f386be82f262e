/*
 * Shares one OpenGL window among the tests of a program. The first successful open_test_gl_window
 * notes the size; later calls with that size reuse the window, and another size is refused.
 * reset_test_gl_state takes its viewport from the noted size, so it has to follow a successful
 * open.
 */
#include "support/gl_context.h"

#include "platform/gl_window.h"
#include "platform/message_box.h"
#include "draw/draw.h"
#include "shell/settings.h"

#include <GL/gl.h>

#include <cstddef>
#include <string>

static int opened_width = 0, opened_height = 0;

// False with the reason when the window or context fails.
static bool try_open(int width, int height, std::string* reason)
{
    char error[256];
    if (!platform_video_init(error, sizeof error)) {
        *reason = error;
        return false;
    }
    GLRequest request = {24, 24, 8, true, false, false};
    bool ok = platform_open_window("karvel test", width, height, WINDOW_FRAMED, &request) == WINDOW_OK &&
              platform_create_context();
    if (!ok) {
        *reason = platform_error();
        // Also reached when the window opened but its context failed, so no window is left for the
        // next call to mistake for a usable one.
        platform_close_window();
    }
    return ok;
}

bool open_test_gl_window(int width, int height, std::string* reason)
{
    if (platform_has_window()) {
        if (width == opened_width && height == opened_height) return true;
        *reason = "this test program already has a window of another size";
        return false;
    }
    platform_console_boxes(true);
    settings.fullscreen = false;
    if (!try_open(width, height, reason)) return false;
    opened_width = width;
    opened_height = height;
    set_screen_size(width, height);
    return true;
}

void reset_test_gl_state()
{
    draw_set_viewport(0, 0, opened_width, opened_height);
    draw_reset_state();
    // The window outlives a test, so depth and stencil are cleared along with the colours of the
    // one before.
    draw_clear(DRAW_COLOUR_BUFFER | DRAW_DEPTH_BUFFER | DRAW_STENCIL_BUFFER, 0.0f, 0.0f, 0.0f);
}

std::vector<unsigned char> read_back_buffer(int x, int y, int width, int height)
{
    // Four bytes a pixel without row padding: a 2 x 3 area takes 24 bytes, and its second row
    // starts at byte 8.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
