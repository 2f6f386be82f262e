#include "support/private_display.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

static pid_t spawn_xvfb(int ready_fd, const std::string& screen)
{
    std::string fd_text = std::to_string(ready_fd);
    std::vector<const char*> argv{"Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", screen.c_str(),
                                  "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int failed = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Xvfb writes its display number and a newline once it listens.
static std::string read_display_number(int fd)
{
    std::string number;
    char c = 0;
    pollfd ready{fd, POLLIN, 0};
    while (poll(&ready, 1, 20000) == 1 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    return c == '\n' ? number : "";
}

bool start_private_display(PrivateDisplay* display, const std::string& screen)
{
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return false;
    fcntl(ready[1], F_SETFD, 0);  // Xvfb inherits the writing end only
    display->pid = spawn_xvfb(ready[1], screen);
    close(ready[1]);
    std::string number = display->pid > 0 ? read_display_number(ready[0]) : "";
    close(ready[0]);
    if (!number.empty()) display->name = ":" + number;
    else stop_private_display(display);
    return !number.empty();
}

void stop_private_display(PrivateDisplay* display)
{
    if (display->pid <= 0) return;
    kill(display->pid, SIGTERM);
    waitpid(display->pid, nullptr, 0);
    display->pid = -1;
}
