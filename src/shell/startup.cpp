#include "shell/startup.h"

#include "archive/archive.h"
#include "draw/draw.h"
#include "platform/data_places.h"
#include "platform/gl_window.h"
#include "platform/screen_text.h"
#include "render/glow_depth.h"
#include "render/render_scene.h"
#include "shell/command_line.h"
#include "shell/data_folder.h"
#include "shell/frame.h"
#include "shell/preload.h"
#include "shell/loading_screen.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "shell/window.h"
#include "timeline/demo.h"

#include <cstdio>
#include <cstdlib>
#include <string>

static void clear_both_buffers()
{
    for (int i = 0; i < 2; ++i) {
        draw_clear(DRAW_COLOUR_BUFFER, 0.0f, 0.0f, 0.0f);
        draw_finish();
        platform_swap_buffers();
    }
}

void init_graphics()
{
    draw_reset_state();
    if (settings.fullscreen) enter_fullscreen();
    log_message(draw_description());
    frame_counter = 0;
    // For comparisons: every glow's probes read back, as slow as that is.
    const char* probes = std::getenv("KARVEL_GLOW_PROBES");
    if (probes && std::string(probes) == "read") glow_probe_mode = GLOW_PROBES_READ;
    alloc_render_buffers();
    preload_shared_assets();
}

static bool data_present()
{
    if (data_archive.stream) return true;
    const int handle = data_open(shared_texture_names[0], "rb");
    if (handle < 0) return false;
    data_close(handle);
    return true;
}

// The platform's places in turn (a loose file in the working folder still
// overrides its packed copy). Without the data nothing can load: say so,
// every place looked in and how to get the data, before a window opens.
static void mount_data()
{
    std::string tried;
    for (const DataPlace& place : platform_data_places()) {
        data_folder = place.folder;
        data_mount(data_path("Data").c_str());
        if (data_present()) return;
        tried += (tried.empty() ? "" : ", nor ") + place.name;
    }
    fatal_errorf("Texture %s not found\n\nThere is no \"Data\" %s, and its files are not there either. %s",
                 shared_texture_names[0], tried.c_str(), platform_wording.get_data);
}

int karvel_main(char* command_line)
{
    mount_data();
    lower_case(command_line);
    apply_command_line(command_line, &settings);
    if (!CreateOpenGLWindow(WINDOW_TITLE, 0, 0, settings.width, settings.height))
        fatal_error("CreateOpenGLWindow() failed");
    platform_show_window();
    clear_both_buffers();
    platform_open_screen_font(LOADING_LINE_HEIGHT);
    init_graphics();
    demo_run(command_line);
    log_scale_cost();
    platform_close_screen_font();
    platform_close_window();
    return 0;
}
