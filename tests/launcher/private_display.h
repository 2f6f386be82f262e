// A private X server for tests that move the pointer and type: its own
// screen, away from the user's desktop and from other tests' windows.
#pragma once

#include <string>
#include <sys/types.h>

struct PrivateDisplay {
    std::string name;  // ":N" for DISPLAY
    pid_t pid = -1;
};

// Starts Xvfb on a free display number and waits until it accepts clients.
// False when it cannot be started (not installed, no free number).
bool start_private_display(PrivateDisplay* display);
void stop_private_display(PrivateDisplay* display);
