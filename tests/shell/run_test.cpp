// plx_karvel run as a program, in a temporary folder with the data kit's
// assets, on the test display.
#include "platform/display_mode.h"
#include "platform/gl_window.h"
#include "shell/data_folder.h"
#include "shell/log.h"
#include "support/demo_assets.h"
#include "support/demo_process.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool have_display()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

struct DemoRun : ::testing::Test {
    TempDir dir;

    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "DISPLAY is unset";
        std::string error;
        ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    }
    // The words given, plus no music and a start past the end of the
    // timeline, so that the run ends right after loading.
    ProcessResult run(std::vector<std::string> words, const std::string& unattended = "yes")
    {
        words.push_back("nosound");
        words.push_back("pos100000");
        return run_process(KARVEL_BIN, words, {dir.path, {"KARVEL_UNATTENDED=" + unattended}, 300});
    }
    std::string log() const { return dir.read(LOG_FILE_NAME); }
};

// A statistics run starts a fresh log with the pixel format obtained and
// the OpenGL implementation's strings.
TEST_F(DemoRun, WindowStatLogsPixelFormatAndOpenGLStrings)
{
    dir.write(LOG_FILE_NAME, "line of an earlier run\n");
    ProcessResult result = run({"window", "stat"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    std::string text = log();
    EXPECT_FALSE(contains(text, "earlier run")) << text;

    // The format line, after an optional line that names the kind of format.
    const std::vector<std::string> lines = split_lines(text);
    size_t format_line = lines.size();
    int colour = 0, depth = 0, stencil = 0;
    for (size_t i = 0; i < lines.size() && format_line == lines.size(); ++i) {
        char rest = 0;
        if (std::sscanf(lines[i].c_str(), "640x480x%d depth:%d stencil:%d%c", &colour, &depth, &stencil, &rest) == 3)
            format_line = i;
    }
    ASSERT_LT(format_line, lines.size()) << text;
    EXPECT_GE(colour, 15);
    EXPECT_GE(depth, 16);
    EXPECT_GT(stencil, 0);
    const std::string kind = format_line > 0 ? lines[format_line - 1] : "";

    // The OpenGL strings come after it: "<renderer> from <vendor> ver <version>".
    size_t strings_line = format_line + 1;
    while (strings_line < lines.size() &&
           !(contains(lines[strings_line], " from ") && contains(lines[strings_line], " ver ")))
        ++strings_line;
    ASSERT_LT(strings_line, lines.size()) << text;
    const std::string& renderer = lines[strings_line];
    if (contains(renderer, "llvmpipe") || contains(renderer, "softpipe")) {
        EXPECT_EQ(kind, "software") << text;
        EXPECT_TRUE(contains(result.err, "Hello!?: answered Yes")) << result.err;
    }
}

TEST_F(DemoRun, SoftwareQuestionAnsweredNoEndsTheRun)
{
    ProcessResult result = run({"window", "stat"}, "no");
    if (!contains(result.err, "Hello!?")) GTEST_SKIP() << "hardware OpenGL: the question is not asked";
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(contains(result.err, "answered No")) << result.err;
    EXPECT_FALSE(contains(log(), "depth:")) << log();
}

// Whether a window of that name stands on the display now.
bool window_shown(const std::string& name)
{
    const ProcessResult tree = run_process("/usr/bin/env", {"xwininfo", "-root", "-children"}, {"", {}, 10.0});
    return contains(tree.out, "\"" + name + "\"");
}

// Polls every 50 ms until the window's presence is as wanted.
bool wait_for_window(const std::string& name, bool shown, double seconds)
{
    for (double waited = 0.0; waited < seconds; waited += 0.05) {
        if (window_shown(name) == shown) return true;
        usleep(50000);
    }
    return false;
}

// Without KARVEL_UNATTENDED the software-mode question waits for a person,
// in a box whose loop never returns on a signal: the signal must still end
// the demo at once, with 128 + its number, and take the box with it.
TEST_F(DemoRun, SignalEndsTheRunWhileTheQuestionWaits)
{
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        DemoProcess demo;
        ASSERT_TRUE(start_demo(&demo, dir.path, {"window", "nosound", "pos100000"}, {"KARVEL_UNATTENDED="}));
        if (!wait_for_window("Hello!?", true, 60.0)) {
            finish_demo(&demo, 300);
            GTEST_SKIP() << "no software-mode question (hardware OpenGL?)";
        }
        ASSERT_EQ(kill(demo.pid, number), 0);
        const ProcessResult result = finish_demo(&demo, 5.0);
        EXPECT_EQ(result.exit_code, 128 + number) << result.err;
        EXPECT_TRUE(contains(result.err, "plx_karvel: ended by signal " + std::to_string(number))) << result.err;
        EXPECT_TRUE(wait_for_window("Hello!?", false, 5.0)) << "the box outlived the demo";
    }
}

TEST_F(DemoRun, RunWithoutStatLeavesTheLogAlone)
{
    dir.write(LOG_FILE_NAME, "from an earlier run\n");
    ProcessResult result = run({"window"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(log(), "from an earlier run\n");
}

// The private Xvfb of the test scripts offers its one 1280x1024 mode only.
TEST_F(DemoRun, FullScreenModeTheDisplayDoesNotOfferIsFatal)
{
    char error[256];
    DisplaySettings desktop = {};
    if (!platform_video_init(error, sizeof error) || !platform_desktop_mode(&desktop) ||
        desktop.width != 1280 || desktop.height != 1024)
        GTEST_SKIP() << "needs the 1280x1024 test display";
    ProcessResult result = run({"res640x480x32"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(contains(result.err, "640x480x32 not supported")) << result.err;
    EXPECT_TRUE(contains(result.err, "Add the word \"window\" to play in a window")) << result.err;
    EXPECT_TRUE(contains(result.err, "or \"desktop\" to play full screen at the desktop's own resolution"))
        << result.err;
}

// Music that cannot play at all, not even on SDL's silent driver, leaves
// the demo playing without sound.
TEST_F(DemoRun, AudioThatCannotStartPlaysSilently)
{
    ProcessResult result = run_process(KARVEL_BIN, {"window", "pos100000"},
                                       {dir.path, {"KARVEL_UNATTENDED=yes", "SDL_AUDIODRIVER=no-such-driver"}, 300});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(contains(result.err, "playing without sound")) << result.err;
    EXPECT_FALSE(contains(result.err, "XAudio")) << result.err;
}

const std::vector<std::string> no_display = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
                                             "KARVEL_UNATTENDED=yes"};

// Refused before any window opens: no display is given, and a window
// would fail with another message.
TEST(DemoStart, RefusesAStartSecondThatIsNoTime)
{
    TempDir dir;
    for (const char* word : {"pos-5", "pos", "posabc", "POSinf", "posnan", "pos1e39", "pos-0.5"}) {
        ProcessResult result = run_process(KARVEL_BIN, {"window", word}, {dir.path, no_display, 60});
        EXPECT_EQ(result.exit_code, 2) << word;
        EXPECT_TRUE(contains(result.err, "the start second after \"pos\" must be a number of at least 0"))
            << word << ": " << result.err;
        EXPECT_TRUE(contains(result.err, "usage: plx_karvel")) << word;
    }
}

// A folder without the data, on a machine without the installed package,
// says which file is missing, both places looked in and how to make the
// data, before it needs a display.
TEST(DemoStart, FolderWithoutDataSaysHowToMakeIt)
{
    const std::string installed = installed_data_folder;
    if (access((installed + "/Data").c_str(), F_OK) == 0) GTEST_SKIP() << "the package is installed";
    TempDir dir;
    dir.write("Music", "not the data");
    ProcessResult result = run_process(KARVEL_BIN, {"window"}, {dir.path, no_display, 60});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(contains(result.err, "Texture light1.bmp not found")) << result.err;
    EXPECT_TRUE(contains(result.err, "There is no \"Data\" in " + dir.path)) << result.err;
    EXPECT_TRUE(contains(result.err, "nor in " + installed)) << result.err;
    EXPECT_TRUE(contains(result.err, "karvel-data build DIR")) << result.err;
}

TEST(DemoWithoutDisplay, StopsWithAClearMessage)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    ProcessResult result = run_process(
        KARVEL_BIN, {"window"},
        {dir.path, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "KARVEL_UNATTENDED=yes"}, 60});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(contains(result.err, "no display")) << result.err;
    EXPECT_TRUE(contains(result.err, "CreateOpenGLWindow() failed")) << result.err;
}

}  // namespace
