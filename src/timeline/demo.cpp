#include "timeline/demo.h"

#include "archive/archive.h"
#include "models/model.h"
#include "parts/mirror.h"
#include "parts/part_memory.h"
#include "platform/events.h"
#include "platform/main_loop.h"
#include "render/render_scene.h"
#include "scene/scene.h"
#include "shell/command_line.h"
#include "shell/frame.h"
#include "shell/gl_state.h"
#include "shell/loading_screen.h"
#include "shell/log.h"
#include "shell/random.h"
#include "shell/record_plan.h"
#include "shell/settings.h"
#include "shell/window.h"
#include "textures/texture.h"
#include "timeline/fast_forward.h"
#include "timeline/music.h"
#include "timeline/parts.h"
#include "timeline/quit.h"
#include "timeline/recording.h"
#include "timeline/screenshot.h"
#include "timeline/sections.h"
#include "timeline/timing.h"
#include "timeline/transitions.h"
#include "timeline/wave_reach.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

float section_time = 0.0f;
int section_index = -1;

static const float LIVE_START_FPS = 30.0f;

static bool screenshot_requested = false;
static int noise_texture = -1;
static int mirror_texture_index = -1;

void set_section_time(float seconds) { section_time = seconds; }

static void load_parts()
{
    for (int part = 1; part <= PART_COUNT; ++part) {
        char line[32];
        std::snprintf(line, sizeof line, "Loading part %d", part);
        loading_text(line, false);
        use_random_stream(part);
        begin_part_memory(part);
        part_init(part);
        end_part_memory();
    }
    // The noise of section 13 must be loaded while the archive is open;
    // like every other texture, a missing one stops the demo here.
    noise_texture = find_texture("noise.bmp", true);
    // The mirror part loaded its picture; the capture copies into it.
    if (mirror_scene()) mirror_texture_index = find_texture("mirror.bmp", false);
}

static void pump_messages()
{
    PlatformEvent event;
    while (platform_poll_event(&event)) {
        window_proc(&event);
        if (event.kind != EVENT_KEY_DOWN) continue;
        if (event.key == KEY_ESCAPE) request_quit(true);
        if (event.key == KEY_RETURN) screenshot_requested = true;
    }
}

int mirror_texture_id() { return mirror_texture_index; }

// A section starts as it does in every run: the OpenGL state of every
// frame, and the parts it introduces (with the noise of section 13) back at
// their start, their generators seeded afresh.
static void start_section(int index)
{
    set_default_gl_state();
    for (int part = 1; part <= PART_COUNT; ++part) {
        if (part_intro_section(part) != index) continue;
        restore_part_memory(part);
        seed_random_stream(part);
    }
    if (index == SECTION_NOISE) seed_random_stream(RANDOM_NOISE);
}

int advance_sections(float t)
{
    int steps = 0;
    int last = std::min(section_start_count, static_cast<int>(TIMING_ENTRIES)) - 1;
    while (section_index < last && t >= section_start[section_index + 1]) {
        ++section_index;
        ++steps;
        reset_model_animations();
        start_section(section_index);
        if (section_index == SECTION_WAVE) {
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            glEnable(GL_STENCIL_TEST);
            reset_wave_reach();
        }
        if (section_index == SECTION_WAVE_END) glDisable(GL_STENCIL_TEST);
    }
    return steps;
}

static void draw_part(const SectionDraw* draw, float t)
{
    float local = draw_local_time(draw, t);
    use_random_stream(draw->part);
    part_update(draw->part, local);
    Scene* scene = part_scene(draw->part);
    if (scene) {
        render_scene(scene, false, local, draw->camera);
    } else {
        // Not built yet: its picture is black.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

// Section 1: the mirror part renders its room twice, first into the
// mirror's texture, then at full size with the credits over it.
static void draw_mirror_section(float t)
{
    float local = t - section_start[SECTION_MIRROR];
    Scene* scene = mirror_scene();
    use_random_stream(section_plans[SECTION_MIRROR].draws[0].part);
    mirror_update(local);
    if (local < 37.0f && scene && mirror_texture_index >= 0) capture_mirror(scene, local, mirror_texture_index);
    mirror_surface_update(local);
    if (scene) render_scene(scene, false, local, true);
    else draw_part(&section_plans[SECTION_MIRROR].draws[0], t);
    if (local < 20.0f) credits_draw(local);
    end_frame(scene);
}

// A part of the wave section draws only where the stencil shows it, and
// only in the rows that can hold such pixels. A part not built clears the
// whole screen, as it does everywhere else.
static void wave_part_state(int part, bool built)
{
    glStencilFunc(part == 0 ? GL_NOTEQUAL : GL_EQUAL, 1, 1);
    if (built) clip_to_wave_part(part);
    else glDisable(GL_SCISSOR_TEST);
}

static void draw_section(int index, float t)
{
    if (index == SECTION_MIRROR) {
        draw_mirror_section(t);
        return;
    }
    const SectionPlan* plan = &section_plans[index];
    if (index == SECTION_WAVE) draw_wave_mask(t, section_start[SECTION_WAVE]);
    for (int i = 0; i < plan->draw_count; ++i) {
        if (index == SECTION_WAVE) wave_part_state(i, part_scene(plan->draws[i].part) != nullptr);
        draw_part(&plan->draws[i], t);
    }
    if (index == SECTION_WAVE) glDisable(GL_SCISSOR_TEST);
    float local = t - section_start[index];
    if (index == SECTION_NOISE && local > 45.0f) draw_noise_overlay(noise_texture, t, local);
    end_frame(part_scene(plan->draws[plan->draw_count - 1].part));
}

void run_demo_frame(float start) { run_demo_frame_at(timer_seconds() + start); }

void run_demo_frame_at(float t)
{
    pump_messages();
    advance_sections(t);
    if (section_index >= 0 && section_index < SECTION_COUNT) set_section_time(t - section_start[section_index]);
    if (quit_requested()) return;
    if (section_index < 0 || section_index >= SECTION_COUNT) {
        request_quit(true);
        return;
    }
    // Whatever a scene leaves uncovered is black, not an earlier frame.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_section(section_index, t);
    if (screenshot_requested) {
        screenshot_requested = false;
        write_screenshot();
    }
}

static bool main_loop_pass()
{
    if (quit_requested()) return false;
    run_demo_frame(settings.start_offset);
    return !quit_requested();
}

static void finish_demo()
{
    if (settings.sound) music_stop();
    restore_display();
    free_timing();
}

void demo_run(const char* command_line)
{
    read_timing("timing.dat");
    load_parts();
    data_unmount();
    settings.sound = sound_wanted(command_line) && record_plan.mode == RECORD_NONE;
    settings.start_offset = record_plan.mode == RECORD_NONE ? start_offset(command_line) : record_plan.from;
    init_screenshot_counter();
    // The first frame is the one a recorded run at its default rate shows
    // at the start second; the music starts when the parts are there.
    if (record_plan.mode == RECORD_NONE) bring_demo_to(settings.start_offset, LIVE_START_FPS);
    if (settings.sound) {
        loading_text("Loading music...", false);
        music_start(settings.start_offset);
    }
    if (record_plan.mode != RECORD_NONE) {
        run_recording();
        finish_demo();
    } else {
        platform_main_loop(main_loop_pass, finish_demo);
    }
}
