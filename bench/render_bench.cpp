// render_bench: renders a fixed scene built in code for a fixed number of
// frames and prints the frame rate and where the time goes.
//
//     scripts/with-display.sh build/render_bench [--size WxH] [FRAMES]
#include "bench_scene.h"
#include "cpu_samples.h"
#include "stage_timing.h"

#include "draw/draw.h"
#include "platform/gl_window.h"
#include "platform/message_box.h"
#include "render/faces.h"
#include "render/render_scene.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/settings.h"
#include "shell/window.h"


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>

// Frames drawn before the clocks and the sampler start, so that work done only on first use stays
// out of the figures.
enum { WARM_UP_FRAMES = 20 };

static const char* const usage_text =
    "usage: render_bench [--size WxH] [FRAMES]\n"
    "       render_bench --help\n\n"
    "Renders a fixed scene built in code for FRAMES frames (1 to 100000, default 300)\n"
    "at WxH (default 640x480, multiples of 8) and prints the frame rate, the faces and\n"
    "draws per frame, the processor time per frame, the share of our code and of\n"
    "OpenGL and the time of each stage of the render pass.\n"
    "It needs a display: scripts/with-display.sh build/render_bench gives it one.\n";

struct BenchOptions {
    int frames = 300;  // 0 after help, -1 after a usage error
    int width = 640, height = 480;
};

static bool read_frames(const char* text, int* frames)
{
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // end == text catches a word without a number, *end one with a tail such as "300x". A number
    // too large for long comes back as the largest or smallest long, which the range check
    // refuses.
    if (end == text || *end != '\0' || n < 1 || n > 100000) return false;
    *frames = static_cast<int>(n);
    return true;
}

static bool read_size(const char* text, int* width, int* height)
{
    char end = '\0';
    // The extra %c detects a tail: "640x480" converts two items, "640x480p" three.
    if (std::sscanf(text, "%dx%d%c", width, height, &end) != 2) return false;
    // The outputs are already overwritten when this fails, so the caller must not use them then.
    return *width >= 8 && *height >= 8 && *width <= 8192 && *height <= 8192 && *width % 8 == 0 && *height % 8 == 0;
}

static BenchOptions options_from(int argc, char** argv)
{
    BenchOptions options;
    bool frames_given = false;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) {
            std::fputs(usage_text, stdout);
            // Sets frames to 0 and leaves the default size; main takes the 0 as a request to exit
            // with success.
            return {0};
        }
        bool ok = false;
        if (std::strcmp(word, "--size") == 0) {
            // The index moves on only if another word follows, so a trailing --size fails without
            // reading past argv.
            ok = i + 1 < argc && read_size(argv[++i], &options.width, &options.height);
        } else {
            // Any word that is not an option known here arrives as a frame count, so a mistyped
            // option fails as a bad number. A second count is refused as well.
            ok = !frames_given && read_frames(word, &options.frames);
            frames_given = true;
        }
        if (!ok) {
            std::fprintf(stderr, "render_bench: FRAMES is one number from 1 to 100000; --size takes WxH, multiples "
                                 "of 8\n\n%s", usage_text);
            return {-1};
        }
    }
    return options;
}

static void open_bench_window(int width, int height)
{
    settings.fullscreen = false;
    settings.width = width;
    settings.height = height;
    if (!CreateOpenGLWindow("render_bench", 0, 0, width, height)) fatal_error("CreateOpenGLWindow() failed");
    // A window of another size would draw a different number of pixels, and its figures could not
    // be compared with others, so the run ends here.
    if (screen_width() != width || screen_height() != height)
        fatal_errorf("render_bench: the window came out %dx%d, not %dx%d", screen_width(), screen_height(), width,
                     height);
    platform_show_window();
    // These calls come after the window is created because drawing needs its OpenGL context.
    draw_reset_state();
    alloc_render_buffers();
    restore_viewport_size();
}

// The frames sweep the scene's animation once.
static float time_of(int frame, int frames)
{
    // The end itself is not reached: of 300 frames, number 150 is at 2 s and number 299 at about
    // 3.99 s. The warm-up covers the same span in 20 steps of 0.2 s.
    return BENCH_SCENE_LENGTH * static_cast<float>(frame) / static_cast<float>(frames);
}

// Seconds of processor time of all the process's threads.
static double cpu_seconds()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    // User and system time together, so time the kernel spends on the process's behalf counts too.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct FrameRun {
    double wall, cpu;   // seconds
};

static FrameRun run_whole_frames(Scene* scene, int frames)
{
    // Both clocks are read before the first frame and after the last end_frame, so the buffer
    // swaps are part of the measured time.
    const double wall = bench_clock(), cpu = cpu_seconds();
    for (int i = 0; i < frames; ++i) {
        render_scene(scene, false, time_of(i, frames), true);
        end_frame(scene);
    }
    return {bench_clock() - wall, cpu_seconds() - cpu};
}

static void print_scene(const BenchScene* b)
{
    const std::string description = draw_description();
    // Keeps the text before " from ". If that is missing, find returns npos and substr keeps the
    // whole description.
    std::printf("OpenGL: %s\n", description.substr(0, description.find(" from ")).c_str());
    std::printf("scene: %d meshes, %zu faces (every blend mode, wire frame, both highlights, overlay pass, "
                "translucency), %d vertices, all key-animated and lit;\n       %d lights: %d glowing (4 of "
                "them light the meshes, 2 with lens ghosts), %d flare sprites\n\n",
                b->scene.mesh_count, b->faces.size(), b->scene.vertex_count, b->scene.light_count,
                BENCH_GLOWING_LIGHTS, BENCH_FLARE_SPRITES);
}

static void print_samples()
{
    const SampleCounts s = count_cpu_samples();
    // With no samples the divisor becomes 1, so the shares print as 0.0 instead of a division by
    // zero.
    const double total = s.total ? static_cast<double>(s.total) : 1.0;
    auto share = [&](int owner) { return 100.0 * static_cast<double>(s.counts[owner]) / total; };
    std::printf("where the processor's time went in those frames (%zu samples of the CPU time of all threads):\n",
                s.total);
    std::printf("  our code (engine, renderer, glows)   %5.1f %%\n", share(CODE_OURS));
    std::printf("  inside OpenGL (libGL, Mesa driver,   %5.1f %%\n", share(CODE_OPENGL));
    std::printf("    rasteriser code generated at run time)\n");
    std::printf("  other libraries (C/C++ runtime,      %5.1f %%\n", share(CODE_OTHER_LIBRARIES));
    std::printf("    maths, SDL, X)\n\n");
}

static void print_stages(const double seconds[STAGE_COUNT], int frames)
{
    // Percentages are taken of the sum of all stages, not of a wall-clock time, so the column adds
    // up to 100 apart from rounding. The share of the drawing stages is what the software stages
    // leave.
    double total = 0.0, software = 0.0;
    for (int s = 0; s < STAGE_COUNT; ++s) {
        total += seconds[s];
        if (stage_is_software(s)) software += seconds[s];
    }
    std::printf("the same frames stage by stage (glFinish ends every stage that draws, so its time includes "
                "OpenGL's work):\n");
    for (int s = 0; s < STAGE_COUNT; ++s)
        std::printf("  %-24s %7.3f ms  %5.1f %%  %s\n", stage_names[s], 1000.0 * seconds[s] / frames,
                    100.0 * seconds[s] / total, stage_is_software(s) ? "our code only" : "our calls + OpenGL");
    std::printf("  software stages: %.1f %% of a staged frame (%.2f ms); stages that draw: %.1f %%\n\n",
                100.0 * software / total, 1000.0 * software / frames, 100.0 * (total - software) / total);
}

static void print_method()
{
    std::printf(
        "method: the first figures are whole frames as the demo draws them (render_scene, then end_frame with\n"
        "glFinish and the buffer swap), timed on the wall clock; during them a profiling timer samples the\n"
        "instruction the running thread is at and its callers, and each sample is put down to this program's\n"
        "own code (the engine is linked in statically) or to OpenGL's libraries, driver and generated code;\n"
        "a library routine such as memcpy counts for whichever of the two called it. The stage table\n"
        "renders the frames again with the render pass's stages called one by one and a glFinish after each\n"
        "stage that draws: the software stages call no OpenGL at all, the drawing stages hold both our\n"
        "per-face work and OpenGL's.\n");
}

int main(int argc, char** argv)
{
    platform_console_boxes(true);
    const BenchOptions options = options_from(argc, argv);
    const int frames = options.frames;
    // 0 means help was printed and exits with 0; -1 means a usage error and exits with 2. Options
    // are read before a window is opened, so --help works without a display.
    if (frames <= 0) return frames == 0 ? 0 : 2;
    open_bench_window(options.width, options.height);
    make_bench_textures();
    // The Scene inside holds pointers to this object's own camera and vectors, so it must not be
    // copied or moved once built.
    static BenchScene bench;
    build_bench_scene(&bench);
    std::printf("render_bench: %d frames at %d x %d\n", frames, options.width, options.height);
    print_scene(&bench);

    run_whole_frames(&bench.scene, WARM_UP_FRAMES);
    start_cpu_samples();
    // draws_total keeps running through the warm-up, so only the difference from this value
    // belongs to the measured frames.
    const long long draws = draws_total;
    const FrameRun run = run_whole_frames(&bench.scene, frames);
    // Stopped before anything is printed, so the samples cover the measured frames and not the
    // report.
    stop_cpu_samples();
    std::printf("whole frames: %.1f frames per second (%.2f ms per frame), %d triangle passes (faces) and %.0f "
                "draws per frame\n",
                frames / run.wall, 1000.0 * run.wall / frames, face_counter,
                static_cast<double>(draws_total - draws) / frames);
    // The percentage can pass 100: two threads busy throughout would use 200 % of the wall time.
    std::printf("processor time of all threads: %.2f ms per frame (%.0f %% of the wall time; the rest is spent "
                "waiting, for the X server or for a busy processor)\n\n",
                1000.0 * run.cpu / frames, 100.0 * run.cpu / run.wall);
    print_samples();

    // The sums start at zero and gather over all frames; print_stages divides them by the frame
    // count.
    double stages[STAGE_COUNT] = {};
    // A separate pass, because a glFinish after each drawing stage changes the timing. The
    // whole-frame figures above are already taken and stay unaffected.
    for (int i = 0; i < frames; ++i) render_in_stages(&bench.scene, time_of(i, frames), stages);
    print_stages(stages, frames);
    print_method();
    platform_close_window();
    return 0;
}
