// Whole runs of plx_karvel under X: how a run ends, and what the music
// player is told. KARVEL_PLAYER_TRACE makes the player print every message.
#include "support/demo_process.h"
#include "support/preload_files.h"
#include "support/temp_dir.h"
#include "support/x11_close.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::vector<std::string> quiet_run = {"KARVEL_UNATTENDED=yes", "KARVEL_PLAYER_TRACE=1",
                                            "SDL_AUDIODRIVER=dummy"};

// Section k starts at first + k * step; the demo ends at end.
std::vector<float> sections_from(float first, float step, float end)
{
    std::vector<float> times;
    for (int k = 0; k < 17; ++k) times.push_back(first + static_cast<float>(k) * step);
    times.push_back(end);
    return times;
}

std::vector<std::string> player_messages(const std::string& err)
{
    std::vector<std::string> messages;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("player: message", 0) == 0) messages.push_back(line.substr(16));
    return messages;
}

const std::vector<std::string> none = {};

std::vector<std::string> played_from(const std::string& second)
{
    return {"7 \"Music\"", "3", "6 " + second + " 364", "5", "1"};
}

struct DemoRun : ::testing::Test {
    TempDir dir;
    DemoProcess demo;

    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "no X display";
        write_preload_files(dir);
    }
    void TearDown() override
    {
        if (demo.result.valid()) finish_demo(&demo, 0.0);
    }
    ProcessResult run(const std::vector<std::string>& words, const std::vector<float>& times)
    {
        dir.write("timing.dat", timing_lines(times));
        return run_process(KARVEL_BIN, words, {dir.path, quiet_run, 60.0});
    }
    // Starts a run that lasts ten minutes unless it is stopped.
    void start_long_run()
    {
        dir.write("timing.dat", timing_lines(sections_from(0.0f, 1.0f, 600.0f)));
        ASSERT_TRUE(start_demo(&demo, dir.path, {"window"}, quiet_run));
        ASSERT_TRUE(find_demo_window(&demo)) << "no window (or no xdotool)";
    }
};

struct EndCase {
    const char* what;
    std::vector<std::string> words;
    std::vector<float> times;
    std::vector<std::string> messages;
};

TEST_F(DemoRun, RunsToTheEndAndTellsThePlayerWhereToStart)
{
    const EndCase cases[] = {
        {"from the start", {"window"}, sections_from(0.0f, 0.05f, 1.0f), played_from("0")},
        {"from second 30", {"window", "pos30"}, sections_from(28.0f, 0.2f, 31.5f), played_from("30")},
        {"whole seconds only", {"Window", "POS12.7"}, sections_from(12.0f, 0.1f, 13.7f), played_from("12")},
        {"without sound", {"window", "nosound"}, sections_from(0.0f, 0.05f, 1.0f), none},
        {"before the first section", {"window", "pos1"}, sections_from(5.0f, 1.0f, 30.0f), played_from("1")},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessResult result = run(c.words, c.times);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(player_messages(result.err), c.messages) << result.err;
    }
}

TEST_F(DemoRun, EscapeEndsTheRunThroughTheUsualShutdown)
{
    ASSERT_NO_FATAL_FAILURE(start_long_run());
    xdotool({"key", "--window", demo.window, "Escape"});  // may miss the window for the key release
    ProcessResult result = finish_demo(&demo, 30.0);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(player_messages(result.err), played_from("0")) << result.err;
}

TEST_F(DemoRun, ClosingTheWindowEndsTheRunThroughTheUsualShutdown)
{
    ASSERT_NO_FATAL_FAILURE(start_long_run());
    std::string error;
    if (!send_close_request(std::stoul(demo.window), &error)) GTEST_SKIP() << error;
    ProcessResult result = finish_demo(&demo, 30.0);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(player_messages(result.err), played_from("0")) << result.err;
}

// The noise of the night's last seconds is a texture like any other: when
// no scene brought it and the file is missing, the demo stops at loading
// instead of leaving the overlay out.
TEST_F(DemoRun, StopsWhenTheNoisePictureIsMissing)
{
    // The sofa room's set takes its static from a picture of another name.
    std::string sofa = dir.read("sofa.3ds");
    const size_t at = sofa.find("noise.bmp");
    ASSERT_NE(at, std::string::npos);
    sofa.replace(at, 9, "snowy.bmp");
    dir.write("sofa.3ds", sofa);
    dir.write("snowy.bmp", dir.read("noise.bmp"));
    ASSERT_EQ(std::remove(dir.file("noise.bmp").c_str()), 0);

    ProcessResult result = run({"window", "nosound"}, sections_from(0.0f, 0.05f, 1.0f));
    EXPECT_EQ(result.exit_code, 1) << result.err;
    EXPECT_NE(result.err.find("Texture noise.bmp not found"), std::string::npos) << result.err;
}

// Polls for a file for up to ten seconds.
bool appears(const TempDir& dir, const std::string& name)
{
    for (int i = 0; i < 500 && !dir.exists(name); ++i) usleep(20000);
    return dir.exists(name);
}

// How many times a thread has written (to the X server, to files).
long writes_of(int pid)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/io");
    std::string name;
    for (long value = 0; io >> name >> value;)
        if (name == "syscw:") return value;
    return -1;
}

// Polls for up to a minute until the demo's main thread has written at
// least `count` more times. Every frame's swap writes to the X server at
// least once, and a frame writes only a few times, so a hundred writes are
// many frames however slow the machine.
bool draws_on(const DemoProcess& demo, long count)
{
    const long from = writes_of(demo.pid);
    for (int i = 0; i < 3000 && writes_of(demo.pid) < from + count; ++i) usleep(20000);
    return from >= 0 && writes_of(demo.pid) >= from + count;
}

TEST_F(DemoRun, TwoReturnsBeforeAFrameEndsWriteOneScreenshot)
{
    ASSERT_NO_FATAL_FAILURE(start_long_run());
    // While the demo stands still both presses queue up; the next frame
    // takes them together. The window's name is asked for after the keys
    // on the same connection: once it comes back, the server has handed
    // both presses to the demo.
    ASSERT_TRUE(pause_demo(&demo));
    xdotool({"key", "--delay", "0", "--window", demo.window, "Return", "Return", "getwindowname", demo.window});
    resume_demo(&demo);
    EXPECT_TRUE(appears(dir, "shot0000.tga"));
    EXPECT_TRUE(draws_on(demo, 100)) << "the demo stopped drawing";
    xdotool({"key", "--window", demo.window, "Escape"});
    ProcessResult result = finish_demo(&demo, 30.0);

    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(dir.read("shot0000.tga").size(), 18u + 640 * 480 * 3);
    EXPECT_FALSE(dir.exists("shot0001.tga"));
}

// The message codes alone, in order.
std::vector<int> message_codes(const std::vector<std::string>& messages)
{
    std::vector<int> codes;
    for (const std::string& message : messages) codes.push_back(std::stoi(message));
    return codes;
}

// The window's size as xdotool reports it, "640x480".
std::string window_size(const DemoProcess& demo)
{
    const std::string out = xdotool({"getwindowgeometry", demo.window}).out;
    const size_t at = out.find("Geometry: ");
    return at == std::string::npos ? "" : out.substr(at + 10, out.find('\n', at) - at - 10);
}

// Polls for up to ten seconds until the window has that size.
bool sized(const DemoProcess& demo, const std::string& size)
{
    for (int i = 0; i < 500 && window_size(demo) != size; ++i) usleep(20000);
    return window_size(demo) == size;
}

// The viewer's keys: Right seeks 10 s on, Space pauses (Return still
// takes screenshots) and plays on from where it stood, Page Down goes to the next section's start, Home to the first,
// Left 10 s back (not before the start), F to full screen and back. The
// player hears of each; each key waits for frames drawn after the one
// before.
TEST_F(DemoRun, KeysPauseSeekAndSwitchToFullScreen)
{
    ASSERT_NO_FATAL_FAILURE(start_long_run());
    auto press = [&](const char* key) {
        xdotool({"key", "--window", demo.window, key});
        EXPECT_TRUE(draws_on(demo, 100)) << "no frames after " << key;
    };
    press("Right");
    press("space");
    press("Return");
    ASSERT_TRUE(appears(dir, "shot0000.tga"));
    press("Return");
    ASSERT_TRUE(appears(dir, "shot0001.tga"));
    press("space");
    press("Next");
    press("Home");
    press("Left");
    const std::string screen = xdotool({"getdisplaygeometry"}).out;
    const std::string screen_size = screen.substr(0, screen.find(' ')) + "x" +
                                    screen.substr(screen.find(' ') + 1, screen.find('\n') - screen.find(' ') - 1);
    press("f");
    EXPECT_TRUE(sized(demo, screen_size)) << window_size(demo) << " instead of the screen's " << screen_size;
    press("f");
    EXPECT_TRUE(sized(demo, "640x480")) << window_size(demo);
    xdotool({"key", "--window", demo.window, "Escape"});
    ProcessResult result = finish_demo(&demo, 30.0);

    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(dir.read("shot0000.tga").size(), dir.read("shot0001.tga").size());
    const std::vector<std::string> messages = player_messages(result.err);
    // Open, play, seek to the start; Right; pause; resume (a seek to where
    // it stood, then play on); Page Down, Home, Left; stop.
    EXPECT_EQ(message_codes(messages), (std::vector<int>{7, 3, 6, 10, 8, 10, 9, 10, 10, 10, 5, 1})) << result.err;
    if (messages.size() != 12) return;
    int second = 0, millisecond = 0;
    std::sscanf(messages[3].c_str(), "10 %d %d", &second, &millisecond);
    EXPECT_GE(second, 10) << "Right: " << messages[3];
    int resumed = 0;
    std::sscanf(messages[5].c_str(), "10 %d", &resumed);
    EXPECT_GE(resumed, second) << "the resume plays on from where the demo was paused: " << messages[5];
    std::sscanf(messages[7].c_str(), "10 %d %d", &second, &millisecond);
    EXPECT_EQ(millisecond, 0) << "Page Down goes to a section's start: " << messages[7];
    EXPECT_EQ(messages[8], "10 0 0") << "Home";
    EXPECT_EQ(messages[9], "10 0 0") << "Left from the first seconds";
}

}  // namespace
