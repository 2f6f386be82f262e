// section_bench: plays each of the demo's 17 sections for a fixed number of
// frames on the fixed time base, headless, and prints per section the frame
// rate, the time per frame, the processor's split between our code and
// OpenGL, and the faces, draws and depth read-backs per frame.
//
//     cd build/demo && ../section_bench [--frames N] [--size WxH] [--backend B] [--json FILE]
//
// --backend both plays the demo once with each drawing backend (a run of
// this program each) and prints their frame rates side by side.
//
// scripts/section-bench.sh builds everything and runs it in build/demo.
#include "cpu_samples.h"

#include "shell/record_plan.h"
#include "shell/startup.h"
#include "timeline/recording.h"
#include "timeline/sections.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The step of the demo's time, not a speed limit or a result: each frame advances the demo by 1/60
// s however long it takes to draw.
enum { BENCH_FPS = 60 };

// ours and opengl are percentages of the section's samples and may add up to less than 100, as
// other libraries have no column. faces, draws and readbacks are averages per frame.
struct SectionRow {
    double fps, ms, ours, opengl, faces, draws, readbacks;
};

// Indexed by the part numbers in section_plans, so the order must follow those numbers.
static const char* const part_names[] = {"", "intro", "mirror", "wobbel", "gang", "oil", "greez",
                                         "tunnel", "water", "night", "spider", "sofa", "endscreen"};

static void usage(FILE* out)
{
    std::fputs("usage: section_bench [--frames N] [--size WxH] [--backend fixed|shader|both] [--json FILE]\n"
               "                     [--compare OLD.json]\n"
               "Plays every section of the demo for N frames (default 120) at WxH (default\n"
               "640x480, multiples of 8) on a fixed time base of 60 frames per second, off\n"
               "screen, and prints a table per section with the faces and the draws per\n"
               "frame; --json also writes the figures as JSON, --compare prints each\n"
               "section's frame rate beside the one in an earlier JSON file. --backend\n"
               "picks the drawing (default: KARVEL_DRAW's, else fixed-function); both\n"
               "plays the demo with each and prints the two frame rates and their ratio\n"
               "per section. Run it in the folder that holds Data (scripts/section-bench.sh\n"
               "does).\n",
               out);
}

// Returns the exit code as well, so main can print the message and leave in one statement.
static int usage_error(const char* message)
{
    std::fprintf(stderr, "section_bench: %s\n", message);
    usage(stderr);
    return 2;
}

static std::string section_parts(int section)
{
    const SectionPlan& plan = section_plans[section];
    std::string names;
    // Joins the names with "+", leaving it out before the first: parts 1 and 2 give
    // "intro+mirror". A section without draws gives an empty string.
    for (int i = 0; i < plan.draw_count; ++i) names += (i ? "+" : "") + std::string(part_names[plan.draws[i].part]);
    return names;
}

static SectionRow row_of(int section)
{
    const SectionFigures& f = section_figures[section];
    // Selects the samples whose tag is this section's number, which the handler read from
    // recording_section. They must be counted after sampling has stopped and in the same process.
    SampleCounts samples = count_cpu_samples(section);
    // The lower bound of 1 here and for the samples keeps a section without frames or samples from
    // dividing by zero. 120 frames in 2 seconds give 60 fps and 16.67 ms.
    double frames = std::max(1, f.frames);
    double total = static_cast<double>(std::max<size_t>(1, samples.total));
    return {f.seconds > 0.0 ? f.frames / f.seconds : 0.0, 1000.0 * f.seconds / frames,
            100.0 * static_cast<double>(samples.counts[CODE_OURS]) / total,
            100.0 * static_cast<double>(samples.counts[CODE_OPENGL]) / total, static_cast<double>(f.faces) / frames,
            static_cast<double>(f.draws) / frames, static_cast<double>(f.readbacks) / frames};
}

// Takes its own copy, because sorting the caller's list would lose the section order. An even
// count averages the middle two: 1, 2, 3, 4 gives 2.5. An empty list gives 0.
static double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

static std::string machine_line()
{
    utsname name = {};
    uname(&name);
    char line[256];
    std::snprintf(line, sizeof line, "%s %s, %ld processors", name.sysname, name.machine,
                  sysconf(_SC_NPROCESSORS_ONLN));
    return line;
}

static void print_table(const std::vector<SectionRow>& rows)
{
    std::printf("section  parts              fps   ms/frame  ours %%  OpenGL %%  faces/frame  draws/frame  "
                "read-backs/frame\n");
    for (size_t s = 0; s < rows.size(); ++s) {
        const SectionRow& r = rows[s];
        std::printf("%7zu  %-16s %6.1f %9.2f %7.1f %9.1f %12.0f %12.0f %17.1f\n", s,
                    section_parts(static_cast<int>(s)).c_str(), r.fps, r.ms, r.ours, r.opengl, r.faces, r.draws,
                    r.readbacks);
    }
    std::vector<double> fps;
    for (const SectionRow& r : rows) fps.push_back(r.fps);
    std::printf("median   %-16s %6.1f\n", "whole demo", median(fps));
}

// The "fps" figures of an earlier run's JSON, in section order.
static std::vector<double> earlier_rates(const char* path)
{
    std::vector<double> rates;
    FILE* file = std::fopen(path, "r");
    // An unreadable file gives an empty list, which callers notice by its length.
    if (!file) return rates;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    // Matches the exact spelling write_json uses, including the space. "median_fps" and
    // "time_base_fps" are passed over, because their quote does not stand directly before fps. A
    // change to that key in write_json has to be made here too.
    for (size_t at = text.find("\"fps\": "); at != std::string::npos; at = text.find("\"fps\": ", at + 1))
        rates.push_back(std::atof(text.c_str() + at + 7));
    return rates;
}

static void print_comparison(const std::vector<SectionRow>& rows, const char* path)
{
    std::vector<double> before = earlier_rates(path);
    // Rates are paired by position alone, so the lists must be equally long. The table above is
    // already printed, and a mismatch only skips the comparison.
    if (before.size() != rows.size()) {
        std::fprintf(stderr, "section_bench: %s holds no figures for %zu sections\n", path, rows.size());
        return;
    }
    std::printf("\nagainst %s:\nsection  parts              fps before    now  change\n", path);
    for (size_t s = 0; s < rows.size(); ++s)
        std::printf("%7zu  %-16s %10.1f %6.1f %+6.1f %%\n", s, section_parts(static_cast<int>(s)).c_str(), before[s],
                    rows[s].fps, before[s] > 0.0 ? 100.0 * (rows[s].fps / before[s] - 1.0) : 0.0);
}

struct BenchSize {
    int width = 640, height = 480;
};

static bool write_json(const char* path, const std::vector<SectionRow>& rows, int frames, BenchSize size)
{
    FILE* file = std::fopen(path, "w");
    if (!file) return false;
    std::vector<double> fps;
    for (const SectionRow& r : rows) fps.push_back(r.fps);
    std::fprintf(file, "{\n  \"machine\": \"%s\",\n  \"size\": \"%dx%d\",\n  \"time_base_fps\": %d,\n",
                 machine_line().c_str(), size.width, size.height, BENCH_FPS);
    std::fprintf(file, "  \"frames_per_section\": %d,\n  \"median_fps\": %.1f,\n  \"sections\": [\n", frames,
                 median(fps));
    for (size_t s = 0; s < rows.size(); ++s) {
        const SectionRow& r = rows[s];
        std::fprintf(file,
                     "    {\"section\": %zu, \"parts\": \"%s\", \"fps\": %.1f, \"ms_per_frame\": %.2f, "
                     "\"ours_percent\": %.1f, \"opengl_percent\": %.1f, \"faces_per_frame\": %.0f, "
                     "\"draws_per_frame\": %.0f, \"readbacks_per_frame\": %.1f}%s\n",
                     s, section_parts(static_cast<int>(s)).c_str(), r.fps, r.ms, r.ours, r.opengl, r.faces, r.draws,
                     r.readbacks, s + 1 < rows.size() ? "," : "");
    }
    std::fprintf(file, "  ]\n}\n");
    // Closing writes out what is still buffered, so a failure at that point, on a full disk for
    // instance, is reported too.
    return std::fclose(file) == 0;
}

// Runs this program again with the arguments given, and --backend backend
// --json path; true when it succeeded.
static bool run_with_backend(const char* self, std::vector<std::string> args, const char* backend,
                             const std::string& path)
{
    // args is this call's own copy, so the caller's list is unchanged for the next backend.
    args.insert(args.end(), {"--backend", backend, "--json", path});
    // argv points into the strings of args, so it is filled only after the last insertion, which
    // could move them. The closing null marks the end of the list for execv.
    std::vector<char*> argv = {const_cast<char*>(self)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Sends buffered text out before the child starts, so it appears ahead of the child's own
    // output.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        // /proc/self/exe starts this same binary whatever argv[0] says and whatever the current
        // folder is.
        execv("/proc/self/exe", argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffers inherited from
        // the parent, and 127 tells the parent that the run failed.
        _exit(127);
    }
    int status = 0;
    // The order matters: a failed fork gives -1 and must not reach waitpid, and the exit code has
    // meaning only after a normal exit. A child ended by a signal counts as failed.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The order fixes the meaning of rates[0] and rates[1] in run_both. The words are also the values
// given to --backend and part of the temporary file names.
static const char* const BACKENDS[2] = {"fixed", "shader"};

// Both backends, each in a run of its own, then their rates side by side.
static int run_both(const char* self, const std::vector<std::string>& args, const char* json, BenchSize size)
{
    std::vector<double> rates[2];
    for (int b = 0; b < 2; ++b) {
        const std::string path = "section-bench-" + std::string(BACKENDS[b]) + ".json";
        // The child prints its own table and leaves its rates in the file, which is the only way
        // they get back to this process.
        if (!run_with_backend(self, args, BACKENDS[b], path)) return 1;
        rates[b] = earlier_rates(path.c_str());
        std::remove(path.c_str());
        // Checked before the tables below index both lists up to SECTION_COUNT.
        if (rates[b].size() != SECTION_COUNT) return 1;
    }
    std::printf("\nboth backends at %dx%d:\nsection  parts            fixed fps  shader fps  shader/fixed\n", size.width,
                size.height);
    FILE* file = json ? std::fopen(json, "w") : nullptr;
    if (file)
        std::fprintf(file, "{\n  \"machine\": \"%s\",\n  \"size\": \"%dx%d\",\n  \"sections\": [\n",
                     machine_line().c_str(), size.width, size.height);
    for (int s = 0; s < SECTION_COUNT; ++s) {
        const double fixed = rates[0][static_cast<size_t>(s)], shader = rates[1][static_cast<size_t>(s)];
        // Above 1 the shader backend is faster: 50 and 75 fps give 1.50. A fixed rate of 0 gives 0
        // instead of a division by zero.
        const double ratio = fixed > 0.0 ? shader / fixed : 0.0;
        std::printf("%7d  %-16s %9.1f %11.1f %13.2f\n", s, section_parts(s).c_str(), fixed, shader, ratio);
        if (file)
            std::fprintf(file, "    {\"section\": %d, \"parts\": \"%s\", \"fixed_fps\": %.1f, \"shader_fps\": %.1f, "
                               "\"ratio\": %.2f}%s\n",
                         s, section_parts(s).c_str(), fixed, shader, ratio, s + 1 < SECTION_COUNT ? "," : "");
    }
    std::printf("median   %-16s %9.1f %11.1f\n", "whole demo", median(rates[0]), median(rates[1]));
    if (file) {
        std::fprintf(file, "  ]\n}\n");
        std::fclose(file);
    }
    return 0;
}

static bool read_size(const char* text, BenchSize* size)
{
    int w = 0, h = 0;
    char end = '\0';
    // Only exactly two conversions pass: a third means text after the height. size is written only
    // after all checks, so a refused word leaves it as it was.
    if (std::sscanf(text, "%dx%d%c", &w, &h, &end) != 2) return false;
    if (w < 8 || h < 8 || w > 8192 || h > 8192 || w % 8 || h % 8) return false;
    *size = {w, h};
    return true;
}

int main(int argc, char** argv)
{
    const char* json = nullptr;
    const char* compare = nullptr;
    int frames = 120;
    BenchSize size;
    // A pass of its own, so help is given wherever it stands, even after an option that would be
    // refused.
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            usage(stdout);
            return 0;
        }
    const char* backend = nullptr;
    std::vector<std::string> passed;   // the options a run per backend gets too
    for (int i = 1; i < argc; ++i) {
        // Every option takes a value, so one in last place is incomplete. This check also makes
        // each argv[++i] below stay within the list.
        if (i + 1 >= argc) return usage_error("an option needs a value");
        // --backend and --json are held back because run_with_backend adds its own for each run.
        if (std::strcmp(argv[i], "--json") && std::strcmp(argv[i], "--backend") && std::strcmp(argv[i], "--compare"))
            passed.insert(passed.end(), {argv[i], argv[i + 1]});
        if (!std::strcmp(argv[i], "--backend")) {
            backend = argv[++i];
            const bool known = !std::strcmp(backend, "fixed") || !std::strcmp(backend, "shader") ||
                               !std::strcmp(backend, "both");
            if (!known) return usage_error("--backend takes fixed, shader or both");
        } else if (!std::strcmp(argv[i], "--json")) {
            json = argv[++i];
        } else if (!std::strcmp(argv[i], "--compare")) {
            compare = argv[++i];
        } else if (!std::strcmp(argv[i], "--size")) {
            if (!read_size(argv[++i], &size)) return usage_error("--size takes WxH, multiples of 8 from 8 to 8192");
        } else if (!std::strcmp(argv[i], "--frames")) {
            char* end = nullptr;
            errno = 0;
            long n = std::strtol(argv[++i], &end, 10);
            // errno catches a number too large for long. An empty value converts to 0 and fails
            // the lower limit.
            if (*end != '\0' || errno || n < 1 || n > 100000) return usage_error("--frames takes 1 to 100000");
            frames = static_cast<int>(n);
        } else {
            return usage_error("unknown option");
        }
    }
    // Leaves before the environment and record_plan are touched; each child comes through this
    // main again with a single backend and sets them itself.
    if (backend && !std::strcmp(backend, "both")) return run_both(argv[0], passed, json, size);
    // Replaces an inherited KARVEL_DRAW; without --backend the inherited value stands. These
    // variables are set before karvel_main so that they are in place when the demo starts up.
    if (backend) setenv("KARVEL_DRAW", backend, 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The last argument 0 keeps a value the user has already set.
    setenv("KARVEL_UNATTENDED", "yes", 0);
    record_plan.mode = RECORD_BENCH;
    record_plan.fps = BENCH_FPS;
    record_plan.bench_frames = frames;
    record_plan.width = size.width;
    record_plan.height = size.height;
    // A writable array for karvel_main. The longest text, with 8192x8192, has 30 characters, so it
    // fits.
    char words[64];
    std::snprintf(words, sizeof words, "window nosound res%dx%dx32", size.width, size.height);
    // Passes the address, not the value: the handler reads the current section number at each
    // tick, which lets row_of separate the samples later.
    start_cpu_samples(&recording_section);
    int result = karvel_main(words);
    stop_cpu_samples();
    // A failed run passes its code on and prints no table, as its figures would be incomplete.
    if (result != 0) return result;
    std::vector<SectionRow> rows;
    for (int s = 0; s < SECTION_COUNT; ++s) rows.push_back(row_of(s));
    // Read back from the environment, so the line names the setting in force whether it came from
    // --backend or was inherited.
    const char* drawing = std::getenv("KARVEL_DRAW");
    std::printf("%d frames per section at %dx%d, time base %d fps, %s drawing; %s\n", frames, size.width,
                size.height, BENCH_FPS, drawing && !std::strcmp(drawing, "shader") ? "shader" : "fixed-function",
                machine_line().c_str());
    print_table(rows);
    // Comes before the JSON is written, so --compare and --json may name the same file: the old
    // rates are read before the file is replaced.
    if (compare) print_comparison(rows, compare);
    if (json && !write_json(json, rows, frames, size)) {
        std::fprintf(stderr, "section_bench: cannot write %s\n", json);
        return 1;
    }
    return 0;
}
