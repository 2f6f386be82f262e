#include "platform/signals.h"

#include "platform/display_mode.h"
#include "platform/message_box.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

// The handler may run on any thread at any moment, so it only writes the
// signal's number into this pipe. A thread of its own waits on the other
// end and does the rest outside the handler.
static int signal_pipe[2] = {-1, -1};

static void note_signal(int number)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    if (write(signal_pipe[1], &byte, 1) < 0) {
        // Nothing to be done inside a handler.
    }
    errno = saved;
}

// Writes straight to the descriptor: the main thread may hold the lock of
// stderr's buffer at this moment.
static void say(const std::string& text)
{
    if (write(2, text.data(), text.size()) < 0) {
        // Standard error is gone; end quietly.
    }
}

static void end_on_signal(std::string program)
{
    unsigned char number = 0;
    while (read(signal_pipe[0], &number, 1) != 1)
        if (errno != EINTR) return;
    // The main thread goes on meanwhile, wherever it was (a box's wait, a
    // frame, loading). Should putting the mode back hang (a display server
    // that went away), the alarm's default action still ends the process.
    alarm(5);
    platform_close_open_boxes();
    platform_restore_display_mode();
    say(program + ": ended by signal " + std::to_string(number) + "\n");
    _exit(128 + number);
}

void end_at_once_on_signals(const char* program)
{
    if (pipe2(signal_pipe, O_CLOEXEC) != 0) return;
    std::thread(end_on_signal, std::string(program)).detach();
    struct sigaction action = {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal ignored from the start (nohup, a background job) stays ignored.
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction inherited = {};
        if (sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
}
