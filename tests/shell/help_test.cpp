// Every program answers --help and -h with its usage on standard output and
// exit code 0, opening nothing (no display is given: a window would fail);
// a word it does not take prints the usage on standard error, exit code 2.
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    {KARVEL_BIN, "usage: plx_karvel", {}, {"window", "res0x0"}},
    {KARVEL_BIN, "usage: plx_karvel", {}, {"res640x480x7"}},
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

// The scripts too, sourced ones included: the comment at their top, and
// nothing else done (no build, no command run with "--help" as its name).
TEST(Help, EveryScriptPrintsItsUsageAndExits)
{
    TempDir dir;
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KARVEL_SOURCE_DIR "/scripts")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".sh") continue;
        ++scripts;
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(name + " " + help);
            const ProcessResult run = run_process("/bin/bash", {entry.path().string(), help}, {dir.path, no_display, 30});
            EXPECT_EQ(run.exit_code, 0) << run.err;
            EXPECT_NE(run.out.find(name), std::string::npos) << run.out;
            EXPECT_EQ(run.err, "");
        }
    }
    EXPECT_GE(scripts, 12);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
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
