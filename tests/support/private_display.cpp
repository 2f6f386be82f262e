/*
 * Starts an X server as a child process and learns from a pipe which display it took. Both start
 * functions put together a command line for start_server, which spawns the server, waits for the
 * number and fills in name and pid. The caller passes name on as DISPLAY and ends the server with
 * stop_private_display, which a failed start has already done.
 */
#include "support/private_display.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// Starts the server with "-displayfd ready_fd" added to its words, its
// output to /dev/null.
static pid_t spawn_server(int ready_fd, std::vector<std::string> words)
{
    // The option goes in after the first word, which must remain the program's name.
    words.insert(words.begin() + 1, {"-displayfd", std::to_string(ready_fd)});
    std::vector<char*> argv;
    // argv points into words, so words must stay unchanged until the spawn is done.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns an error number, not -1, and looks the program up in PATH.
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// The server writes its display number and a newline once it listens.
static std::string read_display_number(int fd)
{
    std::string number;
    char c = 0;
    // The 20 seconds apply to each character anew. A server that ends early closes the pipe, read
    // returns 0, and without the newline the result is empty; "7" and a newline give "7".
    pollfd ready{fd, POLLIN, 0};
    while (poll(&ready, 1, 20000) == 1 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    return c == '\n' ? number : "";
}

static bool start_server(PrivateDisplay* display, const std::vector<std::string>& words)
{
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return false;
    // Clears the close-on-exec flag that pipe2 set on both ends.
    fcntl(ready[1], F_SETFD, 0);  // the server inherits the writing end only
    display->pid = spawn_server(ready[1], words);
    // With this copy still open, the reading end would never report that the server had gone.
    close(ready[1]);
    std::string number = display->pid > 0 ? read_display_number(ready[0]) : "";
    close(ready[0]);
    if (!number.empty()) display->name = ":" + number;
    else stop_private_display(display);
    return !number.empty();
}

bool start_private_display(PrivateDisplay* display, const std::string& screen)
{
    return start_server(display, {"Xvfb", "-screen", "0", screen, "-nolisten", "tcp"});
}

// The dummy driver's one monitor takes the modes of a 1280x1024 screen
// and of 640x480.
static const char dummy_config[] = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
EndSection
Section "Device"
  Identifier "card"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5-200
  VertRefresh 30-100
  Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
  Modeline "640x480" 25.175 640 656 752 800 480 490 492 525 -hsync -vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "card"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1280x1024" "640x480"
    Virtual 1280 1024
  EndSubSection
EndSection
)";

bool start_mode_switching_display(PrivateDisplay* display, const std::string& folder)
{
    // Checked beforehand, so that a test learns at once that this server cannot be had.
    if (geteuid() != 0 || access("/usr/lib/xorg/modules/drivers/dummy_drv.so", R_OK) != 0) return false;
    const std::string config = folder + "/xorg.conf";
    FILE* file = std::fopen(config.c_str(), "w");
    if (!file) return false;
    std::fputs(dummy_config, file);
    std::fclose(file);
    mkdir((folder + "/xorg.conf.d").c_str(), 0755);
    return start_server(display, {"Xorg", "-config", config, "-configdir", folder + "/xorg.conf.d", "-logfile",
                                  folder + "/xorg.log", "-noreset", "-nolisten", "tcp", "-novtswitch", "-sharevts"});
}

void stop_private_display(PrivateDisplay* display)
{
    // A pid of -1 would make kill signal every process it may reach. Setting it back to -1 below
    // makes a second call do nothing.
    if (display->pid <= 0) return;
    kill(display->pid, SIGTERM);
    // Collects the ended child, which would otherwise remain as a zombie.
    waitpid(display->pid, nullptr, 0);
    display->pid = -1;
}
