// A seek leaves no part in a state that playing cannot reach: frames
// reached by seeks, forward and back, into and out of every section, are
// the frames of a straight run from 0, byte for byte.
#include "support/demo_assets.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Stops in the order visited; each is reached by a seek from the one
// before. Far jumps both ways into every section, the mirror before and
// after its reflection freezes (local 37 s), the wave's mask (section 3)
// twice, the night's second showing (13) with and without its noise and
// back inside its own section, and the start again at the end.
const double seek_stops[] = {
    20, 301, 62, 340, 30, 247, 86, 352, 80, 260, 111, 270, 150, 240, 180, 223,
    210, 360, 298, 84, 326, 305, 88.6, 5,
};

std::string time_list()
{
    std::string list;
    for (double t : seek_stops) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%g", list.empty() ? "" : ",", t);
        list += text;
    }
    return list;
}

TEST(Seeks, EveryStopShowsTheFrameOfAStraightRun)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    ProcessOptions options;
    options.directory = dir.path;
    options.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "KARVEL_UNATTENDED=yes"};
    options.timeout_seconds = 900.0;
    const std::vector<std::string> common = {"--stills", time_list(), "--fps", "10", "--size", "80x64"};
    std::vector<std::string> straight = common, seeking = common;
    straight.insert(straight.end(), {"--from", "0", "--out", "straight"});
    seeking.insert(seeking.end(), {"--seeks", "--out", "seeking"});
    ProcessResult run = run_process(KARVEL_BIN, straight, options);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    run = run_process(KARVEL_BIN, seeking, options);
    ASSERT_EQ(run.exit_code, 0) << run.err;

    for (size_t i = 0; i < std::size(seek_stops); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/still-%02zu.tga", i);
        const std::string expected = dir.read("straight" + std::string(name));
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_TRUE(dir.read("seeking" + std::string(name)) == expected)
            << "the stop at " << seek_stops[i] << " s, reached from " << (i ? seek_stops[i - 1] : 0.0)
            << " s, differs from the straight run";
    }
}

}  // namespace
