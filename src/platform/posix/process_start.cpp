#include "platform/process_start.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Every descriptor above standard error is closed on exec, so the program
// inherits neither our X connection nor any other file of ours.
static void close_inherited_on_exec()
{
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    long last = sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < last; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Runs in the intermediate child: only async-signal-safe calls. The exec's
// errno goes back through report, which exec closes when it succeeds.
[[noreturn]] static void spawn_grandchild(char* const* argv, int report)
{
    pid_t pid = fork();
    if (pid == 0) {
        close_inherited_on_exec();
        execv(argv[0], argv);
    }
    if (pid != 0 && pid != -1) _exit(0);
    int failure = errno;
    ssize_t written = write(report, &failure, sizeof failure);
    _exit(written == sizeof failure ? 1 : 2);
}

static int read_failure(int report)
{
    int failure = 0;
    ssize_t got;
    do got = read(report, &failure, sizeof failure);
    while (got < 0 && errno == EINTR);
    return got == sizeof failure ? failure : 0;
}

bool start_detached(const std::string& program, const std::vector<std::string>& arguments,
                    std::string* error)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    pid_t middle = fork();
    if (middle == 0) spawn_grandchild(argv.data(), report[1]);
    int failure = middle < 0 ? errno : 0;
    close(report[1]);
    if (middle > 0) {
        failure = read_failure(report[0]);
        while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {}
    }
    close(report[0]);
    if (failure != 0) *error = program + ": " + std::strerror(failure);
    return failure == 0;
}
