/*
 * Opens the window and either plays a scene in it or renders one picture to a file. Each played
 * frame handles events and keys, advances the playback by the elapsed time, aims camera and
 * headlight, then clears, renders and shows. Both paths aim through viewer_view, which mouse
 * events change between frames. The window must be open before anything is drawn.
 */
#include "viewer/viewer_window.h"

#include "draw/draw.h"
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
#include "viewer/tga_file.h"
#include "viewer/viewer_options.h"


ViewerView viewer_view;

void open_viewer_window(const ViewerOptions* options)
{
    settings.fullscreen = false;
    settings.width = options->width;
    settings.height = options->height;
    if (!CreateOpenGLWindow("karvel-view", 0, 0, options->width, options->height))
        fatal_error("CreateOpenGLWindow() failed");
    const bool hidden = options->shot || options->sheet_count > 0;
    // A picture takes its dimensions from the window, so a hidden one must have exactly the size
    // asked for. A visible window may differ.
    if (hidden && (screen_width() != options->width || screen_height() != options->height))
        fatal_errorf("karvel-view: the window came out %dx%d, not %dx%d", screen_width(), screen_height(),
                     options->width, options->height);
    if (!hidden) platform_show_window();
    init_graphics();
    restore_viewport_size();
}

void clear_viewer_frame()
{
    draw_clear(DRAW_COLOUR_BUFFER | DRAW_DEPTH_BUFFER, 0.0f, 0.0f, 0.0f);
}

// Window events: size and close go to the demo's own handler, keys to the
// playback. Returns the last action a key asked for.
static PlaybackAction pump_viewer_events(Playback* playback)
{
    PlaybackAction action = PLAYBACK_NONE;
    PlatformEvent event;
    while (platform_poll_event(&event)) {
        // The demo's handler gets the event first, so on a resize it has run before the viewport
        // is restored.
        window_proc(&event);
        if (event.kind == EVENT_RESIZE) restore_viewport_size();
        // A drag event carries its movement in width and height, a wheel event its amount in key.
        if (event.kind == EVENT_MOUSE_DRAG && viewer_view.orbiting)
            orbit_drag(&viewer_view.orbit, event.width, event.height);
        if (event.kind == EVENT_WHEEL && viewer_view.orbiting) orbit_zoom(&viewer_view.orbit, event.key);
        if (event.kind == EVENT_KEY_DOWN) {
            PlaybackAction pressed = playback_key(playback, event.key);
            // A key that yields PLAYBACK_NONE leaves an action from earlier in the same pass
            // standing.
            if (pressed != PLAYBACK_NONE) action = pressed;
        }
    }
    return action;
}

PlaybackAction step_viewer_playback(Playback* playback, float* clock)
{
    // Tested before the events are pumped, so a quit requested by the window handler during this
    // pass is seen on the next one.
    if (quit_requested()) return PLAYBACK_QUIT;
    const PlaybackAction action = pump_viewer_events(playback);
    if (action == PLAYBACK_STATISTICS) settings.statistics = !settings.statistics;
    const float now = timer_seconds();
    // With clock at 12.0 and now at 12.25 the playback gets 0.25 seconds. The clock is then moved
    // up so that no time counts twice; the caller must start it from timer_seconds().
    playback_advance(playback, now - *clock);
    *clock = now;
    return action;
}

// The orbit camera where the mouse left it, the headlight where the camera
// was last drawn from (a camera with keys moves during the render).
static void aim_viewer(Scene* scene)
{
    // The camera is placed first because the headlight follows it; the other way round the light
    // would trail the mouse by a frame.
    if (viewer_view.orbiting) place_orbit_camera(&viewer_view.orbit, scene->camera);
    if (viewer_view.headlight) follow_camera(scene);
}

void show_viewer_frame(Scene* scene, float time, PlaybackAction action)
{
    aim_viewer(scene);
    clear_viewer_frame();
    render_scene(scene, false, time, true);
    // Taken between render and end_frame, while the finished picture is still in the frame being
    // drawn.
    if (action == PLAYBACK_SCREENSHOT) write_screenshot();
    end_frame(scene);
}

void play_viewer_window(Scene* scene, float length)
{
    Playback playback = start_playback(length, scene->fps);
    init_screenshot_counter();
    // Read just before the loop, so the setup above does not count as playing time.
    float clock = timer_seconds();
    for (;;) {
        const PlaybackAction action = step_viewer_playback(&playback, &clock);
        if (action == PLAYBACK_QUIT) break;
        set_section_time(playback.time);
        show_viewer_frame(scene, playback.time, action);
    }
}

void write_viewer_shot(Scene* scene, float time, const char* out)
{
    aim_viewer(scene);
    clear_viewer_frame();
    render_scene(scene, false, time, true);
    // The first render moves a keyed camera to its place for this time, after the headlight was
    // aimed. Under the orbit camera the light is already right, so one render is enough.
    if (viewer_view.headlight && !viewer_view.orbiting) {
        // Once more, with the headlight where the keys put the camera.
        aim_viewer(scene);
        clear_viewer_frame();
        render_scene(scene, false, time, true);
    }
    // Drawn before the pixels are read, so that the camera's flash is part of the picture.
    fade_overlay(scene->camera->flash);
    write_tga_file(out, screen_width(), screen_height(), read_frame_pixels(screen_width(), screen_height()));
}
