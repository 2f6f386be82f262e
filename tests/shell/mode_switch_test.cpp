// plx_karvel full screen on an X server whose mode can be switched: the
// demo switches the display to exactly its own mode and puts the desktop's
// back however it ends, by Escape or at once by a signal while it plays.
#include "support/demo_process.h"
#include "support/preload_files.h"
#include "support/private_display.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives a test its own X server and a folder that serves both the server and the demo. The mode is
// read back through xrandr, not from the demo, so it can still be checked after the demo has
// ended.
struct ModeSwitch : ::testing::Test {
    TempDir dir;
    PrivateDisplay display;

    void SetUp() override
    {
        if (!start_mode_switching_display(&display, dir.path))
            GTEST_SKIP() << "no Xorg with the dummy driver (needs root and xserver-xorg-video-dummy)";
        write_preload_files(dir);
        // Eighteen entries, the number the timing reader needs: 0 to 16 one second apart, then
        // 600. The last gap of 584 seconds outlasts the waits in the test.
        std::vector<float> times;  // ten minutes unless it is stopped
        for (int k = 0; k < 17; ++k) times.push_back(float(k));
        times.push_back(600.0f);
        dir.write("timing.dat", timing_lines(times));
    }
    // Runs after a skip in SetUp too, so it also gets a display that did not start.
    void TearDown() override { stop_private_display(&display); }

    ProcessResult on_display(const std::vector<std::string>& command) const
    {
        return run_process("/usr/bin/env", command, {"", {"DISPLAY=" + display.name}, 30.0});
    }
    // The mode of the display's output, "1280x1024" as xrandr lists it.
    std::string current_mode() const
    {
        std::istringstream lines(on_display({"xrandr", "--current"}).out);
        for (std::string line; std::getline(lines, line);) {
            // The leading space keeps "disconnected" outputs from matching.
            if (line.find(" connected") == std::string::npos) continue;
            std::istringstream words(line);
            // The geometry is the word with a plus sign: "1280x1024+0+0" gives "1280x1024". Words
            // such as "primary" are passed over.
            for (std::string word; words >> word;)
                if (word.find('+') != std::string::npos) return word.substr(0, word.find('+'));
        }
        return "";
    }
    bool mode_becomes(const std::string& mode, double seconds) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The mode is read before the clock, so it is looked at least once however short the time.
        while (current_mode() != mode) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    bool file_appears(const std::string& name, double seconds) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!dir.exists(name)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    void press(const std::string& key) const
    {
        // With --sync the search blocks until a visible window of that name exists; %1 is its
        // first match, which gets the key.
        on_display({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Karvel by Plexmoth", "key", "--window",
                    "%1", key});
    }
};

// One way to end the demo and what must follow. A signal gives 128 plus its number: SIGTERM, 15,
// gives 143.
struct RunEnd {
    const char* how;
    int signal;  // 0: Escape
    int exit_code;
    std::string said;
};

TEST_F(ModeSwitch, FullScreenSwitchesToItsModeAndEveryEndPutsTheDesktopsBack)
{
    // Stops here on any other mode, since the checks for the desktop's return compare with this
    // one.
    ASSERT_EQ(current_mode(), "1280x1024") << "xrandr (x11-xserver-utils) missing?";
    const RunEnd ends[] = {
        {"Escape", 0, 0, ""},
        {"SIGTERM", SIGTERM, 128 + SIGTERM, "plx_karvel: ended by signal 15"},
        {"SIGINT", SIGINT, 128 + SIGINT, "plx_karvel: ended by signal 2"},
        {"SIGHUP", SIGHUP, 128 + SIGHUP, "plx_karvel: ended by signal 1"},
    };
    // The runs share one folder and earlier screenshots stay in it, so run k waits for number k:
    // shot0000.tga first, shot0003.tga last.
    for (int k = 0; k < 4; ++k) {
        const RunEnd& end = ends[k];
        SCOPED_TRACE(end.how);
        DemoProcess demo;
        ASSERT_TRUE(start_demo(&demo, dir.path, {"res640x480x32"},
                               {"DISPLAY=" + display.name, "KARVEL_UNATTENDED=yes", "SDL_AUDIODRIVER=dummy"}));
        EXPECT_TRUE(mode_becomes("640x480", 60.0)) << "still " << current_mode();
        // A screenshot shows that frames are being drawn: the demo plays.
        const std::string shot = "shot000" + std::to_string(k) + ".tga";
        press("Return");
        EXPECT_TRUE(file_appears(shot, 60.0)) << "no frame drawn";
        if (end.signal) ASSERT_EQ(kill(demo.pid, end.signal), 0);
        else press("Escape");
        // The demo is waited for before the mode is read, so the check below sees what it left
        // behind.
        const ProcessResult result = finish_demo(&demo, 20.0);
        EXPECT_EQ(result.exit_code, end.exit_code) << result.err;
        EXPECT_NE(result.err.find(end.said), std::string::npos) << result.err;
        EXPECT_TRUE(mode_becomes("1280x1024", 5.0)) << "left at " << current_mode();
    }
}

}  // namespace
