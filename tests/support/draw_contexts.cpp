/*
 * Opens a window and its context in a fixed order: video, window, context and, for ES 2, the
 * shader drawing. A failure after the video step closes the window again.
 */
#include "support/draw_contexts.h"

#include "draw/gles2/es2_context.h"
#include "platform/gl_window.h"
#include "platform/message_box.h"

bool open_draw_context(bool es2, int width, int height, std::string* reason)
{
    // Starts empty because the reason below appends it even when es2_start was not reached.
    char error[256] = "";
    platform_console_boxes(true);
    if (!platform_video_init(error, sizeof error)) {
        *reason = error;
        return false;
    }
    GLRequest request = {24, 24, 8, true, false, es2};
    if (platform_open_window("karvel drawing test", width, height, WINDOW_FRAMED, &request) == WINDOW_OK &&
        platform_create_context() && (!es2 || es2_start(width, height, error, sizeof error)))
        return true;
    *reason = std::string(platform_error()) + " " + error;
    platform_close_window();
    return false;
}
