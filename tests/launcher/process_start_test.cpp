/*
 * Starts small shell scripts with start_detached and checks what reaches them, what stays with the
 * caller and how a failed start is reported. A script's output ends up in args.txt, which the
 * tests poll for, as a detached program cannot be waited on.
 */
#include "platform/process_start.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A stand-in program that writes its arguments, one a line, to "args.txt".
struct LauncherProcessStart : ::testing::Test {
    TempDir dir;
    std::string program;

    void SetUp() override { program = script("printf '%s\\n' \"$@\""); }
    std::string script(const std::string& body) const
    {
        std::string file = dir.file("stand-in");
        dir.write("stand-in", "#!/bin/sh\n{ " + body + "; } > '" + dir.file("args.part") + "'\n" +
                                  "exec /bin/mv '" + dir.file("args.part") + "' '" + dir.file("args.txt") + "'\n");
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }
    std::string wait_for_output() const
    {
        // Polls for at most 200 times 25 ms, five seconds.
        for (int i = 0; i < 200 && !dir.exists("args.txt"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return dir.read("args.txt");
    }
};

TEST_F(LauncherProcessStart, ArgumentsArriveVerbatimWithoutAShell)
{
    std::string error;
    // A shell would split, expand or run each of the last four.
    ASSERT_TRUE(start_detached(program, {"pos0", "a b", "$HOME", "; touch hacked", "`id`"}, &error)) << error;
    EXPECT_EQ(wait_for_output(), "pos0\na b\n$HOME\n; touch hacked\n`id`\n");
    EXPECT_FALSE(fs::exists("hacked"));
}

// The program is not our child, so nothing is left for us to reap: no
// zombie appears however long we run without waiting.
TEST_F(LauncherProcessStart, LeavesNoChildBehind)
{
    std::string error;
    ASSERT_TRUE(start_detached(program, {"pos0"}, &error)) << error;
    wait_for_output();
    errno = 0;
    // With a child still running waitpid would return 0, with a zombie its pid; -1 with ECHILD
    // means there is no child at all.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// Our descriptors (in the launcher: its X connection) stay ours.
TEST_F(LauncherProcessStart, ProgramInheritsOnlyTheStandardStreams)
{
    // Plain pipe() sets no close-on-exec flag, so these two would survive an ordinary exec.
    int ours[2];
    ASSERT_EQ(pipe(ours), 0);
    // An inherited descriptor prints an "open" line; the final "done" shows that the probe ran.
    std::string probe = "for fd in " + std::to_string(ours[0]) + " " + std::to_string(ours[1]) +
                        "; do [ -e /proc/$$/fd/$fd ] && echo open $fd; done; echo done";
    std::string error;
    ASSERT_TRUE(start_detached(script(probe), {}, &error)) << error;
    EXPECT_EQ(wait_for_output(), "done\n");
    close(ours[0]);
    close(ours[1]);
}

TEST_F(LauncherProcessStart, ProgramsThatCannotRunAreReported)
{
    // The literal is split because E is a hex digit and would be read as part of \x7f.
    dir.write("garbage", std::string("\x7f" "ELF not really", 15));
    fs::permissions(dir.file("garbage"), fs::perms::owner_all);
    dir.write("not-executable", "#!/bin/sh\n");
    for (const char* name : {"missing", "garbage", "not-executable"}) {
        std::string error;
        EXPECT_FALSE(start_detached(dir.file(name), {"pos0"}, &error)) << name;
        EXPECT_NE(error.find(dir.file(name)), std::string::npos) << error;
    }
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
