// What OK does: start the demo with the picked options.
#pragma once

#include "launcher/launcher_options.h"

#include <string>

// The program file of the demo and the box shown when it cannot be started.
extern const char* const demo_program_name;
extern const char* const start_failed_text;

// Looks the demo up (our own directory, the working directory, the PATH)
// and starts it with the options' command line, without waiting for it.
// False with the reason in *reason when it could not be started.
bool start_demo(const LauncherOptions& options, std::string* reason);
