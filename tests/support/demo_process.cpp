/*
 * Runs the demo through run_process on a background thread and steers it by process id: signals
 * stop, resume or kill it, and xdotool finds its window. start_demo comes first, since the other
 * calls on a DemoProcess use the pid or the future it stores. finish_demo comes last and collects
 * the result.
 */
#include "support/demo_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Polls until ready() holds or the seconds run out.
template <typename Ready> bool wait_for(Ready ready, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::string read_text(const std::string& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

// The state letter of /proc/PID/stat: R, S, T (stopped), Z, ...
char process_state(int pid)
{
    std::string stat = read_text("/proc/" + std::to_string(pid) + "/stat");
    // The program name stands in parentheses and may hold spaces or parentheses itself, so the
    // last one counts: in "42 (a b) S 1" it is at index 7 and the state at 9.
    size_t paren = stat.rfind(')');
    return paren == std::string::npos || paren + 2 >= stat.size() ? '?' : stat[paren + 2];
}

}  // namespace

bool start_demo(DemoProcess* demo, const std::string& dir, const std::vector<std::string>& words,
                const std::vector<std::string>& environment)
{
    // A shell notes its process id and then becomes the demo.
    std::string pid_file = dir + "/.demo-pid";
    std::filesystem::remove(pid_file);  // an earlier demo's in the same folder
    // exec keeps the process id, so the number the shell wrote is the demo's. After the shift,
    // "$@" is the program and its words.
    std::vector<std::string> arguments = {"-c", "echo $$ > \"$1\"; shift; exec \"$@\"", "sh", pid_file,
                                          KARVEL_BIN};
    arguments.insert(arguments.end(), words.begin(), words.end());
    ProcessOptions options{dir, environment, 120.0};
    demo->result = std::async(std::launch::async, [arguments, options] {
        return run_process("/bin/sh", arguments, options);
    });
    // The redirection creates the file before echo fills it, so the wait is for text, not for the
    // file.
    bool started = wait_for([&] { return !read_text(pid_file).empty(); }, 10.0);
    if (started) demo->pid = std::atoi(read_text(pid_file).c_str());
    return started && demo->pid > 0;
}

bool find_demo_window(DemoProcess* demo)
{
    ProcessResult found = run_process("/usr/bin/env",
                                      {"xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                       std::to_string(demo->pid), "--name", "Karvel by Plexmoth"},
                                      {"", {}, 30.0});
    demo->window = found.out.substr(0, found.out.find('\n'));
    return found.exit_code == 0 && !demo->window.empty();
}

bool pause_demo(const DemoProcess* demo)
{
    if (kill(demo->pid, SIGSTOP) != 0) return false;
    // kill may return before the stop has taken effect, so the state is polled.
    return wait_for([&] { return process_state(demo->pid) == 'T'; }, 10.0);
}

void resume_demo(const DemoProcess* demo) { kill(demo->pid, SIGCONT); }

bool catch_demo_window(DemoProcess* demo)
{
    const std::vector<std::string> search = {"search", "--onlyvisible", "--pid", std::to_string(demo->pid),
                                             "--name", "Karvel by Plexmoth"};
    if (!pause_demo(demo)) return false;
    // The search has no --sync, as a stopped demo could not map a window while xdotool waited.
    // 5000 slices of 2 ms let the demo run for at least 10 seconds in all; when they are used up
    // it is left stopped too.
    for (int slice = 0; slice < 5000; ++slice) {
        ProcessResult found = xdotool(search);
        if (found.exit_code == 0 && !found.out.empty()) {
            demo->window = found.out.substr(0, found.out.find('\n'));
            return true;
        }
        resume_demo(demo);
        usleep(2000);
        if (!pause_demo(demo)) return false;
    }
    return false;
}

ProcessResult finish_demo(DemoProcess* demo, double timeout_seconds)
{
    // Killing the demo lets run_process return, with exit_code still -1. get() empties the future,
    // so this works once per start.
    if (demo->result.wait_for(std::chrono::duration<double>(timeout_seconds)) != std::future_status::ready)
        kill(demo->pid, SIGKILL);
    return demo->result.get();
}

ProcessResult xdotool(const std::vector<std::string>& arguments)
{
    // env looks xdotool up in PATH, which run_process does not do.
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_process("/usr/bin/env", command, {"", {}, 30.0});
}
