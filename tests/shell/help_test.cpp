// Every program answers --help and -h with its usage on standard output and
// exit code 0, opening nothing (no display is given: a window would fail);
// a word it does not take prints the usage on standard error, exit code 2.
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Program {
    const char* path;
    const char* usage;                    // how its usage starts
    std::vector<std::string> before_help; // words before the help word
    std::vector<std::string> wrong;       // a command line it refuses
};

const Program programs[] = {
    {KARVEL_BIN, "usage: plx_karvel", {}, {"--speed", "2"}},
    {KARVEL_BIN, "usage: plx_karvel", {"window", "res800x600"}, {"pos-1"}},
    {KARVEL_BIN, "usage: plx_karvel", {"--capture"}, {"--capture", "a.mp4", "--fps", "0"}},
    {KARVEL_BIN, "usage: plx_karvel", {"--stills", "1,2", "--out"}, {"--stills", "x", "--out", "s"}},
    {KARVEL_LAUNCHER_BIN, "usage: launcher", {}, {"window"}},
    {KARVEL_DATA_BIN, "usage: karvel-data", {}, {"shrink"}},
    {KARVEL_DATA_BIN, "usage: karvel-data unpack", {"unpack", "Data"}, {"unpack", "Data"}},
    {KARVEL_VIEW_BIN, "usage: karvel-view", {}, {"--fast", "1", "a.3ds"}},
    {KARVEL_VIEW_BIN, "usage: karvel-view", {"--shot"}, {"--shot", "1", "a.3ds"}},
    {KARVEL_RENDER_BENCH_BIN, "usage: render_bench", {}, {"many"}},
    {KARVEL_SECTION_BENCH_BIN, "usage: section_bench", {"--json"}, {"--frames", "0"}},
};

const std::vector<std::string> no_display = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
                                             "KARVEL_UNATTENDED=yes"};

TEST(Help, EveryProgramPrintsItsUsageAndExits)
{
    TempDir dir;
    for (const Program& p : programs) {
        for (const char* help : {"--help", "-h"}) {
            std::vector<std::string> words = p.before_help;
            words.push_back(help);
            SCOPED_TRACE(std::string(p.path) + " ... " + help);
            const ProcessResult run = run_process(p.path, words, {dir.path, no_display, 30});
            EXPECT_EQ(run.exit_code, 0) << run.err;
            EXPECT_EQ(run.out.rfind(p.usage, 0), 0u) << run.out;
            EXPECT_EQ(run.err, "");
        }
    }
    EXPECT_FALSE(dir.exists("--help"));
    EXPECT_FALSE(dir.exists("-h"));
}

TEST(Help, UsageErrorsGoToStandardErrorWithExitCode2)
{
    TempDir dir;
    for (const Program& p : programs) {
        SCOPED_TRACE(std::string(p.path) + " " + p.wrong[0]);
        const ProcessResult run = run_process(p.path, p.wrong, {dir.path, no_display, 30});
        EXPECT_EQ(run.exit_code, 2) << run.err;
        EXPECT_NE(run.err.find("usage: "), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
