/*
 * Plays the demo frame by frame on a fixed clock, so that a frame's time depends on its number and
 * not on how fast the machine draws. run_recording sets that clock and runs the one mode that
 * record_plan names. Capture and stills go through play_frame, counting from 0, and take their
 * pictures from kept_frame_pixels, which is why keep_frame_pixels(true) comes before their loops.
 * The benchmark steps through the sections itself and leaves its results in section_figures.
 * Failures are reported through fatal_error or fatal_errorf.
 */
#include "timeline/recording.h"

#include "platform/sound_decode.h"
#include "platform/system.h"
#include "platform/video_pipe.h"
#include "render/faces.h"
#include "render/glows.h"
#include "shell/data_folder.h"
#include "shell/frame.h"
#include "shell/log.h"
#include "shell/record_plan.h"
#include "shell/settings.h"
#include "timeline/demo.h"
#include "timeline/fast_forward.h"
#include "timeline/media_files.h"
#include "timeline/quit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

SectionFigures section_figures[SECTION_COUNT];
volatile int recording_section = -1;

typedef std::chrono::steady_clock Clock;

// The starts ascend, so the last one at or before the earliest still wins: with starts 0, 10, 20
// and stills at 25 and 12 the result is 10. count must be at least 1, as the minimum is read
// without a test.
float stills_start(const float* times, int count)
{
    float earliest = *std::min_element(times, times + count);
    float start = section_start[0];
    for (int k = 0; k < SECTION_COUNT; ++k)
        if (section_start[k] <= earliest) start = section_start[k];
    return start;
}

// Rounds to the nearest frame: 10.51 s in a run from 10 s at 30 fps is 15.3, so frame 15. Two
// close times can share a frame.
long frame_for_time(float t, float from, float fps)
{
    return std::lround((static_cast<double>(t) - from) * fps);
}

// Plays frame k of a run that starts at demo second from; false once the
// demo has ended (or the window was closed) and nothing was drawn.
static bool play_frame(long k, float from)
{
    float t = fixed_frame_time(from, k, record_plan.fps);
    // Only frame 0 brings the parts to the start, so callers must begin at 0 and go up one by one.
    if (k == 0) bring_demo_to(t, record_plan.fps);
    // The clock counts from the run's start, not the demo's: frame 60 at 30 fps sets 2 s whatever
    // from is.
    set_fixed_clock(static_cast<double>(k) / static_cast<double>(record_plan.fps));
    run_demo_frame_at(t);
    return !quit_requested();
}

static void check(bool ok, const std::string& error)
{
    if (!ok) fatal_error(error.c_str());
}

// "frame 120 of 300, 41.2 fps, 4 s left", rewritten in place on a terminal.
static void show_progress(const char* what, long done, long total, Clock::time_point start)
{
    static double last_shown = -1.0;
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    bool last = done == total;
    bool tty = error_output_is_terminal();
    // The start value of -1 lets a terminal show the first frame at once; a log waits until 9 s
    // and then at least 10 s between lines. The last frame is shown regardless.
    if (!last && seconds - last_shown < (tty ? 0.5 : 10.0)) return;
    last_shown = seconds;
    double rate = seconds > 0.0 ? static_cast<double>(done) / seconds : 0.0;
    double left = rate > 0.0 ? static_cast<double>(total - done) / rate : 0.0;
    std::fprintf(stderr, "%s%s: frame %ld of %ld, %.1f fps, %.0f s left%s", tty ? "\r" : "", what, done, total,
                 rate, left, tty && !last ? "   " : "\n");
    std::fflush(stderr);
}

static float demo_end() { return section_start[SECTION_COUNT]; }

static long capture_frame_count()
{
    float from = record_plan.from, end = demo_end();
    if (from >= end) fatal_errorf("The capture starts at %g s, after the demo's end at %g s", from, end);
    // A negative length means up to the end. From 10 s with the end at 14 s, a length of 6 is cut
    // to 4, or 100 frames at 25 fps; a length of 0 still gives one frame.
    float length = record_plan.length < 0.0f ? end - from : std::min(record_plan.length, end - from);
    return std::max(1L, std::lround(static_cast<double>(length) * record_plan.fps));
}

static SoundClip capture_sound(long frames)
{
    SoundClip clip;
    char error[512];
    // Taken from the rounded frame count, so that sound and pictures last equally long.
    double seconds = static_cast<double>(frames) / record_plan.fps;
    if (!platform_decode_sound(data_path("Music").c_str(), record_plan.from, seconds, &clip, error, sizeof error))
        fatal_errorf("Cannot decode the soundtrack: %s", error);
    return clip;
}

static void capture_to_images(long frames, const SoundClip& sound)
{
    std::string folder = capture_folder_name(record_plan.output);
    std::error_code made;
    // create_directory also returns false for a folder that exists, so an older capture's folder
    // is not written into.
    if (!std::filesystem::create_directory(folder, made)) fatal_errorf("Cannot make the folder %s", folder.c_str());
    std::string error;
    check(write_wav_file(folder + "/sound.wav", sound.samples.data(), sound.samples.size(), sound.rate,
                         sound.channels, &error),
          error);
    Clock::time_point start = Clock::now();
    for (long k = 0; k < frames && play_frame(k, record_plan.from); ++k) {
        int width, height;
        const unsigned char* pixels = kept_frame_pixels(&width, &height);
        char name[32];
        std::snprintf(name, sizeof name, "/frame%06ld.tga", k);
        check(write_tga_file(folder + name, pixels, width, height, &error), error);
        show_progress("capture", k + 1, frames, start);
    }
}

static void capture_to_video(const std::string& ffmpeg, long frames, const SoundClip& sound)
{
    std::string output = record_plan.output;
    std::string wav = output + ".sound.wav";
    std::string error;
    // The sound file must be complete before ffmpeg starts, as its path is among the arguments.
    check(write_wav_file(wav, sound.samples.data(), sound.samples.size(), sound.rate, sound.channels, &error), error);
    VideoPipe pipe;
    bool ok = start_video_pipe(
        ffmpeg_arguments(ffmpeg, output, wav, record_plan.width, record_plan.height, record_plan.fps), &pipe, &error);
    Clock::time_point start = Clock::now();
    for (long k = 0; ok && k < frames && play_frame(k, record_plan.from); ++k) {
        int width, height;
        const unsigned char* pixels = kept_frame_pixels(&width, &height);
        ok = write_video_frame(&pipe, pixels, static_cast<size_t>(width) * height * 3, &error);
        show_progress("capture", k + 1, frames, start);
    }
    // The pipe is finished even after a failed write, and the sound file removed, before check
    // reports. The first error is the one kept.
    if (pipe.pid > 0) {
        std::string finish_error;
        if (!finish_video_pipe(&pipe, &finish_error) && ok) {
            ok = false;
            error = finish_error;
        }
    }
    std::remove(wav.c_str());
    check(ok, error);
    std::fprintf(stderr, "capture: wrote %s\n", output.c_str());
}

static void run_capture()
{
    long frames = capture_frame_count();
    SoundClip sound = capture_sound(frames);
    keep_frame_pixels(true);
    std::string ffmpeg = record_plan.images_only ? "" : find_program("ffmpeg");
    if (ffmpeg.empty()) capture_to_images(frames, sound);
    else capture_to_video(ffmpeg, frames, sound);
}

static std::string still_path(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "/still-%02d.tga", index);
    return std::string(record_plan.output) + name;
}

static void run_stills()
{
    RecordPlan& plan = record_plan;
    if (!plan.from_given) plan.from = stills_start(plan.stills, plan.still_count);
    std::error_code made;
    // An existing folder is accepted here; an existing still stops the run, and does so before a
    // frame is played.
    std::filesystem::create_directory(plan.output, made);
    long last = 0;
    for (int i = 0; i < plan.still_count; ++i) {
        if (plan.stills[i] < plan.from) fatal_errorf("The still at %g s lies before --from %g", plan.stills[i], plan.from);
        if (std::filesystem::exists(still_path(i), made)) fatal_errorf("%s exists already", still_path(i).c_str());
        last = std::max(last, frame_for_time(plan.stills[i], plan.from, plan.fps));
    }
    keep_frame_pixels(true);
    Clock::time_point start = Clock::now();
    std::string error;
    long k = 0;
    for (; k <= last && play_frame(k, plan.from); ++k) {
        int width, height;
        const unsigned char* pixels = kept_frame_pixels(&width, &height);
        for (int i = 0; i < plan.still_count; ++i)
            if (frame_for_time(plan.stills[i], plan.from, plan.fps) == k)
                check(write_tga_file(still_path(i), pixels, width, height, &error), error);
        show_progress("stills", k + 1, last + 1, start);
    }
    // k is now the number of frames played. If the demo ended after 75 frames, stills due at frame
    // 75 or later were not written.
    for (int i = 0; i < plan.still_count; ++i)
        if (frame_for_time(plan.stills[i], plan.from, plan.fps) >= k)
            fatal_errorf("The still at %g s lies at or after the demo's end at %g s", plan.stills[i], demo_end());
}

static void run_bench()
{
    for (int s = 0; s < SECTION_COUNT && !quit_requested(); ++s) {
        SectionFigures& figures = section_figures[s];
        figures = {};
        recording_section = s;
        // The totals keep running across sections, so a section's share is the difference from
        // these values.
        long long faces = faces_drawn_total, draws = draws_total, readbacks = depth_readbacks;
        Clock::time_point start = Clock::now();
        for (int j = 0; j < record_plan.bench_frames; ++j) {
            double t = section_start[s] + static_cast<double>(j) / record_plan.fps;
            set_fixed_clock(t);
            run_demo_frame(0.0f);
            // A frame that ends in a quit is not counted.
            if (quit_requested()) break;
            ++figures.frames;
        }
        figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        figures.faces = faces_drawn_total - faces;
        figures.draws = draws_total - draws;
        figures.readbacks = depth_readbacks - readbacks;
        recording_section = -1;
    }
}

void run_recording()
{
    use_fixed_clock(record_plan.fps);
    if (record_plan.mode == RECORD_CAPTURE) run_capture();
    if (record_plan.mode == RECORD_STILLS) run_stills();
    if (record_plan.mode == RECORD_BENCH) run_bench();
}
