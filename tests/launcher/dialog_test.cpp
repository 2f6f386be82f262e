// The real launcher on a private X server, driven like a user with xdotool.
#include "platform/program_lookup.h"
#include "support/private_display.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const char* const start_failed_text = "Something went wrong, maybe PLX_KARVEL.EXE is not present";

// A copy of the launcher in a temporary directory, so that it finds a
// stand-in demo beside itself (or none), not the real one beside the
// original. Its PATH holds only an empty directory.
struct LauncherDialog : ::testing::Test {
    TempDir dir;
    PrivateDisplay display;
    std::string xdotool;
    std::future<ProcessResult> launcher;

    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        const char* path = std::getenv("PATH");
        xdotool = find_program("xdotool", ProgramSearch{"", "", path ? path : ""});
        if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
        if (!start_private_display(&display)) GTEST_SKIP() << "Xvfb could not be started";
        fs::copy_file(KARVEL_LAUNCHER_BIN, dir.file("launcher"));
        fs::create_directory(dir.file("empty"));
    }
    // Without its display the launcher ends, so nothing outlives the test.
    void TearDown() override
    {
        stop_private_display(&display);
        if (launcher.valid()) launcher.wait();
    }

    void place_stand_in() const
    {
        std::string part = dir.file("args.part");
        dir.write("plx_karvel", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + part + "'\nexec /bin/mv '" + part +
                                    "' '" + dir.file("args.txt") + "'\n");
        fs::permissions(dir.file("plx_karvel"), fs::perms::owner_all);
    }
    void start_launcher()
    {
        ProcessOptions options{dir.path, {"DISPLAY=" + display.name, "PATH=" + dir.file("empty")}, 60.0};
        launcher = std::async(std::launch::async, run_process, dir.file("launcher"), std::vector<std::string>{},
                              options);
    }
    bool launcher_ended(std::chrono::seconds within) const
    {
        return launcher.wait_for(within) == std::future_status::ready;
    }
    std::string xdo(const std::vector<std::string>& arguments) const
    {
        ProcessResult result = run_process(xdotool, arguments, {"", {"DISPLAY=" + display.name}, 20.0});
        return result.out.substr(0, result.out.find('\n'));
    }
    // The id of the window with exactly this title, waiting for it to appear.
    std::string wait_for_window(const std::string& title) const
    {
        return xdo({"search", "--sync", "--name", "^" + title + "$"});
    }
    void click(const std::string& window, int x, int y) const
    {
        xdo({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
    }
    void key_over(const std::string& window, const std::string& key) const
    {
        xdo({"mousemove", "--window", window, "4", "4", "key", key});
    }
    // Waits for the list a choice opens: FLTK maps it as a window of its own
    // at the root, without a name. So are a tooltip (one line high) and
    // FLTK's leader window (1x1, never mapped): the list of four resolutions
    // is far taller. False when none shows within ten seconds.
    bool wait_for_popup() const
    {
        const int LIST_HEIGHT = 60;
        const ProcessOptions options{"", {"DISPLAY=" + display.name}, 20.0};
        for (int i = 0; i < 400; ++i) {
            std::istringstream tree(run_process("/usr/bin/env", {"xwininfo", "-root", "-children"}, options).out);
            for (std::string line; std::getline(tree, line);) {
                if (line.find("(has no name): ()") == std::string::npos) continue;
                std::string id, geometry;
                std::istringstream(line.substr(line.find("()") + 2)) >> geometry;
                if (std::atoi(geometry.c_str() + geometry.find('x') + 1) < LIST_HEIGHT) continue;
                std::istringstream(line) >> id;
                ProcessResult info = run_process("/usr/bin/env", {"xwininfo", "-id", id}, options);
                if (info.out.find("IsViewable") != std::string::npos) return true;
            }
            std::this_thread::sleep_for(25ms);
        }
        return false;
    }
    std::string wait_for_stand_in() const
    {
        for (int i = 0; i < 400 && !dir.exists("args.txt"); ++i) std::this_thread::sleep_for(25ms);
        return dir.read("args.txt");
    }
};

TEST_F(LauncherDialog, OkStartsTheDemoWithThePickedOptionsAndCloses)
{
    place_stand_in();
    start_launcher();
    std::string dialog = wait_for_window("Karvel Launcher");
    ASSERT_FALSE(dialog.empty());
    click(dialog, 130, 18);  // the resolution list opens; the next item is 800x600
    ASSERT_TRUE(wait_for_popup()) << "the resolution list did not open";
    xdo({"key", "Down", "Return"});
    click(dialog, 14, 64);   // fullscreen off
    click(dialog, 150, 42);  // the start field: digits or blanks, three at most
    xdo({"type", "1x ;5 9"});  // "1 5"
    click(dialog, 177, 72);  // OK
    ASSERT_TRUE(launcher_ended(20s)) << "the launcher stayed open";
    EXPECT_EQ(launcher.get().exit_code, 0);
    EXPECT_EQ(wait_for_stand_in(), "pos15\nres800x600x32\nwindow\n");
}

TEST_F(LauncherDialog, KeepDesktopPlaysFullScreenAtTheDesktopsResolution)
{
    place_stand_in();
    start_launcher();
    std::string dialog = wait_for_window("Karvel Launcher");
    ASSERT_FALSE(dialog.empty());
    click(dialog, 14, 80);   // keep desktop
    click(dialog, 177, 72);  // OK
    ASSERT_TRUE(launcher_ended(20s)) << "the launcher stayed open";
    EXPECT_EQ(launcher.get().exit_code, 0);
    EXPECT_EQ(wait_for_stand_in(), "pos0\nres640x480x32\ndesktop\n");
}

TEST_F(LauncherDialog, WithoutTheDemoTheErrorShowsAndTheDialogStaysOpen)
{
    start_launcher();
    std::string dialog = wait_for_window("Karvel Launcher");
    ASSERT_FALSE(dialog.empty());
    click(dialog, 177, 72);  // OK
    std::string error = wait_for_window("Error");
    ASSERT_FALSE(error.empty()) << "no error box";
    EXPECT_FALSE(launcher_ended(0s));
    key_over(error, "Return");  // the box's OK
    EXPECT_FALSE(launcher_ended(1s)) << "the launcher ended with the box";
    click(dialog, 177, 96);  // Cancel: the dialog still answers
    ASSERT_TRUE(launcher_ended(20s));
    ProcessResult result = launcher.get();
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_NE(result.err.find(start_failed_text), std::string::npos) << result.err;
}

TEST_F(LauncherDialog, CancelAndEscapeCloseWithoutStartingTheDemo)
{
    place_stand_in();
    for (bool escape : {false, true}) {
        start_launcher();
        std::string dialog = wait_for_window("Karvel Launcher");
        ASSERT_FALSE(dialog.empty());
        if (escape) key_over(dialog, "Escape");
        else click(dialog, 177, 96);
        ASSERT_TRUE(launcher_ended(20s)) << (escape ? "Escape" : "Cancel");
        EXPECT_EQ(launcher.get().exit_code, 0);
        // No wait needed: a program the launcher starts shares its standard
        // output and error, so the launcher's run is over only when that
        // program has ended too, its words written.
        EXPECT_FALSE(dir.exists("args.txt")) << (escape ? "Escape" : "Cancel") << " started the demo";
    }
}

}  // namespace
