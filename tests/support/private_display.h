// A private X server for tests that move the pointer and type, or that
// need a screen of their own size: away from the user's desktop and from
// other tests' windows.
#pragma once

#include <string>
#include <sys/types.h>

struct PrivateDisplay {
    std::string name;  // ":N" for DISPLAY
    pid_t pid = -1;
};

// Starts Xvfb on a free display number with one screen of the given size
// ("<W>x<H>x<DEPTH>") and waits until it accepts clients. False when it
// cannot be started (not installed, no free number).
bool start_private_display(PrivateDisplay* display, const std::string& screen = "1024x768x24");
// Starts Xorg with its dummy video driver on a free display number: one
// screen of 1280x1024 whose monitor also offers 640x480, so that the
// display's mode can be switched as on a real monitor (Xvfb offers its one
// mode only). Its configuration and log go into folder. Needs root and
// Debian's xserver-xorg-video-dummy; false without them.
bool start_mode_switching_display(PrivateDisplay* display, const std::string& folder);
void stop_private_display(PrivateDisplay* display);
