// The command line with which the launcher starts the demo.
#pragma once

#include "launcher/launcher_options.h"

#include <string>
#include <vector>

// The start second typed into the field: its digits read in order, blanks
// skipped wherever they stand ("1 5" is 15, "  7" is 7, "   " is 0). Only
// the field's three characters count.
int start_seconds(const std::string& text);

// "plx_karvel.exe pos<N> res<W>x<H>x<B>", then " window" (or " desktop"
// when full screen is to keep the desktop's resolution), " nosound" and
// " stat" as the check boxes say, in that order.
std::string build_command_line(const LauncherOptions& options);

// The words after the program name: the demo's arguments.
std::vector<std::string> demo_arguments(const std::string& command_line);
