/*
 * Runs a program to its end and returns its output and exit code. run_process forks; the child
 * goes through exec_child, which sets up its descriptors, folder and environment and becomes the
 * program, while the parent collects both pipes until they close or the time is up. The parent
 * then reaps the child, so no process is left behind.
 */
#include "support/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

static void apply_environment(const std::vector<std::string>& environment)
{
    for (const std::string& entry : environment) {
        size_t equals = entry.find('=');
        std::string name = entry.substr(0, equals);
        // Cut at the first equals sign: "A=b=c" sets A to "b=c", while "A=" and "A" both remove A.
        std::string value = equals == std::string::npos ? "" : entry.substr(equals + 1);
        if (value.empty()) unsetenv(name.c_str());
        else setenv(name.c_str(), value.c_str(), 1);
    }
}

[[noreturn]] static void exec_child(const std::string& program, const std::vector<std::string>& arguments,
                                    const ProcessOptions& options, int out_fd, int err_fd)
{
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    // 126 tells a folder that could not be entered from a program that could not be run, 127.
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
    apply_environment(options.environment);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

static void drain(int fd, std::string* into, bool* open_flag)
{
    char buffer[4096];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) into->append(buffer, static_cast<size_t>(got));
    else *open_flag = false;
}

ProcessResult run_process(const std::string& program, const std::vector<std::string>& arguments,
                          const ProcessOptions& options)
{
    ProcessResult result{-1, false, "", ""};
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) exec_child(program, arguments, options, out_pipe[1], err_pipe[1]);
    // The parent's copies have to go, or the pipes would stay open after the child has ended.
    close(out_pipe[1]);
    close(err_pipe[1]);
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(static_cast<long>(options.timeout_seconds * 1000));
    bool out_open = true, err_open = true;
    // Both pipes are read in turn, as a child blocks once a pipe nobody empties is full. The loop
    // waits for the pipes, not the child, so a grandchild that holds them keeps it going.
    while (out_open || err_open) {
        pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
        // Wakes after 100 ms even without output, so that the deadline is noticed.
        poll(fds, 2, 100);
        if (out_open && (fds[0].revents & (POLLIN | POLLHUP))) drain(out_pipe[0], &result.out, &out_open);
        if (err_open && (fds[1].revents & (POLLIN | POLLHUP))) drain(err_pipe[0], &result.err, &err_open);
        if (std::chrono::steady_clock::now() > deadline) {
            result.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
    }
    close(out_pipe[0]);
    close(err_pipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and keeps the -1 set at the start.
    if (!result.timed_out && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    return result;
}
