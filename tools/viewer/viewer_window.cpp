#include "viewer/viewer_window.h"

#include "platform/events.h"
#include "platform/gl_window.h"
#include "render/render_scene.h"
#include "scene/scene.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "timeline/demo.h"
#include "timeline/quit.h"
#include "timeline/screenshot.h"
#include "viewer/playback.h"
#include "viewer/viewer_options.h"

#include <GL/gl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

void open_viewer_window(const ViewerOptions* options)
{
    settings.fullscreen = false;
    settings.width = options->width;
    settings.height = options->height;
    if (!CreateOpenGLWindow("karvel-view", 0, 0, options->width, options->height))
        fatal_error("CreateOpenGLWindow() failed");
    if (options->shot && (screen_width() != options->width || screen_height() != options->height))
        fatal_errorf("karvel-view: the window came out %dx%d, not %dx%d", screen_width(), screen_height(),
                     options->width, options->height);
    if (!options->shot) platform_show_window();
    init_graphics();
    restore_viewport_size();
}

// A render whose camera cannot be drawn leaves the frame as it was: the
// viewer starts every frame black.
static void clear_frame()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Window events: size and close go to the demo's own handler.
static PlaybackAction pump_viewer_events(Playback* playback)
{
    PlaybackAction action = PLAYBACK_NONE;
    PlatformEvent event;
    while (platform_poll_event(&event)) {
        window_proc(&event);
        if (event.kind == EVENT_RESIZE) restore_viewport_size();
        if (event.kind == EVENT_KEY_DOWN) {
            PlaybackAction pressed = playback_key(playback, event.key);
            if (pressed != PLAYBACK_NONE) action = pressed;
        }
    }
    return action;
}

void play_viewer_window(Scene* scene, float length)
{
    Playback playback = start_playback(length, scene->fps);
    init_screenshot_counter();
    float last = timer_seconds();
    while (!quit_requested()) {
        const PlaybackAction action = pump_viewer_events(&playback);
        if (action == PLAYBACK_QUIT) break;
        if (action == PLAYBACK_STATISTICS) settings.statistics = !settings.statistics;
        const float now = timer_seconds();
        playback_advance(&playback, now - last);
        last = now;
        set_section_time(playback.time);
        clear_frame();
        render_scene(scene, false, playback.time, true);
        if (action == PLAYBACK_SCREENSHOT) write_screenshot();
        end_frame(scene);
    }
}

void write_viewer_shot(Scene* scene, float time, const char* out)
{
    const int width = screen_width(), height = screen_height();
    clear_frame();
    render_scene(scene, false, time, true);
    fade_overlay(scene->camera->flash);
    glFinish();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) std::swap(pixels[i], pixels[i + 2]);
    unsigned char header[18];
    tga_header(header, width, height);
    FILE* file = std::fopen(out, "wb");
    if (!file) fatal_errorf("karvel-view: cannot write %s: %s", out, std::strerror(errno));
    const bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
                         std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    if (std::fclose(file) != 0 || !written)
        fatal_errorf("karvel-view: %s is incomplete: %s", out, std::strerror(errno));
}
