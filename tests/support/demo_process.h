// The demo running in the background under an X display, driven from the
// outside with xdotool, for tests of keys and of closing the window.
#pragma once

#include "support/display.h"
#include "support/process.h"

#include <future>
#include <string>
#include <vector>

struct DemoProcess {
    std::future<ProcessResult> result;
    int pid = 0;
    std::string window;  // the X window id in decimal, once found
};

// Starts plx_karvel in dir with the words and environment given.
// False when it could not be started.
bool start_demo(DemoProcess* demo, const std::string& dir, const std::vector<std::string>& words,
                const std::vector<std::string>& environment);
// Waits until the demo's window is mapped; false when it never was.
bool find_demo_window(DemoProcess* demo);
// Stops the demo with SIGSTOP and waits until it stands still; SIGCONT
// lets it go on.
bool pause_demo(const DemoProcess* demo);
void resume_demo(const DemoProcess* demo);
// Finds the demo's window as soon as it is mapped, letting the demo run
// only in slices of a few milliseconds, and returns with the demo stopped:
// whatever is sent to the window then waits for its first frame.
bool catch_demo_window(DemoProcess* demo);
// Waits for the demo to end by itself (killed after timeout_seconds).
ProcessResult finish_demo(DemoProcess* demo, double timeout_seconds);
// Runs xdotool with the arguments; exit code 127 when there is none.
ProcessResult xdotool(const std::vector<std::string>& arguments);
