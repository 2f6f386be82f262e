// The frame at a demo second does not depend on where a recorded run began:
// from 0, from the start of the section, or from a moment before the frame,
// every section gives the same bytes. Whatever a part carries from frame to
// frame (its random numbers, its records, the mirror's picture, the wave's
// stencil, the OpenGL state) must start with the part and be played up to
// the first frame.
#include "datakit/timing.h"
#include "support/demo_assets.h"
#include "support/demo_process.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct StartCase {
    int section;
    double second;   // the frame compared, inside the section
    double before;   // a later start than the section's, before the frame
};

// One frame per section. The mirror's frame comes after its reflection
// froze (local second 37), and its later start leaves the last capture to
// the frames played before the first one drawn; the wave's mask and the
// night's second showing (sections 3 and 13) build on frames before.
const StartCase start_cases[] = {
    {0, 20, 17},    {1, 62, 61},    {2, 80, 77},    {3, 86, 83},    {4, 111, 108},  {5, 150, 147},
    {6, 180, 177},  {7, 210, 207},  {8, 223, 220}, {9, 240, 237}, {10, 247, 244}, {11, 260, 257},
    {12, 270, 267}, {13, 301, 298}, {14, 340, 337}, {15, 352, 349}, {16, 360, 357},
};

const std::vector<std::string> offscreen = {"DISPLAY=", "WAYLAND_DISPLAY=", "KARVEL_UNATTENDED=yes"};

std::string second_text(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// Mean difference of two TGA files' bytes in percent of full scale.
double difference_percent(const std::string& a, const std::string& b)
{
    if (a.size() != b.size() || a.empty()) return 100.0;
    double sum = 0.0;
    for (size_t i = 18; i < a.size(); ++i)
        sum += std::abs(static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]));
    return sum / static_cast<double>(a.size() - 18) / 255.0 * 100.0;
}

struct StartAnywhere : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    }
    // Stills at the given seconds of a run from from, small and at 10 fps.
    void stills(const std::string& seconds, double from, const std::string& out)
    {
        ProcessOptions options;
        options.directory = dir.path;
        options.environment = offscreen;
        options.timeout_seconds = 600.0;
        ProcessResult run = run_process(KARVEL_BIN,
                                        {"--stills", seconds, "--from", second_text(from), "--fps", "10", "--size",
                                         "80x64", "--out", out},
                                        options);
        ASSERT_EQ(run.exit_code, 0) << run.err;
    }
};

TEST_F(StartAnywhere, EverySectionShowsTheSameFrameFromAnyStart)
{
    std::string all;
    for (const StartCase& c : start_cases) all += (all.empty() ? "" : ",") + second_text(c.second);
    stills(all, 0.0, "zero");
    int index = 0;
    for (const StartCase& c : start_cases) {
        char name[32];
        std::snprintf(name, sizeof name, "zero/still-%02d.tga", index++);
        const std::string from_zero = dir.read(name);
        ASSERT_FALSE(from_zero.empty()) << name;
        for (double from : {static_cast<double>(demo_section_times[c.section]), c.before}) {
            SCOPED_TRACE("section " + std::to_string(c.section) + ", frame at " + second_text(c.second) +
                         " s, run from " + second_text(from) + " s");
            const std::string out = "s" + std::to_string(c.section) + "from" + second_text(from);
            stills(second_text(c.second), from, out);
            const std::string frame = dir.read(out + "/still-00.tga");
            EXPECT_TRUE(frame == from_zero) << "differs from the run from 0 by " << difference_percent(frame, from_zero)
                                            << " %";
        }
    }
}

}  // namespace

namespace {

// The live demo started with "pos" shows first the frame a recorded run at
// its default 30 frames a second shows at that second. Return, pressed while
// the demo still loads, waits in the window's queue for the first frame,
// which then becomes the screenshot. At 301 s the night flickers with a new
// random flash in every frame.
TEST(LiveStart, FirstFrameIsTheRecordedRunsFrame)
{
    if (!have_display()) GTEST_SKIP() << "no X display";
    TempDir dir;
    std::string error;
    ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    ProcessOptions options;
    options.directory = dir.path;
    options.environment = offscreen;
    ProcessResult still = run_process(KARVEL_BIN, {"--stills", "301", "--from", "298", "--size", "80x64", "--out", "rec"},
                                      options);
    ASSERT_EQ(still.exit_code, 0) << still.err;

    DemoProcess demo;
    ASSERT_TRUE(start_demo(&demo, dir.path, {"window", "pos301", "res80x64x32", "nosound"},
                           {"KARVEL_UNATTENDED=yes", "SDL_AUDIODRIVER=dummy"}));
    ASSERT_TRUE(find_demo_window(&demo)) << "no window (or no xdotool)";
    ASSERT_TRUE(pause_demo(&demo));
    xdotool({"key", "--window", demo.window, "Return"});
    resume_demo(&demo);
    for (int i = 0; i < 1500 && !dir.exists("shot0000.tga"); ++i) usleep(20000);
    kill(demo.pid, SIGTERM);  // the way out is not what is tested here
    finish_demo(&demo, 30.0);
    ASSERT_TRUE(dir.exists("shot0000.tga"));
    const std::string shot = dir.read("shot0000.tga"), recorded = dir.read("rec/still-00.tga");
    EXPECT_TRUE(shot == recorded) << "differs by " << difference_percent(shot, recorded) << " %";
}

}  // namespace
